#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
#   scripts/deps.sh          the desktop game, its tests and benchmarks
#   scripts/deps.sh --web    the browser build and its test instead: Debian's
#                            emscripten and chromium, fonttools and brotli for
#                            the site's fonts and compressed copies, and
#                            puppeteer-core from npm
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
WEB=0
[ "${1:-}" = "--web" ] && WEB=1
PKGS=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
      nlohmann-json3-dev libcurl4-openssl-dev fonts-dejavu-core
      libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
      xvfb xauth)
if [ "$WEB" = 1 ]; then
  PKGS=(cmake ninja-build emscripten chromium nodejs python3 fonts-dejavu-core nlohmann-json3-dev
        python3-fonttools python3-brotli)
  # Some machines bring their own node with npm inside; Debian's npm only where none is.
  command -v npm >/dev/null 2>&1 || PKGS+=(npm)
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The browser test's driver, pinned by tests/web/package-lock.json; it uses
# Debian's chromium and never downloads a browser.
if [ "$WEB" = 1 ] && [ ! -d "$ROOT/tests/web/node_modules/puppeteer-core" ]; then
  echo "deps: installing puppeteer-core (npm)"
  (cd "$ROOT/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

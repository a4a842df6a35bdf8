#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
      nlohmann-json3-dev libcurl4-openssl-dev fonts-dejavu-core
      libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
      xvfb xauth)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Builds and runs every test through CTest.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/build.sh"

# ---- Browser build (scripts/web.sh installs emscripten, Chromium and
# puppeteer-core through deps.sh --web) and its headless-Chromium tests, which
# join the CTest run below. Where the toolchain installs, a failed browser
# build fails the run. Where it cannot be installed the tests report
# themselves skipped; an earlier run's build-web/ is removed first so they
# never test a stale build.
if "$ROOT/scripts/deps.sh" --web; then
  "$ROOT/scripts/web.sh" --build-only || { echo "test.sh: the browser build failed" >&2; exit 1; }
else
  echo "test.sh: the browser toolchain cannot be installed here; the browser tests are skipped"
  rm -rf "$ROOT/build-web"
fi
cmake -S "$ROOT" -B "$ROOT/build" -DTINTLOOP_WEB_TESTS=ON >/dev/null
# ---- end of the browser block

cd "$ROOT/build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600

# ---- Sanitizer pass -------------------------------------------------------
# The readers' tests and the fuzz pass again under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own holding only
# those programs. Any sanitizer report fails the run. TINTLOOP_SANITIZE=0 skips it.
if [ "${TINTLOOP_SANITIZE:-1}" != 0 ]; then
  "$ROOT/scripts/sanitize.sh"
fi

#!/usr/bin/env bash
# Builds and runs every test through CTest.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/build.sh"
cd "$ROOT/build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600

# ---- Sanitizer pass -------------------------------------------------------
# The readers' tests and the fuzz pass again under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own holding only
# those programs. Any sanitizer report fails the run. TINTLOOP_SANITIZE=0 skips it.
if [ "${TINTLOOP_SANITIZE:-1}" != 0 ]; then
  "$ROOT/scripts/sanitize.sh"
fi

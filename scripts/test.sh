#!/usr/bin/env bash
# Builds and runs every test through CTest.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/build.sh"
cd "$ROOT/build"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600

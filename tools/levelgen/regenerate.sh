#!/usr/bin/env bash
# Regenerates every shipped level file and the difficulty plot from one seed,
# then verifies the result. Usage: tools/levelgen/regenerate.sh [BUILD_DIR]
# (default build/, built RelWithDebInfo by scripts/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${1:-$ROOT/build}"
SEED=1
JOBS="${JOBS:-$(nproc)}"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" --target tintloop-levels -j "$JOBS"
TOOL="$BUILD/tintloop-levels"
A="$ROOT/assets"

gen() {  # kind from to folder
  rm -f "$A/$4"/Lv_*.json
  "$TOOL" generate --kind "$1" --from "$2" --to "$3" --seed "$SEED" --out "$A/$4" --jobs "$JOBS"
}
gen normal 1 1000 Level2Step/Level
gen hard 5 1000 Level2Step/LevelHard
gen special 1 200 SpecialLevel
gen old 1 1000 levels
"$TOOL" verify "$A" --jobs "$JOBS"
"$TOOL" plot "$A" --out "$ROOT/docs/difficulty.svg" --jobs "$JOBS"

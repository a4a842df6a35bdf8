#!/usr/bin/env bash
# Builds the browser version into build-web/, makes the deployable site
# build-web/dist/ from it and serves that folder.
#   scripts/web.sh [--port N] [--host ADDR] [--build-only]
# Default: http://127.0.0.1:8080/. `--host 0.0.0.0` lets a phone on the same
# network open it (see README). Installs the toolchain with deps.sh --web.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PORT=8080
HOST=127.0.0.1
SERVE=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) PORT="$2"; shift 2 ;;
    --port=*) PORT="${1#*=}"; shift ;;
    --host) HOST="$2"; shift 2 ;;
    --host=*) HOST="${1#*=}"; shift ;;
    --build-only) SERVE=0; shift ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
"$ROOT/scripts/deps.sh" --web
# Debian's emscripten runs its helpers with node; they need Debian's modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if command -v ccache >/dev/null 2>&1; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); else LAUNCHER=(); fi
BUILD="$ROOT/build-web"
if [ ! -f "$BUILD/build.ninja" ]; then
  emcmake cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "${LAUNCHER[@]}" >/dev/null
fi
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
cat "$BUILD/web_size.txt"
echo "site: $BUILD/dist/ (copy this folder to any static host)"
[ "$SERVE" = 1 ] || exit 0
exec python3 "$ROOT/scripts/web_server.py" --dir "$BUILD/dist" --host "$HOST" --port "$PORT"

#!/usr/bin/env bash
# Builds and starts the game. Without a display it runs the headless autoplay.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/build.sh"
BIN="$ROOT/build/tintloop"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found; running the headless autoplay instead"
  exec "$BIN" --headless --autoplay 10 --assets "$ROOT/assets" "$@"
fi
exec "$BIN" --assets "$ROOT/assets" "$@"

#!/bin/sh
# Renders each shot script to docs/<name>.png with the headless game.
# Usage: tests/screens2/shots/capture.sh [path/to/tintloop]
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
bin=${1:-"$root/build/tintloop"}
for script in "$here"/*.txt; do
  name=$(basename "$script" .txt)
  data=$(mktemp -d)
  "$bin" --headless --no-splash --script "$script" --screenshot "$root/docs/$name.png" --at 0 \
    --screen 540x960 --data-dir "$data" --fresh-data --assets "$root/assets" --seed 3 --now 2026-03-10T10:00:00
  rm -rf "$data"
done

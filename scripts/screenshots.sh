#!/usr/bin/env bash
# Renders the screenshot gallery in docs/ from the console scenarios in
# docs/shots/: NAME.txt becomes docs/NAME.png, taken at the game time its
# "# at: S" line names.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/build.sh" >/dev/null
BIN="$ROOT/build/tintloop"
for shot in "$ROOT"/docs/shots/*.txt; do
  name="$(basename "$shot" .txt)"
  at="$(sed -n 's/^# at: *//p' "$shot" | head -1)"
  data="$(mktemp -d)"
  flags="$(sed -n 's/^# flags: *//p' "$shot" | head -1)"
  # shellcheck disable=SC2086
  "$BIN" --headless --no-splash --fresh-data --seed 1 --now 2026-03-10T10:00:00 --data-dir "$data" \
    --assets "$ROOT/assets" --script "$shot" --screenshot "$ROOT/docs/$name.png" --at "${at:-2}" $flags >/dev/null 2>&1 ||
    echo "screenshots: $name failed" >&2
  rm -rf "$data"
  echo "docs/$name.png"
done

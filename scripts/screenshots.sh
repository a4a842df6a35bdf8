#!/usr/bin/env bash
# Renders the screenshot gallery in docs/ from the console scenarios in
# docs/shots/: NAME.txt becomes docs/NAME.png, taken when the scenario ends
# (or at the game time of its "# at: S" line, if later), in the window of its
# "# screen: WxH" line (540x960 without one). A scenario with a
# "# splash" line starts at the splash screen; the others start in the game.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${TINTLOOP_BIN:-}"  # a binary to use instead of building build/
if [ -z "$BIN" ]; then
  "$ROOT/scripts/build.sh" >/dev/null
  BIN="$ROOT/build/tintloop"
fi
for shot in "$ROOT"/docs/shots/*.txt; do
  name="$(basename "$shot" .txt)"
  at="$(sed -n 's/^# at: *//p' "$shot" | head -1)"
  screen="$(sed -n 's/^# screen: *//p' "$shot" | head -1)"
  data="$(mktemp -d)"
  start="--no-splash"
  grep -q '^# splash' "$shot" && start=""
  # shellcheck disable=SC2086
  "$BIN" --headless $start --fresh-data --seed 1 --now 2026-03-10T10:00:00 --data-dir "$data" \
    --assets "$ROOT/assets" --screen "${screen:-540x960}" --script "$shot" --screenshot "$ROOT/docs/$name.png" --at "${at:-0}" >"$data.out" 2>&1 ||
    { echo "screenshots: $name failed" >&2; grep -m3 "error\|expect" "$data.out" >&2 || true; }
  rm -f "$data.out"
  rm -rf "$data"
  echo "docs/$name.png"
done

#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/), runs every bench_* program
# and prints the performance table (markdown, scripts/bench_report.py) with
# each goal beside the measured median. REPS=N sets the repetitions (default 5); BENCH_BUILD_DIR
# the build folder; BENCH_FILTER a regex passed to each program. The window
# rows need a display: without one an Xvfb server is started for the run.
# Goals are for a CI-sized machine: run it as `taskset -c 0,1 scripts/bench.sh`.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BENCH_BUILD_DIR:-$ROOT/build-bench}"
REPS="${REPS:-5}"
JOBS="${JOBS:-$(nproc)}"

"$ROOT/scripts/deps.sh"
if ! command -v python3 >/dev/null; then
  echo "bench: installing python3 for the table"
  SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends python3-minimal
fi

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTLOOP_TESTS=OFF -DTINTLOOP_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" >/dev/null

XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    break
  done
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
  echo "bench: no display; started Xvfb on $DISPLAY" >&2
fi

OUT="$BUILD/bench-results"
rm -rf "$OUT"
mkdir -p "$OUT"
shopt -s nullglob
programs=("$BUILD"/bench/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "bench: no bench_* programs were built" >&2
  exit 1
fi
for prog in "${programs[@]}"; do
  [ -x "$prog" ] || continue
  name="$(basename "$prog")"
  echo "bench: running $name" >&2
  args=(--benchmark_repetitions="$REPS" --benchmark_out="$OUT/$name.json" --benchmark_out_format=json)
  if [ -n "${BENCH_FILTER:-}" ]; then args+=(--benchmark_filter="$BENCH_FILTER"); fi
  # No sound device, whatever the desktop has; the window rows use the display.
  if ! env SDL_AUDIODRIVER=dummy "$prog" "${args[@]}" >"$OUT/$name.log" 2>&1; then
    echo "bench: $name failed; see $OUT/$name.log" >&2
  fi
done

python3 "$ROOT/scripts/bench_report.py" "$OUT"

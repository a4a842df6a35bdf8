#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/), runs every bench_* program
# and prints the performance table (markdown) with each goal beside the
# measured median. REPS=N sets the repetitions (default 5); BENCH_BUILD_DIR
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

python3 - "$OUT" <<'EOF'
import glob, json, os, re, sys

out = sys.argv[1]
NS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

# program, benchmark (name prefix), what is measured, goal, unit of goal, row
ROWS = [
    ("bench_board", "BM_LevelLoad14x8", "time", "<", 1e6, "Level load: choose + decode + `InitLevel`, 14 sticks x 8"),
    ("bench_board", "BM_FrameAllHopsTweening", "time", "<", 1e6, "Frame update with every hop tweening (96 hops)"),
    ("bench_window", "BM_IdleCpu/screen:0/software:1", "counter:cpu_pct:%", "<", 3, "Idle CPU, start screen, software renderer (10 s, % of one core)"),
    ("bench_window", "BM_IdleCpu/screen:1/software:1", "counter:cpu_pct:%", "<", 3, "Idle CPU, still board, software renderer"),
    ("bench_window", "BM_IdleCpu/screen:2/software:1", "counter:cpu_pct:%", "<", 3, "Idle CPU, level list open, software renderer"),
    ("bench_window", "BM_IdleCpu/screen:0/software:0", "counter:cpu_pct:%", "<", 5, "Idle CPU, start screen, default renderer"),
    ("bench_window", "BM_IdleCpu/screen:1/software:0", "counter:cpu_pct:%", "<", 5, "Idle CPU, still board, default renderer"),
    ("bench_window", "BM_IdleCpu/screen:2/software:0", "counter:cpu_pct:%", "<", 5, "Idle CPU, level list open, default renderer"),
    ("bench_window", "BM_WindowFrameStillBoard", "time", "<", 6e6, "Window frame incl. present, still 14-stick board (software, 540 x 960)"),
    ("bench_window", "BM_WindowFrameMove6", "counter:frame_ms:ms", "<", 6, "Window frame incl. present during a 6-ring move"),
    ("bench_window", "BM_WindowFrameLevelList", "time", "<", 6e6, "Window frame incl. present, level list open"),
    ("bench_window", "BM_WindowFrameLevelListScroll", "time", "<", 6e6, "Window frame incl. present, level list scrolling"),
    ("bench_window", "BM_WindowFrameShop", "time", "<", 6e6, "Window frame incl. present, shop open"),
    ("bench_window", "BM_FirstPresent/returning:0", "time", "<", 250e6, "Process start to first present, first start"),
    ("bench_window", "BM_FirstPresent/returning:1", "time", "<", 250e6, "Process start to first present, returning player"),
    ("bench_window", "BM_SessionPeakMemory/renderer:0", "counter:peak_rss_mb:MB", "<", 120, "Peak memory, 30-level autoplay in a window (max RSS), the game's own renderer choice"),
    ("bench_window", "BM_SessionPeakMemory/renderer:1", "counter:peak_rss_mb:MB", "<", 120, "Peak memory, 30-level autoplay in a window, software renderer"),
    ("bench_window", "BM_SessionPeakMemory/renderer:2", "counter:peak_rss_mb:MB", None, None, "Peak memory, 30-level autoplay in a window, OpenGL forced"),
    ("bench_frame", "BM_GameFrameUpdate", "time", "<", 1e6, "Game frame update only: HUD + 14-stick board"),
    ("bench_frame", "BM_GameFrameRender", "time", None, None, "Game frame drawn into memory, no present (software, 540 x 960)"),
    ("bench_board", "BM_Move6HopRun", "counter:frame_us:us", "<", 1000, "One 6-hop move on the largest board, update only, per frame"),
    ("bench_board", "BM_Move6HopRun", "time", None, None, "One 6-hop move on the largest board, taps to last landing (26 frames)"),
    ("bench_board", "BM_CheckNoMove14", "time", "<", 5e3, "`CheckNoMove`, 14 full sticks (every pair checked)"),
    ("bench_board", "BM_PacedMove6/hz:60", "counter:repeats_per_s:count", "<=", 0, "Repeated frames per second in flight, 6-ring move, simulated 60 Hz display"),
    ("bench_board", "BM_PacedMove6/hz:120", "counter:repeats_per_s:count", "<=", 0, "Repeated frames per second in flight, 6-ring move, simulated 120 Hz display"),
    ("bench_solver", "BM_HasAnyMove15", "time", "<", 5e3, "Rules core no-move check, 15 sticks"),
    ("bench_level_list", "BM_OpenLevelListCold", "time", "<", 2e6, "Opening the level list, update only (first open, cells made)"),
    ("bench_level_list", "BM_OpenLevelListWarm", "time", "<", 2e6, "Opening the level list, update only (later open)"),
    ("bench_level_list", "BM_ScrollAllLevels", "counter:cells_created:count", "<=", 30, "Level list: cell objects created scrolling 10,000 entries"),
    ("bench_solver", "BM_ProveAllSolvable", "time", "<", 1e9, "Solver: every shipped level proven solvable, one core"),
    ("bench_solver", "BM_ShortestEachLevel", "counter:proven_1s_pct:%", ">=", 95, "Solver: levels with a proven-shortest solution within 1 s"),
    ("bench_solver", "BM_ShortestEachLevel", "counter:median_ms:ms", None, None, "Solver: median time to a proven-shortest solution"),
    ("bench_solver", "BM_ShortestEachLevel", "counter:worst_ms:ms", None, None, "Solver: worst time to a proven-shortest solution"),
    ("bench_solver", "BM_RandomBoards", "time", "<", 1.05e9, "Solver: 200 random boards, 12 colours x 8 + 2 empty, total"),
    ("bench_solver", "BM_RandomBoards", "counter:p99_ms:ms", "<=", 60, "Solver: 200 random boards, p99"),
    ("bench_solver", "BM_RandomBoards", "counter:max_ms:ms", None, None, "Solver: 200 random boards, worst"),
]

def fmt_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"

def fmt(value, unit):
    if unit == "ns":
        return fmt_time(value)
    if unit == "us":
        return fmt_time(value * 1e3)
    if unit == "ms":
        return fmt_time(value * 1e6)
    if unit == "count":
        return f"{value:.0f}"
    if unit == "%":
        return f"{value:.1f} %"
    return f"{value:.3g} {unit}"

# Per program: benchmark family -> {"median"|"single": entry}
results = {}
errors = {}
for path in sorted(glob.glob(os.path.join(out, "bench_*.json"))):
    prog = os.path.basename(path)[:-5]
    try:
        data = json.load(open(path))
    except Exception as e:
        errors[prog] = f"unreadable output ({e})"
        continue
    fam = results.setdefault(prog, {})
    for b in data.get("benchmarks", []):
        # The name with its arguments, without how it was run.
        parts = b.get("run_name", b["name"]).split("/")
        base = "/".join(x for x in parts if not re.match(r"(iterations|repeats|threads|min_time):|real_time$|manual_time$", x))
        if b.get("error_occurred"):
            errors[f"{prog} {base}"] = b.get("error_message", "error")
            continue
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                fam.setdefault(base, {})["median"] = b
        else:
            fam.setdefault(base, {}).setdefault("runs", []).append(b)

def pick(prog, name):
    fam = results.get(prog, {})
    entry = fam.get(name)
    if not entry:
        return None
    if "median" in entry:
        return entry["median"]
    runs = entry.get("runs", [])
    if not runs:
        return None
    runs = sorted(runs, key=lambda b: b["real_time"] * NS[b["time_unit"]])
    return runs[len(runs) // 2]

def measure(b, what):
    if what == "time":
        return b["real_time"] * NS[b["time_unit"]], "ns"
    _, key, unit = what.split(":")
    if key not in b:
        return None, unit
    return float(b[key]), unit

def verdict(value, op, goal, unit):
    if op is None:
        return "—", "(reported)"
    goal_text = ("< " if op == "<" else "≤ " if op == "<=" else "≥ ") + fmt(goal, unit if unit != "ns" else "ns")
    ok = value < goal if op == "<" else value <= goal if op == "<=" else value >= goal
    if ok:
        return goal_text, "meets"
    if op in ("<", "<="):
        over = value - goal
        ratio = value / goal if goal else float("inf")
        return goal_text, f"misses by {fmt(over, unit)} ({ratio:.1f}x the goal)"
    return goal_text, f"misses by {fmt(goal - value, unit)}"

used = set()
lines = ["| Measure | Goal | Measured (median) | Verdict |", "|---|---|---|---|"]
for prog, name, what, op, goal, label in ROWS:
    used.add((prog, name))
    b = pick(prog, name)
    if b is None:
        err = errors.get(f"{prog} {name}") or errors.get(prog)
        status = f"not measured ({err})" if err else ("not measured (no such benchmark)" if prog in results else f"not measured ({prog} not built)")
        goal_text, _ = verdict(0, op, goal, what.split(":")[-1] if what != "time" else "ns") if op else ("—", "")
        lines.append(f"| {label} | {goal_text} | — | {status} |")
        continue
    value, unit = measure(b, what)
    if value is None:
        lines.append(f"| {label} | — | — | not measured (no counter) |")
        continue
    goal_text, v = verdict(value, op, goal, unit)
    lines.append(f"| {label} | {goal_text} | {fmt(value, unit)} | {v} |")

# Anything else the programs measured, without a stated goal.
for prog in sorted(results):
    for name in sorted(results[prog]):
        if (prog, name) in used:
            continue
        b = pick(prog, name)
        if b is not None:
            lines.append(f"| {prog} {name} | — | {fmt_time(b['real_time'] * NS[b['time_unit']])} | (no goal) |")
for key, err in sorted(errors.items()):
    if " " in key and tuple(key.split(" ", 1)) not in used:
        lines.append(f"| {key} | — | — | error: {err} |")
print("\n".join(lines))
EOF

#!/usr/bin/env python3
"""The performance table: reads the Google Benchmark JSON files bench.sh
wrote into the folder given and prints one markdown row per measure, goal
beside the measured median (or single run), with the verdict.

What a row measures (ROWS, `what`):
  time                       the benchmark's real time
  counter:<name>:<unit>      a counter of it
  minimal                    the game's CPU beside the minimal program's at the same rate
  rate                       presents a second beside the display's rate (goal: at most it)
  growth:<other benchmark>   peak memory above the other benchmark's
"""
import glob, json, os, re, sys

out = sys.argv[1]
NS = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

# program, benchmark (name prefix), what is measured, goal, unit of goal, row
ROWS = [
    ("bench_board", "BM_LevelLoad14x8", "time", "<", 1e6, "Level load: choose + decode + `InitLevel`, 14 sticks x 8"),
    ("bench_board", "BM_FrameAllHopsTweening", "time", "<", 1e6, "Frame update with every hop tweening (96 hops)"),
    ("bench_window", "BM_Motion/scene:0/software:1", "minimal", "<", 2, "Moving: level 1 start screen, tutorial hand (10 s, software renderer; CPU beside the minimal program)"),
    ("bench_window", "BM_Motion/scene:1/software:1", "minimal", "<", 2, "Moving: level-complete screen, breathing chest"),
    ("bench_window", "BM_Motion/scene:2/software:1", "minimal", "<", 2, "Moving: 6-ring moves back and forth on the largest board"),
    ("bench_window", "BM_Motion/scene:3/software:1", "minimal", "<", 2, "Moving: level list flung every 1.5 s"),
    ("bench_window", "BM_Motion/scene:0/software:0", "minimal", "<", 2, "Moving: tutorial hand, default renderer"),
    ("bench_window", "BM_Motion/scene:1/software:0", "minimal", "<", 2, "Moving: level complete, default renderer"),
    ("bench_window", "BM_Motion/scene:2/software:0", "minimal", "<", 2, "Moving: ring moves, default renderer"),
    ("bench_window", "BM_Motion/scene:3/software:0", "minimal", "<", 2, "Moving: level list flung, default renderer"),
    ("bench_window", "BM_Motion/scene:2/software:1", "rate", "<=", None, "Presents a second in the real loop during ring moves, beside the display's rate"),
    ("bench_window", "BM_Idle/screen:1/software:1", "rate:pulse_presents_per_s", "<=", None, "Presents a second in the real loop during the reward button's pulse, beside the display's rate"),
    ("bench_window", "BM_Idle/screen:0/software:1", "counter:cpu_pct:%", "<", 0.5, "Still start screen, 60 s from reaching it (% of one core, software renderer)"),
    ("bench_window", "BM_Idle/screen:0/software:1", "counter:wakes_per_s:count/s", "<=", 2, "Still start screen: wake-ups a second, every thread"),
    ("bench_window", "BM_Idle/screen:1/software:1", "counter:cpu_pct:%", "<", 1, "Still board while playing, 60 s from reaching it, the reward button's cycle inside"),
    ("bench_window", "BM_Idle/screen:1/software:1", "counter:wakes_per_s:count/s", None, None, "Still board while playing: wake-ups a second"),
    ("bench_window", "BM_Idle/screen:2/software:1", "counter:cpu_pct:%", "<", 1, "Level list opened over a playing board once the reward button is up, 60 s"),
    ("bench_window", "BM_Idle/screen:3/software:1", "counter:cpu_pct:%", "<", 1, "Settings opened over a playing board once the reward button is up, 60 s"),
    ("bench_window", "BM_Idle/screen:4/software:1", "counter:cpu_pct:%", None, None, "Start screen with the music playing, 20 s"),
    ("bench_window", "BM_Idle/screen:4/software:1", "counter:wakes_per_s:count/s", None, None, "Start screen with the music playing: wake-ups a second"),
    ("bench_window", "BM_Idle/screen:0/software:0", "counter:cpu_pct:%", "<", 0.5, "Still start screen, default renderer"),
    ("bench_window", "BM_Idle/screen:1/software:0", "counter:cpu_pct:%", "<", 1, "Still board while playing, default renderer"),
    ("bench_window", "BM_Idle/screen:2/software:0", "counter:cpu_pct:%", "<", 1, "Level list over a playing board, default renderer"),
    ("bench_window", "BM_Idle/screen:3/software:0", "counter:cpu_pct:%", "<", 1, "Settings over a playing board, default renderer"),
    ("bench_window", "BM_WindowFrameStillBoard", "time", "<", 6e6, "Window frame incl. present, still 14-stick board (software, 540 x 960)"),
    ("bench_window", "BM_WindowFrameMove6", "counter:frame_ms:ms", "<", 6, "Window frame incl. present during a 6-ring move"),
    ("bench_window", "BM_WindowFrameLevelList", "time", "<", 6e6, "Window frame incl. present, level list open"),
    ("bench_window", "BM_WindowFrameLevelListScroll", "time", "<", 6e6, "Window frame incl. present, level list scrolling"),
    ("bench_window", "BM_WindowFrameShop", "time", "<", 6e6, "Window frame incl. present, shop open"),
    ("bench_window", "BM_FirstPresent/returning:0", "time", "<", 250e6, "Process start to first present, first start"),
    ("bench_window", "BM_FirstPresent/returning:1", "time", "<", 250e6, "Process start to first present, returning player"),
    ("bench_window", "BM_SessionPeakMemory/levels:30/headless:0", "counter:peak_rss_mb:MB", "<", 120, "Peak memory of the game process (VmHWM), 30-level autoplay in a window, software renderer"),
    ("bench_window", "BM_SessionPeakMemory/levels:30/headless:1", "counter:peak_rss_mb:MB", None, None, "Peak memory of the game process, 30-level autoplay headless"),
    ("bench_window", "BM_SessionPeakMemory/levels:1000/headless:1", "counter:peak_rss_mb:MB", None, None, "Peak memory of the game process, 1,000-level autoplay headless"),
    ("bench_window", "BM_SessionPeakMemory/levels:1000/headless:1", "growth:BM_SessionPeakMemory/levels:30/headless:1", "<=", 3, "Peak memory, 1,000-level session above the 30-level one"),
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
    ("bench_solver", "BM_RandomBoards", "counter:total_ms:ms", "<", 500, "Solver: can a board still be won, 1,000 random boards, 12 colours x 8 + 2 empty, one core, total"),
    ("bench_solver", "BM_RandomBoards", "counter:max_ms:ms", "<", 25, "Solver: 1,000 random boards, worst board"),
    ("bench_solver", "BM_RandomBoards", "counter:over_plain_5ms:count", "<=", 0, "Solver: 1,000 random boards, boards more than 5 ms slower than a plain depth-first search"),
    ("bench_solver", "BM_RandomBoards", "counter:plain_dfs_total_ms:ms", None, None, "Solver: 1,000 random boards, a plain depth-first search alone, total"),
    ("bench_solver", "BM_ShortestRandomBoards", "counter:p99_ms:ms", "<", 50, "Solver: proven-shortest search on the 1,000 random boards, p99"),
    ("bench_solver", "BM_HintLatency", "counter:p99_ms:ms", "<", 50, "Hint search, 10,000 positions of random play on every shipped level (half with an added stick), p99"),
    ("bench_solver", "BM_HintLatency", "counter:max_ms:ms", "<", 250, "Hint search, same positions, worst"),
    ("bench_solver", "BM_LostCauseVerdict", "counter:p99_ms:ms", "<", 100, "Lost-cause verdict after a move, same positions, p99"),
    ("bench_solver", "BM_SliceLength", "counter:longest_slice_ms:ms", "<=", 2, "Browser: longest 2 ms slice of a hint or lost-cause search (hardest random boards and every shipped level, CPU time)"),
    ("bench_search_frames", "BM_FramesWhileSearching/searching:1", "counter:late_frames:count", "<=", 0, "Frames ending after the next 60 Hz refresh while shortest-move searches run back to back on the worker (largest board stepped and drawn, 300 frames, game and worker on one core)"),
    ("bench_search_frames", "BM_FramesWhileSearching/searching:1", "counter:worst_frame_ms:ms", None, None, "Longest frame (step and draw) of those, searches running"),
    ("bench_search_frames", "BM_FramesWhileSearching/searching:0", "counter:worst_frame_ms:ms", None, None, "Longest frame of the same, the worker idle"),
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
        return f"{value:.2f} %"
    if unit == "count/s":
        return f"{value:.1f} /s"
    if unit == "x":
        return f"{value:.1f}x"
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
    if what == "minimal":
        if "vs_minimal" not in b:
            return None, "x"
        return float(b["vs_minimal"]), "x"
    if what.startswith("rate"):
        key = what.split(":")[1] if ":" in what else "presents_per_s"
        if key not in b:
            return None, "count/s"
        return float(b[key]), "count/s"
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
        status = ("not run: " + err) if err and err.startswith("same path") else f"not measured ({err})" if err else ("not measured (no such benchmark)" if prog in results else f"not measured ({prog} not built)")
        plain = op and goal is not None and (what == "time" or what.startswith("counter:"))
        goal_text, _ = verdict(0, op, goal, what.split(":")[-1] if what != "time" else "ns") if plain else ("—", "")
        lines.append(f"| {label} | {goal_text} | — | {status} |")
        continue
    if what.startswith("growth:"):
        other = pick(prog, what.split(":", 1)[1])
        if other is None or "peak_rss_mb" not in b or "peak_rss_mb" not in other:
            lines.append(f"| {label} | ≤ {goal} MB | — | not measured |")
            continue
        value, unit = float(b["peak_rss_mb"]) - float(other["peak_rss_mb"]), "MB"
        goal_text, v = verdict(value, op, goal, unit)
        lines.append(f"| {label} | {goal_text} | {fmt(value, unit)} ({fmt(float(b['peak_rss_mb']), 'MB')} against {fmt(float(other['peak_rss_mb']), 'MB')}) | {v} |")
        continue
    value, unit = measure(b, what)
    if value is None:
        lines.append(f"| {label} | — | — | not measured (no counter) |")
        continue
    if what == "minimal":
        v = "meets" if value < goal else f"misses: {value:.1f}x the minimal program's CPU"
        shown = f"{float(b['cpu_pct']):.2f} % beside {float(b['minimal_cpu_pct']):.2f} % ({fmt(value, unit)}), {float(b['presents_per_s']):.1f} presents/s"
        lines.append(f"| {label} | < 2x the minimal program | {shown} | {v} |")
        continue
    if what.startswith("rate"):
        hz = float(b.get("display_hz", 60))
        goal_text, v = verdict(value, op, hz, unit)
        lines.append(f"| {label} | ≤ {hz:.0f} /s (the display) | {fmt(value, unit)} | {v} |")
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

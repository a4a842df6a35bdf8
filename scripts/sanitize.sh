#!/usr/bin/env bash
# Builds the readers' tests, the fuzz tests and the deep-input and range
# cases with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs them; any report fails.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SAN="$ROOT/build-asan"
JOBS="${JOBS:-$(nproc)}"
PROGRAMS=(test_engine_services test_profile test_levels test_rules test_config test_services test_fuzz test_reliability)
# Only these cases of a program (default: all): the deep-input and range
# cases of test_reliability, not its slower signal and data-folder runs.
declare -A FILTER=([test_reliability]="JsonDepth.*:DeepInput.*:Ranges.*:LogLines.*")
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 with line tables only (-g1) keeps the extra build short; the reports
# still name functions and lines.
cmake -S "$ROOT" -B "$SAN" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DTINTLOOP_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -g1 $FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" >/dev/null
# The game binary too: some of these tests run it.
cmake --build "$SAN" -j "$JOBS" --target "${PROGRAMS[@]}" tintloop

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
# The environment CTest gives the tests (tests/CMakeLists.txt writes it).
while IFS= read -r setting; do if [ -n "$setting" ]; then export "$setting"; fi; done <"$SAN/test-env"
unset DISPLAY WAYLAND_DISPLAY
LOGS="$SAN/sanitize-logs"
rm -rf "$LOGS" && mkdir -p "$LOGS"
cd "$ROOT"  # the tests read the assets from the source tree
pids=()
for p in "${PROGRAMS[@]}"; do
  "$SAN/tests/$p" --gtest_brief=1 --gtest_filter="${FILTER[$p]:-*}" >"$LOGS/$p.log" 2>&1 &
  pids+=($!)
  # At most JOBS programs at once.
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 0.2; done
done
failed=0
for i in "${!PROGRAMS[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "sanitize: ${PROGRAMS[$i]} failed"; tail -n 60 "$LOGS/${PROGRAMS[$i]}.log"; failed=1
  elif grep -qE "runtime error:|ERROR: (Address|Leak)Sanitizer" "$LOGS/${PROGRAMS[$i]}.log"; then
    echo "sanitize: ${PROGRAMS[$i]} has a sanitizer report"; grep -E -A20 "runtime error:|Sanitizer" "$LOGS/${PROGRAMS[$i]}.log" | head -80; failed=1
  fi
done
[ "$failed" = 0 ] && echo "sanitize: ${#PROGRAMS[@]} programs clean under ASan + UBSan"
exit "$failed"

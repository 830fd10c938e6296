#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan) in build-fuzz/ and runs each in turn.
#
#   tests/fuzz/run.sh [-t SECONDS] [-n RUNS] [-j JOBS] [--no-build] [TARGET ...]
#
#   -t SECONDS   how long each target runs at most (default 60 unless -n is given)
#   -n RUNS      how many inputs each target runs at most
#   -j JOBS      build jobs (default: the number of processors)
#   --no-build   run what build-fuzz/ already holds
#   TARGET       base64decode, soap_reply, ... (default: every target in tests/fuzz/CMakeLists.txt)
#
# Each target starts from its seed corpus (tests/fuzz/corpus/<target>/) and the inputs earlier
# runs kept (build-fuzz/fuzz-corpus/<target>/), and adds the new ones it finds there. Crashes,
# leaks, time-outs and out-of-memory inputs go to build-fuzz/fuzz-findings/<target>/, each run's
# output to build-fuzz/fuzz-logs/<target>.log. One line per target: executions, exec/s, edge
# coverage, features, corpus size and what was found. The status is 1 when any target found
# something. $FUZZ_FLAGS adds libFuzzer flags (FUZZ_FLAGS="-fork=1 -ignore_crashes=1" goes on
# past a crash).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$root/build-fuzz

seconds=""
runs=""
jobs=$(nproc)
do_build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds=$2; shift 2 ;;
    -n) runs=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    -h|--help) sed -n '2,/^set -e/{/^set -e/!p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  # The list the build uses: the words between "set(FUZZ_TARGETS" and its ")".
  read -r -a targets <<<"$(sed -n '/^set(FUZZ_TARGETS/,/)/p' tests/fuzz/CMakeLists.txt |
                          sed 's/set(FUZZ_TARGETS//; s/)//' | tr '\n' ' ')"
fi

if [ "$do_build" = 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOREL_FUZZ=ON \
    -DVANTOREL_BENCH=OFF >/dev/null
  # Only the fuzzers and what they link.
  cmake --build "$build" -j"$jobs" --target fuzzers
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
limit=()
if [ -n "$runs" ]; then limit+=(-runs="$runs"); fi
if [ -n "$seconds" ] || [ -z "$runs" ]; then limit+=(-max_total_time="${seconds:-60}"); fi
read -r -a extra <<<"${FUZZ_FLAGS:-}"

# The last value libFuzzer printed for a field ("cov: 123" -> 123).
field() { grep -o "$1 [0-9/a-zA-Z]*" "$2" | tail -n 1 | cut -d' ' -f2; }
stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -n 1; }
# Executions and their rate: the final figures, or the last progress line's (a run cut short by a
# crash, or one in fork mode, prints no final figures).
executions() {
  local n
  n=$(stat number_of_executed_units "$1")
  [ -n "$n" ] || n=$(grep -o '^#[0-9]*' "$1" | tail -n 1 | tr -d '#')
  echo "${n:-0}"
}
rate() {
  local r
  r=$(stat average_exec_per_sec "$1")
  [ -n "$r" ] || r=$(grep -oE 'exec/s:? [0-9]+' "$1" | tail -n 1 | grep -oE '[0-9]+$')
  echo "${r:-0}"
}

status=0
printf '%-20s %12s %8s %7s %7s %12s  %s\n' target executions exec/s cov ft corpus findings
for target in "${targets[@]}"; do
  program=$build/bin/fuzz_$target
  if [ ! -x "$program" ]; then
    echo "run.sh: no fuzzer $program" >&2
    exit 2
  fi
  corpus=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings/$target
  log=$build/fuzz-logs/$target.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  before=$(find "$findings" -type f | wc -l)
  own=()
  # libcups loses a few strings of many malformed PPDs inside ppdOpen (suppressed in lsan.supp);
  # a leak check after each such input rescans the heap and symbolizes, ten times the input's
  # own cost. The leak check at the end of the run still covers everything.
  if [ "$target" = ppd_ui_list ]; then own+=(-detect_leaks=0); fi
  set +e
  "$program" "${limit[@]}" ${own[@]+"${own[@]}"} ${extra[@]+"${extra[@]}"} -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1
  code=$?
  set -e
  found=$(( $(find "$findings" -type f | wc -l) - before ))
  result="none"
  if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then
    result="$found new in $findings (exit $code; see $log)"
    status=1
  fi
  printf '%-20s %12s %8s %7s %7s %12s  %s\n' "$target" "$(executions "$log")" \
    "$(rate "$log")" "$(field cov: "$log")" "$(field ft: "$log")" \
    "$(field corp: "$log")" "$result"
done
exit $status

#!/usr/bin/env bash
# Installs the dependencies, builds everything twice (plain, and with AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs the whole test suite in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then bash scripts/install-deps.sh; fi
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON -DVANTOREL_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# Tests that need a display start their own Xvfb; nothing else may open a window on the caller's.
unset DISPLAY WAYLAND_DISPLAY
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600)
# Every fuzzer a few seconds from its seeds (clang with ASan and UBSan; only the fuzzers are built).
bash tests/fuzz/run.sh -t 3 -j "$jobs"

#!/usr/bin/env bash
# Runs the font menu benchmark and times fc-list listing the same fonts (the peer: a process
# that reads fontconfig's configuration and cache and prints every font), then prints the
# ratio of a first-open menu build to one fc-list run, and what a later open costs.
# Usage: bench/font_menu/run.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
json=$("$build/bin/font_menu_bench" --benchmark_format=json --benchmark_min_time=1 2>/dev/null)
field() { python3 -c 'import json,sys; d=json.load(sys.stdin); print([b[sys.argv[2]] for b in d["benchmarks"] if b["name"]==sys.argv[1]][0])' "$1" "$2" <<<"$json"; }
first=$(field BM_FontMenuFirstOpen real_time)
later=$(field BM_FontMenuLaterOpen real_time)
families=$(field BM_FontMenuFirstOpen families)
items=$(field BM_FontMenuFirstOpen menu_items)
runs=50
fc-list >/dev/null  # the cache as the benchmark found it
start=$(date +%s%N)
for _ in $(seq "$runs"); do fc-list >/dev/null; done
end=$(date +%s%N)
fonts=$(fc-list | wc -l)
python3 - "$first" "$later" "$start" "$end" "$runs" "$fonts" "$families" "$items" <<'PY'
import sys
first, later = float(sys.argv[1]), float(sys.argv[2])  # milliseconds
start, end, runs = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
fonts, families, items = int(sys.argv[6]), float(sys.argv[7]), float(sys.argv[8])
fclist = (end - start) / runs / 1e6
print(f"{fonts} fonts in {families:.0f} families; the menu lists {items:.0f} items (3 printer fonts)")
print(f"menu build, first open {first:.2f} ms, later opens {later:.2f} ms; fc-list {fclist:.2f} ms a run")
print(f"first open / fc-list: {first / fclist:.2f}x (goal: within 2x)")
PY

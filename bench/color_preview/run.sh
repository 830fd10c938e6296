#!/usr/bin/env bash
# Runs the preview benchmark and times ImageMagick's -modulate on the same picture (the peer),
# then prints the ratios: recolouring against the plain copy, and ImageMagick against recolouring.
# Usage: bench/color_preview/run.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
picture="$root/resources/color/jellybeans.jpg"
json=$("$build/bin/color_preview_bench" --benchmark_format=json --benchmark_min_time=0.5 2>/dev/null)
ns() { python3 -c 'import json,sys; d=json.load(sys.stdin); print([b["real_time"] for b in d["benchmarks"] if b["name"]==sys.argv[1]][0])' "$1" <<<"$json"; }
copy=$(ns BM_CopyBitmap)
recolor=$(ns BM_RecolorPreview)
# The peer: one frame is decoding nothing, modulating the same pixels; time many frames in one run.
frames=50
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
convert "$picture" "$tmp/in.mpc"
start=$(date +%s%N)
convert "$tmp/in.mpc" -duplicate $((frames - 1)) -modulate 80,140,133 null:
end=$(date +%s%N)
magick=$(python3 -c "print(($end - $start) / $frames)")
python3 - "$copy" "$recolor" "$magick" <<'PY'
import sys
copy, recolor, magick = map(float, sys.argv[1:])
print(f"copy {copy/1e3:.1f} us/frame, recolour {recolor/1e3:.1f} us/frame, ImageMagick -modulate {magick/1e3:.1f} us/frame")
print(f"recolour / copy: {recolor/copy:.1f}x (goal: within 8x); ImageMagick / recolour: {magick/recolor:.1f}x (goal: at least 2x)")
PY

#!/usr/bin/env bash
# Makes the README's pictures in docs/screenshots from the window as built in build/: every pane
# and dialog of the orvex sample printer ("orvex-<Pane>.png") and of each talvic sample printer
# ("talvic-<printer>-<Pane>.png", <printer> being standard, extended or oem), and the Tandem Print
# pane of an LPD printer ("orvex-lpd-<Pane>.png"), on a private Xvfb display with preferences in a
# scratch folder. Alerts are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bin/print-dialog
[ -x "$bin" ] || { echo "build print-dialog first (cmake --build build --target print-dialog)" >&2; exit 2; }
out=docs/screenshots
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

exec 3<> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$scratch/display")"

# picture FAMILY PPD PREFIX [URI [ARGUMENTS...]]: the pictures of one printer, renamed to
# PREFIX-<rest>.
picture() {
  local family=$1 ppd=$2 prefix=$3 uri=${4:-ipp://127.0.0.1/ipp/print} dir="$scratch/$3"
  shift $(($# < 4 ? $# : 4))
  env -u WAYLAND_DISPLAY DISPLAY="$display" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
    "$bin" --family "$family" --ppd "$ppd" --queue "${family}_sample" --device-uri "$uri" \
    --config resources/sample.conf --prefs-dir "$dir/prefs" --screenshot "$dir/pictures" "$@" >/dev/null
  for file in "$dir"/pictures/*.png; do
    name=$(basename "$file")
    case $name in *-alert-*) continue ;; esac
    cp "$file" "$out/$prefix-${name#"$family"-}"
  done
}

rm -f "$out"/*.png
mkdir -p "$out"
picture orvex resources/ppd/orvex-sample.ppd orvex
# Tandem printing is offered for printers reached through LPD: its settings dialog.
picture orvex resources/ppd/orvex-sample.ppd orvex-lpd lpd://127.0.0.1/queue --panes TandemPrint
rm -f "$out/orvex-lpd-Summary.png"  # one pane only: the summary above says more
for printer in standard extended oem; do
  picture talvic "resources/ppd/talvic-$printer.ppd" "talvic-$printer"
done
ls "$out"

#!/usr/bin/env bash
# Builds everything and runs print-dialog on the bundled sample printer (an Orvex MX-4170 PPD,
# queue "orvex_sample", device on the loopback address): in its window when a display is there,
# else with a short script of user actions (resources/demo/sample.script); then shows the
# resulting settings. Preferences go to a temporary folder.
# Extra arguments go to print-dialog, e.g.  bash scripts/demo.sh --family talvic --ppd resources/ppd/talvic-standard.ppd
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then bash scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
work=$(mktemp -d)
device_pid=
cleanup() {
  if [ -n "$device_pid" ]; then kill "$device_pid" 2>/dev/null || true; wait "$device_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A simulated printer on a loopback address answers the Job Control pane's folder list request
# (its "Stored to..." dialog). It listens on port 80, so it runs only as root; without it the
# script leaves the folder dialog out.
device_address=127.0.0.2
device_up=false
build/bin/mfp-device --address "$device_address" --folder Sales --folder Board:password --folder Legal \
  >"$work/device.log" 2>&1 &
device_pid=$!
for _ in $(seq 50); do
  if grep -q '^listening on' "$work/device.log"; then device_up=true; break; fi
  if ! kill -0 "$device_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if $device_up; then
  echo "== simulated device: $(head -n 1 "$work/device.log") (Job Control > Stored to... > Address $device_address)"
else
  echo "== simulated device not started: $(tail -n 1 "$work/device.log"); the folder dialog is left out"
  kill "$device_pid" 2>/dev/null || true
  wait "$device_pid" 2>/dev/null || true
  device_pid=
fi
script=resources/demo/sample.script
if ! $device_up; then
  sed '/^# >>> folder dialog/,/^# <<< folder dialog/d' "$script" >"$work/sample.script"
  script=$work/sample.script
fi
# resources/sample.conf holds the demo's fixed key; a deployment supplies its own configuration.
# resources/demo/sample.script is what a person does in the dialog: fill in Job Control, print.
# With a display, print-dialog opens its window (Print writes the settings); without one it plays
# the script.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== print-dialog opens its window on ${DISPLAY:-$WAYLAND_DISPLAY} (one JSON event per line)"
  mode=()
else
  echo "== no display: print-dialog plays resources/demo/sample.script (one JSON event per line)"
  mode=(--script "$script")
fi
build/bin/print-dialog \
  --ppd resources/ppd/orvex-sample.ppd \
  --queue orvex_sample \
  --device-uri ipp://127.0.0.1/ipp/print \
  --config resources/sample.conf \
  --prefs-dir "$work/prefs" \
  "${mode[@]}" \
  --out "$work/settings.json" \
  "$@"
if [ -f "$work/settings.json" ]; then
  echo "== the resulting print settings (--out)"
  cat "$work/settings.json"
  echo
fi

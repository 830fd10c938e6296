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
trap 'rm -rf "$work"' EXIT
# resources/sample.conf holds the demo's fixed key; a deployment supplies its own configuration.
# resources/demo/sample.script is what a person does in the dialog: fill in Job Control, print.
# With a display, print-dialog opens its window (Print writes the settings); without one it plays
# the script.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== print-dialog opens its window on ${DISPLAY:-$WAYLAND_DISPLAY} (one JSON event per line)"
  mode=()
else
  echo "== no display: print-dialog plays resources/demo/sample.script (one JSON event per line)"
  mode=(--script resources/demo/sample.script)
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

#!/usr/bin/env bash
# Builds everything and runs print-dialog on the bundled sample printer (an Orvex MX-4170 PPD,
# queue "orvex_sample", device on the loopback address). Preferences go to a temporary folder.
# Extra arguments go to print-dialog, e.g.  bash scripts/demo.sh --family talvic --ppd resources/ppd/talvic-standard.ppd
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then bash scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
# resources/sample.conf holds the demo's fixed key; a deployment supplies its own configuration.
build/bin/print-dialog \
  --ppd resources/ppd/orvex-sample.ppd \
  --queue orvex_sample \
  --device-uri ipp://127.0.0.1/ipp/print \
  --config resources/sample.conf \
  --prefs-dir "$prefs" \
  "$@"

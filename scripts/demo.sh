#!/usr/bin/env bash
# Builds everything, starts a CUPS server of its own (cupsd on a free loopback port, its
# configuration, spool and state in a temporary folder; never the system's) with the bundled
# sample printer as queue "orvex_sample" (an Orvex MX-4170 PPD) printing to the capture back end
# (tools/cups-capture), and runs print-dialog on that printer: in its window when a display is
# there, else with a short script of user actions (resources/demo/sample.script). Print submits a
# demo page with the dialog's settings; then it shows the resulting settings and what the back
# end received. Without cupsd (scripts/install-deps.sh installs it) the printer comes from its PPD
# file and nothing is printed. Preferences go to a temporary folder.
# Extra arguments go to print-dialog, e.g.  bash scripts/demo.sh --family talvic --ppd resources/ppd/talvic-standard.ppd
# (a printer given by its PPD file is not printed to).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then bash scripts/install-deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
work=$(mktemp -d)
device_pid=
cupsd_pid=
cleanup() {
  if [ -n "$device_pid" ]; then kill "$device_pid" 2>/dev/null || true; wait "$device_pid" 2>/dev/null || true; fi
  if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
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
# The print server: cupsd in the foreground, everything it keeps under $work/cups. Run as root it
# runs its filters as lp, so the folders they read are open to others; the back end keeps mode
# 0700 and so runs as the owner, who can write the capture folder. Job values stay private to
# the job's owner (JobPrivateValues all): they carry the credential forms.
printer_args=(--ppd resources/ppd/orvex-sample.ppd --queue orvex_sample --device-uri ipp://127.0.0.1/ipp/print)
cups=$work/cups
capture=$cups/capture
start_print_server() {
  chmod 755 "$work"
  mkdir -p "$cups"/{etc/ppd,state,cache,log,lib/backend,spool/tmp} "$capture"
  chmod -R 755 "$cups"
  chmod 1777 "$cups/spool/tmp"
  chmod 700 "$capture"
  for d in filter daemon cgi-bin monitor notifier driver; do ln -s "/usr/lib/cups/$d" "$cups/lib/$d"; done
  install -m 700 build/bin/cups-capture "$cups/lib/backend/capture"
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  printf '%s\n' "ServerRoot $cups/etc" "StateDir $cups/state" "CacheDir $cups/cache" "RequestRoot $cups/spool" \
    "TempDir $cups/spool/tmp" "ServerBin $cups/lib" "DataDir /usr/share/cups" \
    "DocumentRoot /usr/share/cups/doc-root" "AccessLog $cups/log/access_log" "ErrorLog $cups/log/error_log" \
    "PageLog $cups/log/page_log" "FileDevice No" "Printcap $cups/state/printcap" >"$cups/etc/cups-files.conf"
  printf '%s\n' "Listen 127.0.0.1:$port" "ServerName 127.0.0.1" "Browsing Off" "BrowseLocalProtocols none" \
    "WebInterface No" "LogLevel info" "DefaultAuthType None" "PreserveJobHistory Yes" "<Policy default>" \
    "  JobPrivateAccess default" "  JobPrivateValues all" "  <Limit All>" "    Order deny,allow" "  </Limit>" \
    "</Policy>" >"$cups/etc/cupsd.conf"
  /usr/sbin/cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/stdout" 2>&1 &
  cupsd_pid=$!
  export CUPS_SERVER=127.0.0.1:$port
  for _ in $(seq 100); do
    if lpstat -r >/dev/null 2>&1; then break; fi
    sleep 0.1
  done
  lpadmin -p orvex_sample -E -v "capture:$capture" -P resources/ppd/orvex-sample.ppd 2>/dev/null &&
    lpadmin -d orvex_sample
}
ppd_given=false
for argument in "$@"; do
  case $argument in --ppd | --ppd=*) ppd_given=true ;; esac
done
if $ppd_given; then
  echo "== the printer comes from the PPD file given; nothing is printed"
elif [ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null; then
  if start_print_server; then
    echo "== private print server on $CUPS_SERVER; its printers (print-dialog --list-printers):"
    build/bin/print-dialog --list-printers
    # A one-page document to print.
    printf '%s\n' '%!PS-Adobe-3.0' '%%Pages: 1' '%%EndComments' '%%Page: 1 1' \
      '/Helvetica findfont 24 scalefont setfont 72 720 moveto (Vantorel print dialog demo) show showpage' \
      '%%EOF' >"$work/demo.ps"
    printer_args=(--printer orvex_sample --print "$work/demo.ps")
  else
    echo "== the private print server did not start ($(tail -n 1 "$cups/log/error_log" 2>/dev/null)); nothing is printed"
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
    cupsd_pid=
    unset CUPS_SERVER
  fi
else
  echo "== cupsd is not installed (scripts/install-deps.sh installs cups): the printer comes from its PPD file; nothing is printed"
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
# Exit status 1 is Cancel: nothing written, nothing printed; 2 is an error.
status=0
build/bin/print-dialog \
  "${printer_args[@]}" \
  --config resources/sample.conf \
  --prefs-dir "$work/prefs" \
  "${mode[@]}" \
  --out "$work/settings.json" \
  "$@" || status=$?
case $status in
  0) ;;
  1) echo "== the dialog was cancelled: no settings written, nothing printed" ;;
  *) exit "$status" ;;
esac
if [ -f "$work/settings.json" ]; then
  echo "== the resulting print settings (--out)"
  cat "$work/settings.json"
  echo
fi
if [ -n "$cupsd_pid" ]; then
  for _ in $(seq 100); do
    if ls "$capture"/job-*.json >/dev/null 2>&1; then break; fi
    sleep 0.1
  done
  received=false
  for record in "$capture"/job-*.json; do
    [ -f "$record" ] || continue
    received=true
    echo "== what the back end received: $record (argv, device URI, the job options parsed)"
    cat "$record"
    echo "== and the document the filters handed it: ${record%.json}.data, $(wc -c <"${record%.json}.data") bytes, beginning:"
    head -n 5 "${record%.json}.data"
  done
  $received || echo "== no job reached the back end (Cancel, or see $cups/log/error_log)"
fi

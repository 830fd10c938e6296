#!/usr/bin/env bash
# Runs every speed figure next to its floor or peer, interleaved (ours, theirs, ours, ...) so
# that the machine's load falls on both alike, and prints one line per figure:
#   name  ours (median)  floor/peer (median)  ratio
# Figures: opening the dialog for each sample PPD against a libcups program that opens the same
# PPD, marks its defaults and checks its conflicts (bench/dialog_open/ppd_floor.c); a writing
# Sync of all panes, per call; certverify to a decision against openssl s_client on the same
# local TLS server; peak RSS of the scripted dialog with every pane; print-dialog --help against
# /bin/true; the colour preview against a plain copy and the font menu against fc-list (their
# Google Benchmark programs).
# Usage: bench/run.sh [build folder] [runs]   (a RelWithDebInfo build with VANTOREL_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-15}"
for program in print-dialog certverify ppd_floor color_preview_bench font_menu_bench; do
  [ -x "$build/bin/$program" ] || { echo "bench/run.sh: $build/bin/$program is missing; build it first" >&2; exit 1; }
done
work=$(mktemp -d)
server_pid=
device_pid=
cleanup() {
  for pid in $server_pid $device_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" LANG=C TMPDIR="$work/tmp"
unset DISPLAY WAYLAND_DISPLAY LANGUAGE LC_ALL VANTOREL_CONFIG
mkdir -p "$HOME" "$work/prefs" "$work/tmp"

# A local TLS server with a self-signed certificate for certverify and s_client.
tls_address=127.0.0.120
tls_port=18443
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$tls_address" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl s_server -quiet -accept "$tls_address:$tls_port" -cert "$work/cert.pem" -key "$work/key.pem" \
  -naccept 100000 >/dev/null 2>&1 </dev/null &
server_pid=$!
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/$tls_address/$tls_port") 2>/dev/null && break
  sleep 0.1
done

# The simulated device for the folder list fetch (port 80: root only; the figure is left out
# otherwise).
device_address=127.0.0.121
if [ "$(id -u)" = 0 ]; then
  "$build/bin/mfp-device" --address "$device_address" --folder Sales --folder Board:password >"$work/device.log" 2>&1 &
  device_pid=$!
  for _ in $(seq 50); do grep -q '^listening on' "$work/device.log" && break; sleep 0.1; done
fi
# The fetch: the folder dialog opened, Update pressed, the reply waited for; without the fetch
# the same steps cost what the difference leaves out.
fetch_steps="open JobControl\nclick 'psjc' 50\nselect 'psjc' 110 3\nclick 'psjc' 120\ntype 'psj1' 205 $device_address\n"
printf "${fetch_steps}click 'psj1' 400\nwait\nclick 'psj1' 1\n" >"$work/fetch.script"
printf "${fetch_steps}click 'psj1' 1\n" >"$work/nofetch.script"

# A script that writes the settings of every pane a thousand times, and the same without the writes.
printf 'write\n%.0s' $(seq 1000) >"$work/write1000.script"
: >"$work/write0.script"

export DEVICE="${device_pid:+http://$device_address/vantorel-mfp-srv}"
export BUILD="$build" ROOT="$root" WORK="$work" RUNS="$runs" TLS="https://$tls_address:$tls_port/" TLS_PEER="$tls_address:$tls_port"
python3 - <<'PY'
import json, os, statistics, subprocess, time

build, root, work = os.environ["BUILD"], os.environ["ROOT"], os.environ["WORK"]
runs = int(os.environ["RUNS"])
bin_ = lambda name: os.path.join(build, "bin", name)
null = subprocess.DEVNULL

def run_once(argv, stdin=None):
    """Wall time in seconds and peak RSS in kB of one run."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdin=open(stdin) if stdin else null, stdout=null, stderr=null)
    _, _, usage = os.wait4(process.pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss

def interleaved(ours, theirs):
    a, b = [], []
    run_once(ours); run_once(theirs)  # warm the caches
    for _ in range(runs):
        a.append(run_once(ours)[0]); b.append(run_once(theirs)[0])
    return statistics.median(a), statistics.median(b)

def line(name, ours, theirs, unit="ms", scale=1e3):
    ratio = f"{ours / theirs:.2f}x" if theirs else "-"
    theirs_text = f"{theirs * scale:.2f} {unit}" if theirs else "-"
    print(f"{name:<34} {ours * scale:10.2f} {unit}  {theirs_text:>12}  {ratio}", flush=True)

def dialog(ppd, family, *extra):
    return [bin_("print-dialog"), "--ppd", os.path.join(root, "resources/ppd", ppd), "--family", family,
            "--queue", "Bench_MFP", "--prefs-dir", os.path.join(work, "prefs"), "--no-window", *extra]

print(f"{'figure':<34} {'ours (median)':>13}  {'floor/peer':>12}  ratio")
for ppd, family in [("orvex-sample.ppd", "orvex"), ("talvic-standard.ppd", "talvic"),
                    ("talvic-extended.ppd", "talvic"), ("talvic-oem.ppd", "talvic")]:
    ours, floor = interleaved(dialog(ppd, family), [bin_("ppd_floor"), os.path.join(root, "resources/ppd", ppd)])
    line(f"dialog open {family} {ppd}", ours, floor)

many, none = interleaved(dialog("orvex-sample.ppd", "orvex", "--script", os.path.join(work, "write1000.script")),
                         dialog("orvex-sample.ppd", "orvex", "--script", os.path.join(work, "write0.script")))
line("writing Sync of all panes, a call", (many - none) / 1000, 0)

if os.environ["DEVICE"]:
    commands = [dialog("orvex-sample.ppd", "orvex", "--script", os.path.join(work, "fetch.script")),
                dialog("orvex-sample.ppd", "orvex", "--script", os.path.join(work, "nofetch.script")),
                ["curl", "-s", "-o", "/dev/null", "-H", 'SOAPAction: "JcnwMtkvwgBrcyg"',
                 "-H", 'Content-Type: application/soap; charset="utf-8"', "-H", "Expect:",
                 "--data-binary", "@" + os.path.join(root, "resources/jobcontrol/listfiles2.xml"), os.environ["DEVICE"]]]
    times = [[], [], []]
    for command in commands:
        run_once(command)
    for _ in range(runs):
        for i, command in enumerate(commands):
            times[i].append(run_once(command)[0])
    fetch, nofetch, curl = (statistics.median(t) for t in times)
    line("folder list fetch (vs curl)", fetch - nofetch, curl)

ours, peer = interleaved([bin_("certverify"), "0", os.environ["TLS"]],
                         ["openssl", "s_client", "-connect", os.environ["TLS_PEER"], "-brief"])
line("certverify to a decision", ours, peer)

ours, floor = interleaved([bin_("print-dialog"), "--help"], ["/bin/true"])
line("print-dialog --help start-up", ours, floor)

rss = max(run_once(dialog("orvex-sample.ppd", "orvex", "--script", os.path.join(root, "resources/demo/sample.script")))[1]
          for _ in range(3))
print(f"{'peak RSS, scripted dialog':<34} {rss / 1024:10.2f} MB  {'-':>12}  (goal 25 MB)", flush=True)

def benchmark(program, *names):
    out = subprocess.run([bin_(program), "--benchmark_format=json", "--benchmark_min_time=0.3"],
                         capture_output=True, text=True, check=True).stdout
    times = {b["name"]: b["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3}[b["time_unit"]]
             for b in json.loads(out)["benchmarks"]}
    return [times[n] for n in names]

recolor, copy = benchmark("color_preview_bench", "BM_RecolorPreview", "BM_CopyBitmap")
line("colour preview (vs plain copy)", recolor, copy)
first, = benchmark("font_menu_bench", "BM_FontMenuFirstOpen")
fc = statistics.median(run_once(["fc-list"])[0] for _ in range(runs))
line("font menu first open (vs fc-list)", first, fc)
PY

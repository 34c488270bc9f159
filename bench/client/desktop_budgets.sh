#!/usr/bin/env bash
# The desktop client's budgets, measured under a virtual X server (run by hand or with
# `make bench-client`; not part of make test):
#   frame time   median of the per-frame work (engine + draw + swap) of the full factory at
#                540x960 over about 20 s, from the client's --frame-log     budget <= 16.7 ms
#   draw calls   the renderer's draw calls per frame, where it counts them  budget <= 60
#   start-up     process start to the first interactive frame ([startup])   budget <= 1.5 s
#   idle CPU     share of one core over 10 s while the game sits paused in the background
#                (the automation's pause, what iconifying does), from /proc/<pid>/stat
#                                                                           budget < 10 %
#   waiting CPU  share of one core over 5 s of a fresh game left alone at 60 fps, from 5 s
#                after it is ready (the start's shader compiling and fade-in left out)
#                                                                           budget <= 50 %
# Usage: desktop_budgets.sh <presswork> [seconds of full factory, default 20]
set -u
client="$1" seconds="${2:-20}"
for tool in xvfb-run xauth xdotool python3; do
  command -v "$tool" >/dev/null || { echo "desktop_budgets: $tool is missing: scripts/install-deps.sh build desktop e2e" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24" python3 - "$client" "$seconds" "$work" <<'PY'
import json, os, select, statistics, subprocess, sys, time

client, seconds, work = sys.argv[1], float(sys.argv[2]), sys.argv[3]
ticks = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks  # utime + stime


def share_of_core(pid, span):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(span)
    return 100 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def startup_ms(stderr_path):
    with open(stderr_path) as f:
        for line in f:
            if line.startswith("[startup] first interactive frame after"):
                return float(line.split()[-2])
    return None


def agreed(data_dir):
    """A first start waits on the consent window: each run's data folder gets a player who agreed
    (with a touch, in the headless driver built beside the client, which keeps the same folder)
    so the runs below time the game, not the window."""
    driver = os.path.join(os.path.dirname(os.path.dirname(client)), "cli", "presswork-cli")
    out = subprocess.run([driver, "--data-dir", data_dir], input="advance 1\ntap GdprWindow/Panel/AgreeButton\nadvance 2\nquit\n",
                         capture_output=True, text=True, timeout=60).stdout
    if '"tapped":"GdprWindow/Panel/AgreeButton"' not in out:
        print(f"desktop_budgets: the driver could not agree to the consent in {data_dir}:\n{out}")
        sys.exit(2)
    return data_dir


# 1. The full factory: frame times, draw calls, start-up, and the busy CPU for reference.
log, err = os.path.join(work, "frames.txt"), os.path.join(work, "factory-stderr.txt")
with open(err, "w") as stderr:
    proc = subprocess.Popen([client, "--full-factory", "--size", "540x960", "--data-dir", agreed(os.path.join(work, "factory")),
                             "--frame-log", log, "--quit-after", str(seconds + 2)], stderr=stderr)
    time.sleep(seconds / 2)
    busy_cpu = share_of_core(proc.pid, min(10.0, seconds / 2 - 1))
    status = proc.wait(timeout=seconds + 60)
if status != 0:
    print(f"desktop_budgets: the full-factory run exited with {status}; see its stderr:\n" + open(err).read()[-2000:])
    sys.exit(2)
rows = [line.split() for line in open(log) if not line.startswith("#")]
# The floor opens a second in; time the frames after it has settled.
steady = [r for r in rows if float(r[1]) >= 2.0 and r[6] == "1"]
frame_ms = statistics.median(float(r[5]) for r in steady)
slowest_ms = sorted(float(r[5]) for r in steady)[int(0.99 * (len(steady) - 1))]
draws = [int(r[10]) for r in steady]
draw_calls = max(draws) if draws and min(draws) >= 0 else None
boxes = max(int(r[7]) for r in steady)
quads = max(int(r[9]) for r in steady)
fps = len(steady) / (float(steady[-1][1]) - float(steady[0][1]))
factory_startup = startup_ms(err)

# 2. Idle: a fresh game, paused in the background once it is up.
err = os.path.join(work, "idle-stderr.txt")
with open(err, "w") as stderr:
    proc = subprocess.Popen([client, "--automation", "--data-dir", agreed(os.path.join(work, "idle"))], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=stderr, text=True, bufsize=1)

    def ask(line):
        proc.stdin.write(line + "\n")
        ready, _, _ = select.select([proc.stdout], [], [], 60)
        return proc.stdout.readline() if ready else ""

    end = time.monotonic() + 60
    while '"gameState":"GameReadyState"' not in ask("state") and time.monotonic() < end:
        time.sleep(0.1)
    # The start's interstitial is closed with the pointer, as a player would, so the game waits
    # behind nothing.
    end = time.monotonic() + 30
    while time.monotonic() < end:
        close = json.loads(ask("locate HouseAdvert/CloseButton") or "{}")
        if close.get("ok"):
            x, y = (str(round(v)) for v in close["at"])
            subprocess.run(["xdotool", "search", "--sync", "--name", "^Presswork$", "mousemove", "--window", "%1", x, y,
                            "click", "1"], check=False, capture_output=True)
        elif '"advert":null' in ask("state"):
            break
        time.sleep(0.3)
    time.sleep(5)
    playing_cpu = share_of_core(proc.pid, 5)
    ask("pause")
    time.sleep(1)
    idle_cpu = share_of_core(proc.pid, 10)
    ask("quit")
    proc.wait(timeout=60)
idle_startup = startup_ms(err)


def row(name, value, budget, ok, note=""):
    verdict = "n/a" if ok is None else ("ok" if ok else "OVER")
    print(f"| {name:<28} | {value:>12} | {budget:>10} | {verdict:<4} | {note}")


print(f"| {'desktop client (Xvfb)':<28} | {'measured':>12} | {'budget':>10} | {'':<4} |")
print(f"|{'-' * 30}|{'-' * 14}|{'-' * 12}|{'-' * 6}|")
row("median frame (full factory)", f"{frame_ms:.2f} ms", "16.7 ms", frame_ms <= 16.7,
    f"p99 {slowest_ms:.2f} ms, {fps:.0f} fps, {len(steady)} frames")
row("draw calls per frame", "n/a" if draw_calls is None else str(draw_calls), "60",
    None if draw_calls is None else draw_calls <= 60, f"boxes {boxes}, quads {quads}")
start = max(v for v in (factory_startup, idle_startup) if v is not None) if (factory_startup or idle_startup) else None
row("start-up (first interactive)", "n/a" if start is None else f"{start:.0f} ms", "1500 ms",
    None if start is None else start <= 1500, f"full factory {factory_startup} ms, fresh {idle_startup} ms")
row("idle CPU (paused, 10 s)", f"{idle_cpu:.1f} %", "< 10 %", idle_cpu < 10)
row("CPU, fresh game waiting", f"{playing_cpu:.1f} %", "50 %", playing_cpu <= 50, "60 fps, only what moves redrawn")
row("CPU, full factory", f"{busy_cpu:.1f} %", "", None, "for reference")
over = frame_ms > 16.7 or (draw_calls is not None and draw_calls > 60) or (start is not None and start > 1500) or idle_cpu >= 10 or playing_cpu > 50
sys.exit(1 if over else 0)
PY

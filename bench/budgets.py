#!/usr/bin/env python3
"""Every budget of the game with its measured figure, in one table (`make bench`).

Runs, in order: the engine benchmarks (build/desktop/bench/engine_bench, JSON), the bot's first
game hour (presswork-cli --bot --seconds 3700 --seed 1, timed on the wall clock), the desktop
client's budgets under Xvfb (bench/client/desktop_budgets.sh) when Xvfb is installed, and the web
build's size (build/web/apps/web/site) and start when a web build is there: the start is timed by
bench/web/start-timing.mjs in headless chromium, a first visit at a time, WEB_RUNS runs (figures
in build/web/artifacts/start-figures.json).

Usage: budgets.py [--skip-client]   (exit status 1 when a figure is over its budget)"""

import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DESKTOP = os.path.join(ROOT, "build", "desktop")
SITE = os.path.join(ROOT, "build", "web", "apps", "web", "site")
WEB_TOOLS = os.path.join(ROOT, "build", "web", "browser-tools")
WEB_FIGURES = os.path.join(ROOT, "build", "web", "artifacts", "start-figures.json")
WEB_RUNS = 9
BOT_SECONDS = 3700

rows = []  # (group, name, measured text, budget text, ok or None, note)


def row(group, name, value, budget, ok, note=""):
    rows.append((group, name, value, budget, ok, note))


def steady(bench):
    """No allocation once warm: a container's first growth in the first iterations is allowed."""
    return bench["allocs"] * bench["iterations"] <= 10


def engine():
    out = subprocess.run([os.path.join(DESKTOP, "bench", "engine_bench"), "--benchmark_format=json",
                          "--benchmark_min_time=0.2",
                          "--benchmark_filter=BM_TweenUpdate$|BM_SendToHandlers/48|BM_FullFactoryFrame/min_time|"
                          "BM_SaveWriteFile|BM_Raycast/colliders:300/sheet_mask:1|BM_ToggleActiveObject|BM_UiLayoutPass"],
                         check=True, capture_output=True, text=True).stdout
    bench = {b["name"]: b for b in json.loads(out)["benchmarks"]}

    def get(prefix):
        return next(b for name, b in bench.items() if name.startswith(prefix))

    tween = get("BM_TweenUpdate")
    # Rate counters come out in seconds per item.
    tween_ns = tween["ns_per_tween"] * 1e9
    row("engine", "tween update", f"{tween_ns:.1f} ns", "20 ns", tween_ns <= 20, "per tween")
    send = get("BM_SendToHandlers/48")
    send_ns = send["ns_per_handler"] * 1e9
    row("engine", "event dispatch", f"{send_ns:.1f} ns", "5 ns", send_ns <= 5, "per handler, 48 handlers")
    frame = get("BM_FullFactoryFrame")
    frame_us = frame["real_time"] if frame["time_unit"] == "us" else frame["real_time"] / 1000
    row("engine", "full-factory logic frame", f"{frame_us:.1f} us", "100 us", frame_us <= 100)
    row("engine", "allocations per frame", f"{frame['allocs']:.3f}", "0", frame["allocs"] == 0,
        f"full factory after 10 min; the periodic save apart ({frame['allocs_per_save']:.0f} per save)")
    toggle = get("BM_ToggleActiveObject")
    row("engine", "allocations per activation", f"{toggle['allocs']:.3f}", "0", steady(toggle), "an object turned on and off")
    save = get("BM_SaveWriteFile")
    save_ms = save["real_time"] / (1000 if save["time_unit"] == "us" else 1e6)
    row("engine", "save write", f"{save_ms:.2f} ms", "2 ms", save_ms <= 2)
    cast = get("BM_Raycast/colliders:300/sheet_mask:1")
    row("engine", "ray cast, 300 boxes", f"{cast['real_time']:.2f} us", "5 us", cast["real_time"] <= 5, "a print machine's cast")


def bot():
    data = tempfile.mkdtemp(prefix="presswork-bench-bot-")
    try:
        start = time.monotonic()
        out = subprocess.run([os.path.join(DESKTOP, "apps", "cli", "presswork-cli"), "--bot", "--seconds", str(BOT_SECONDS),
                              "--seed", "1", "--data-dir", data], check=True, capture_output=True, text=True).stdout
        wall = time.monotonic() - start
    finally:
        shutil.rmtree(data, ignore_errors=True)
    end = [json.loads(line) for line in out.splitlines() if line.startswith('{"') and '"event":"end"' in line]
    note = f"{BOT_SECONDS} game s in {wall:.1f} s"
    if end:
        note += f", {end[0]['purchases']} purchases, {end[0]['stuck']} stuck"
    row("bot", "speed (seed 1, first hour)", f"{BOT_SECONDS / wall:.0f}x", "1000x", BOT_SECONDS / wall >= 1000, note)


def client():
    if not shutil.which("xvfb-run"):
        row("client", "desktop client", "n/a", "", None, "no Xvfb: scripts/install-deps.sh build desktop e2e")
        return
    script = os.path.join(ROOT, "bench", "client", "desktop_budgets.sh")
    out = subprocess.run([script, os.path.join(DESKTOP, "apps", "desktop", "presswork")], capture_output=True, text=True).stdout
    budgets = {"CPU, fresh game waiting": ("50 %", lambda v: v <= 50)}
    for line in out.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 4 or cells[0].startswith("desktop client") or cells[0].startswith("-"):
            continue
        name, value, budget, verdict = cells[:4]
        note = cells[4] if len(cells) > 4 else ""
        ok = {"ok": True, "OVER": False}.get(verdict)
        if name in budgets:
            budget, check = budgets[name]
            ok = check(float(value.split()[0]))
        row("client", name, value, budget, ok, note)


def web():
    if not os.path.isdir(SITE):
        row("web", "site size", "n/a", "2.0 MB", None, "no web build: make web")
        return
    files = [os.path.join(dirpath, f) for dirpath, _, names in os.walk(SITE) for f in names]
    raw = sum(os.path.getsize(f) for f in files)
    packed = sum(len(gzip.compress(open(f, "rb").read(), 9)) for f in files)
    wasm = os.path.getsize(os.path.join(SITE, "presswork.wasm")) if os.path.exists(os.path.join(SITE, "presswork.wasm")) else 0
    row("web", "site size", f"{raw / 1e6:.2f} MB", "2.0 MB", raw <= 2.0e6, f"wasm {wasm / 1e6:.2f} MB, {len(files)} files")
    row("web", "site size, gzip", f"{packed / 1e6:.2f} MB", "0.7 MB", packed <= 0.7e6)
    start_web()


def start_web():
    """From navigation start to the first frame in which a tap would be taken: on a first visit the
    consent window's Agree button. The median of the runs is held to the budget; the best run shows
    what the machine gives when nothing else runs beside it."""
    if not os.path.exists(os.path.join(WEB_TOOLS, "node_modules", "playwright-core")) or not os.path.exists("/usr/bin/chromium"):
        row("web", "start to first input", "n/a", "600 ms", None, "needs chromium and playwright-core: run make test-web once")
        return
    env = dict(os.environ)
    env.pop("NODE_OPTIONS", None)  # playwright needs the fetch globals that the wasm builds switch off
    done = subprocess.run(["node", os.path.join(ROOT, "bench", "web", "start-timing.mjs"), SITE, WEB_TOOLS, WEB_FIGURES,
                           str(WEB_RUNS)], capture_output=True, text=True, env=env)
    if done.returncode != 0:
        row("web", "start to first input", "failed", "600 ms", False, done.stderr.strip().splitlines()[-1] if done.stderr.strip() else "")
        return
    figures = json.load(open(WEB_FIGURES))
    first, again = figures["first_input_ms"], figures["again_input_ms"]
    row("web", "start to first input", f"{first['median']:.0f} ms", "600 ms", first["median"] <= 600,
        f"median of {figures['runs']}, best {first['best']:.0f} ms; first visit, headless Chromium phone, to the consent "
        "window's Agree button live")
    row("web", "start to the level's input", f"{again['median']:.0f} ms", "", None,
        f"median, best {again['best']:.0f} ms; the visit after, consent given, through the opening loading bar")


def main():
    engine()
    bot()
    if "--skip-client" not in sys.argv:
        client()
    web()
    width = max(len(r[1]) for r in rows)
    print(f"| {'budget':<{width + 9}} | {'measured':>10} | {'budget':>8} |      | note")
    print(f"|{'-' * (width + 11)}|{'-' * 12}|{'-' * 10}|------|------")
    for group, name, value, budget, ok, note in rows:
        verdict = "n/a" if ok is None else ("ok" if ok else "OVER")
        print(f"| {group:<7}  {name:<{width}} | {value:>10} | {budget:>8} | {verdict:<4} | {note}")
    with open(os.path.join(ROOT, "build", "bench-figures.json"), "w") as f:
        json.dump([dict(zip(("group", "name", "measured", "budget", "ok", "note"), r)) for r in rows], f, indent=1)
    return 1 if any(r[4] is False for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main())

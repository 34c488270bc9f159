"""Drives presswork --automation inside an X display (see desktop_test.sh).

Every wait has a generous deadline only so a hung client fails the test instead of blocking it;
nothing here judges speed.
"""
import json
import os
import select
import subprocess
import sys
import time

SKIP = 77
DEADLINE_SECONDS = 60
client, data_dir, artifacts, data_root = sys.argv[1:5]

failures = []


def check(name, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok or not detail else ": " + detail), flush=True)
    if not ok:
        failures.append(name)
    return ok


class Client:
    def __init__(self):
        self.stderr = open(os.path.join(data_dir + "-stderr.txt"), "w+")
        self.proc = subprocess.Popen([client, "--automation", "--data-dir", data_dir], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.stderr, text=True, bufsize=1)

    def stderr_text(self):
        self.stderr.flush()
        self.stderr.seek(0)
        return self.stderr.read()

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        ready, _, _ = select.select([self.proc.stdout], [], [], DEADLINE_SECONDS)
        reply = self.proc.stdout.readline() if ready else ""
        if not reply:
            raise RuntimeError(f"no reply to '{line}' (exit status {self.proc.poll()})")
        return json.loads(reply)

    def state(self):
        return self.ask("state")

    def wait_for(self, what, test):
        """The first state that passes the test."""
        end = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < end:
            state = self.state()
            if test(state):
                return state
            time.sleep(0.05)
        raise RuntimeError("never reached: " + what)

    def click(self, path):
        """The X pointer moved onto the object and clicked, as a player would, once a touch there
        reaches it (the loading curtain catches touches while it fades)."""
        located = self.ask("locate " + path)
        end = time.monotonic() + DEADLINE_SECONDS
        while not located.get("ok") and time.monotonic() < end:
            time.sleep(0.05)
            located = self.ask("locate " + path)
        if not check(f"a touch on {path} reaches it", located.get("ok"), located.get("error", "")):
            raise RuntimeError("cannot touch " + path)
        # A machine that has just opened grows into place: click where it comes to rest.
        end = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < end:
            time.sleep(0.1)
            again = self.ask("locate " + path)
            if not again.get("ok"):
                break
            steady = max(abs(a - b) for a, b in zip(again["at"], located["at"])) < 0.5
            located = again
            if steady:
                break
        x, y = (round(v) for v in located["at"])
        fields = self.geometry()
        width, height = int(fields["WIDTH"]), int(fields["HEIGHT"])
        check(f"{path} lies inside the window", 0 <= x < width and 0 <= y < height, f"({x}, {y}) in {width}x{height}")
        # Down and up a few frames apart, as a finger's tap.
        subprocess.run(["xdotool", "mousemove", "--window", fields["WINDOW"], str(x), str(y), "sleep", "0.05",
                        "mousedown", "1", "sleep", "0.1", "mouseup", "1"], check=True, timeout=DEADLINE_SECONDS)

    def geometry(self):
        """The client window's id and size, as xdotool tells them."""
        geometry = subprocess.run(["xdotool", "search", "--sync", "--name", "^Presswork$", "getwindowgeometry",
                                   "--shell"], capture_output=True, text=True, timeout=DEADLINE_SECONDS).stdout
        return dict(line.split("=", 1) for line in geometry.split() if "=" in line)

    def game_time_stands(self, seconds=1.0):
        """Whether no game time passes over that much real time."""
        before = self.state()["time"]
        time.sleep(seconds)
        return self.state()["time"] == before

    def screenshot(self, name):
        path = os.path.join(artifacts, name)
        if os.path.exists(path):
            os.remove(path)
        reply = self.ask("screenshot " + path)
        with open(path, "rb") if os.path.exists(path) else open(os.devnull, "rb") as f:
            header = f.read(8)
        check(f"screenshot {name}", reply.get("ok") and header == b"\x89PNG\r\n\x1a\n", json.dumps(reply))


def money(state):
    return state["balances"]["Money"]["real"]


def press0(state):
    return state["factory"]["pressMachines"][0]


def main():
    with open(os.path.join(data_root, "economy", "Machines.json")) as f:
        table = json.load(f)["pressMachineDatas"]["Money"][0]
    unlock_price = table["LevelUpgradeAmounts"][0]
    print_step_price = table["PrintMachineDatas"][0]["UpgradeCosts"][1]

    game = Client()
    try:
        try:
            game.state()
        except RuntimeError:
            text = game.stderr_text()
            if "no OpenGL ES 3.0 context" in text or "no window system" in text:
                print("SKIP no GL ES 3.0 context can be made on this X server:\n" + text[-400:])
                return SKIP
            raise
        ready = game.wait_for("the level, waiting for the first touch", lambda s: s.get("gameState") == "GameReadyState")
        check("a fresh save starts on the first press machine still locked", not press0(ready)["unlocked"])
        game.screenshot("desktop-fresh.png")

        game.click("InputCanvas")
        playing = game.wait_for("the game started by the click", lambda s: s.get("gameState") == "GamePlayingState")
        check("the click started the game", playing["gamesStarted"] == 1)

        game.wait_for("the wallet affords the first press machine", lambda s: money(s) >= unlock_price)
        game.click("Press0Unlock/UpgradeWorldUIButton")
        opened = game.wait_for("the first press machine open", lambda s: press0(s)["unlocked"])
        check("the press machine and its first print machine are open",
              press0(opened)["printMachines"][0]["state"] == "open")

        # The second buy button costs money, so the wallet's payment shows: between the two states
        # the wallet loses the price and gains only whole prints of the open print machine.
        before = game.wait_for("the wallet affords the print machine's step", lambda s: money(s) >= print_step_price)
        game.click("Press0Print0Upgrade/UpgradeWorldUIButton")
        after = game.wait_for("the print machine's next level", lambda s: press0(s)["printMachines"][0]["level"] == 1)
        print_value = press0(before)["printMachines"][0]["printValue"]
        earned = money(after) - money(before) + print_step_price
        prints = earned / print_value
        check("the wallet paid the price", earned >= 0 and abs(prints - round(prints)) < 1e-6,
              f"{money(before)} -> {money(after)}, price {print_step_price}, print value {print_value}")
        game.screenshot("desktop-bought.png")

        # A hidden window is a pause, as a phone app in the background: no game time passes (so
        # nothing is earned or saved) until it is shown again. No window manager runs here to
        # iconify the window, so the X server unmaps it.
        window = game.geometry()["WINDOW"]
        save = os.path.join(data_dir, "Save.dat")
        saved = lambda: os.stat(save).st_mtime_ns if os.path.exists(save) else 0
        saved_before = saved()
        subprocess.run(["xdotool", "windowunmap", "--sync", window], check=True, timeout=DEADLINE_SECONDS)
        end = time.monotonic() + DEADLINE_SECONDS
        while not game.game_time_stands(0.3) and time.monotonic() < end:
            pass
        saved_at_pause = saved()
        check("hiding the window saves, as a phone app's pause does", saved_at_pause > saved_before)
        check("no game time passes while the window is hidden", game.game_time_stands(1.0))
        check("nothing is saved while the window is hidden", saved() == saved_at_pause)
        subprocess.run(["xdotool", "windowmap", "--sync", window], check=True, timeout=DEADLINE_SECONDS)
        hidden_at = game.state()["time"]
        game.wait_for("game time again once the window is back", lambda s: s["time"] > hidden_at)

        check("quit is answered", game.ask("quit").get("quit") is True)
        check("the client exits cleanly", game.proc.wait(timeout=DEADLINE_SECONDS) == 0)

        # Leaving saves, as a phone app's pause does: the next start finds both purchases.
        game = Client()
        again = game.wait_for("the level after the relaunch", lambda s: s.get("gameState") in (
            "GameReadyState", "GamePlayingState"))
        check("the relaunch finds the first press machine open", press0(again)["unlocked"])
        check("the relaunch finds the print machine's level", press0(again)["printMachines"][0]["level"] == 1)
        check("quit is answered after the relaunch", game.ask("quit").get("quit") is True)
        check("the relaunched client exits cleanly", game.proc.wait(timeout=DEADLINE_SECONDS) == 0)
    except (RuntimeError, subprocess.SubprocessError, KeyError, ValueError) as error:
        check("the session", False, str(error))
    finally:
        if game.proc.poll() is None:
            game.proc.kill()
            game.proc.wait()
        if failures:
            print("--- client stderr (last 30 lines)\n" + "\n".join(game.stderr_text().splitlines()[-30:]))
    return 1 if failures else 0


sys.exit(main())

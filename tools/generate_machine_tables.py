#!/usr/bin/env python3
"""Writes data/economy/Machines.json, the unlock and upgrade tables of the production line.

Per production currency (Money, Crypto, the third and the fourth currency) every press machine
has a table of presses (ticks per press and level prices, entry 0 being the unlock price) and one
table per lane for its print machine (print value per level and prices, entry 0 being the unlock
price). The bands' unlock prices are shared by every currency (entry i is on the button of band
i, which opens band i + 1; the last opens the gold lane), and each currency but the last has the
price of the turn to the next one. Then
come the thresholds of the rewarded buttons and the look tiers of the printed sheets. The game
reads only the JSON; edit the parameters here and run again:

    python3 tools/generate_menu_upgrades.py    # first, when the menu tables changed
    python3 tools/generate_machine_tables.py            # --dry-run: simulate and check only

The script also plays a greedy player who always buys the cheapest thing on offer and prints
when the purchases happen, so a change to the pacing is seen before it reaches the game. It
reads the start balances, the tick and the sheet sizes from Currencies.json and the menu
upgrades from MenuUpgrades.json, as the game does.
"""

import json
import math
import os
import sys

CURRENCIES = ["Money", "Crypto", "ThirdCurrency", "FourthCurrency"]
START_KEYS = ["START_MONEY_CURRENCY", "START_CRYPRO_CURRENCY", "START_THIRD_CURRENCY", "START_FOURTH_CURRENCY"]
SHEET_KINDS = CURRENCIES + ["Gold"]

LANES = 5  # lane 4 is the gold lane
GOLD_LANE = 4
PRESS_MACHINES = 15
LAST_PRESS_Z = 108.0  # the furthest press machine stands this far along the band
BAND_SHEETS = 52  # Money sheets a band holds

# Every currency climbs the same price ladder: the band prices are one table for all of them, so
# any other scale would make the bands cheap in one currency and dear in another. Each press
# machine costs MACHINE_STEP times the one before; a later currency's values climb a gentler
# ladder (VALUE_STEP), so the opening plays alike and every further machine takes a little
# longer to pay off. Later currencies also have more print levels. Each lane further out costs
# and prints LANE_STEP times more.
MACHINE_STEP = 6.0
VALUE_STEP = [5.0, 4.85, 4.7, 4.55]
EXTRA_PRINT_LEVELS = [0, 5, 10, 15]
# The first press machine is the one the player learns on; from the second on, prices stand this
# much higher against the values, so each later machine is worth a while of play.
LADDER_JUMP = 3.0
LANE_STEP = 3.0

# Press machine: ticks per press by level, the price of press machine 1's unlock, the price of
# press machine 0's first level (scaled up the ladder like everything else) and its growth. The
# menu's machine oil takes whole ticks off every level, and a press comes at most every tick, so
# the last level keeps more ticks than the oil can take (checked below).
PRESS_FREQUENCY = [9, 8, 7, 6, 5, 4]
PRESS_FIRST_UNLOCK = 6000.0  # the first press machine stands open from the start
PRESS_FIRST_LEVEL = 80.0
PRESS_GROWTH = 1.15

# Print machine: unlock price, value at level 0, value growth per level, first level price,
# price growth, number of levels (level 0 included). A press machine's first lane opens with it,
# so its unlock price is never charged.
PRINT_UNLOCK = 10.0
PRINT_VALUE = 4.0
PRINT_VALUE_GROWTH = 1.09
PRINT_FIRST_LEVEL = 15.0
PRINT_GROWTH = 1.12
PRINT_LEVELS = 30
GOLD_VALUE = 0.02  # gold printed per press on the gold lane, before levels: the town and the gold tab spend it

# Price of opening band i + 1, on the button of band i; band 0 works from the start. The last
# entry opens the gold lane, dearer: it earns gold, not the active currency.
BAND_UNLOCK = [50, 400, 3000, 100000]

# Price of the turn to the next currency, paid in the active one: a multiple of the last press
# machine's unlock price, so the turn comes once the whole floor stands.
TURN_PRICE_FACTOR = [4.0, 30.0, 100.0]

# Rewarded buttons: a free print unlock or level is offered when its price is within these
# seconds of income; further lanes and machines wait a little longer.
PRINT_EARNING_SECONDS = 20.0
PRESS_UPGRADE_EARNING_SECONDS = 120.0
FIRST_OPEN_WAIT = 180.0

# Look tiers of sheets and rolls: this many per kind, thresholds from the first one up to about
# the richest sheet the simulated player prints.
SHEET_TIERS = 6
FIRST_TIER = 10.0

# The simulated player.
MONEY_TAB = ["QualityPaper", "ArmTweak", "BetterMachineOil", "SustainableMachines"]  # all that pay off while playing
MENU_TABLE = {"QualityPaper": "qualityPaper", "ArmTweak": "armTweak", "BetterMachineOil": "betterMachineOil",
              "SustainableMachines": "sustainableMachines"}
MENU_SUFFIX = ["", "_Crypto", "_ThirdCurrency", "_FourthCurrency"]
SIMULATED_HOURS = 6.0  # the last currency has no turn; the player stops here or when all is bought


def significant(x, digits=3):
    """Rounds to a few significant digits, as a designer would write a price."""
    if x <= 0:
        return 0.0
    exponent = math.floor(math.log10(x))
    factor = 10 ** (digits - 1 - exponent)
    return round(x * factor) / factor


def price(x):
    # Three significant digits keep the growth from level to level within half a percent.
    return significant(x)


def rising(entries):
    """Rounding must never make a level as cheap as the one before."""
    out = []
    for x in entries:
        if out and x <= out[-1]:
            x = price(out[-1] * 1.07)
        out.append(x)
    return out


def number(x):
    return int(x) if float(x).is_integer() else x


def machine_price_scale(machine):
    return MACHINE_STEP ** machine * (LADDER_JUMP if machine else 1.0)


def press_unlock(machine):
    return price(PRESS_FIRST_UNLOCK * machine_price_scale(machine) / machine_price_scale(1)) if machine else 0.0


def press_table(machine):
    s = machine_price_scale(machine)
    levels = [price(PRESS_FIRST_LEVEL * s * PRESS_GROWTH ** (n - 1)) for n in range(1, len(PRESS_FREQUENCY))]
    return {"PressFrequency": PRESS_FREQUENCY,
            "LevelUpgradeAmounts": [number(x) for x in [press_unlock(machine)] + rising(levels)]}


def print_table(machine, lane, column):
    levels = PRINT_LEVELS + EXTRA_PRINT_LEVELS[column]
    lane_scale = LANE_STEP ** min(lane, GOLD_LANE - 1)  # gold is priced like the third lane
    s = machine_price_scale(machine) * lane_scale
    if lane == GOLD_LANE:
        # Gold is the same in every currency.
        values = [significant(GOLD_VALUE * (1 + machine) * PRINT_VALUE_GROWTH ** n) for n in range(levels)]
    else:
        v = PRINT_VALUE * VALUE_STEP[column] ** machine * lane_scale
        values = [significant(v * PRINT_VALUE_GROWTH ** n) for n in range(levels)]
    costs = [price(PRINT_UNLOCK * s)] + rising(
        [price(PRINT_FIRST_LEVEL * s * PRINT_GROWTH ** (n - 1)) for n in range(1, levels)])
    return {"PrintValues": [number(v) for v in rising(values)], "UpgradeCosts": [number(c) for c in costs]}


def turn_prices():
    return {CURRENCIES[c]: number(significant(TURN_PRICE_FACTOR[c] * press_unlock(PRESS_MACHINES - 1), 2))
            for c in range(len(CURRENCIES) - 1)}


def build():
    press = {}
    rewarded = {}
    for column, currency in enumerate(CURRENCIES):
        machines = []
        for m in range(PRESS_MACHINES):
            t = press_table(m)
            t["PrintMachineDatas"] = [print_table(m, lane, column) for lane in range(LANES)]
            machines.append(t)
        press[currency] = machines
        rewarded[currency] = [{
            "_printMachineRewardedBehaviourData": [
                {"_earningSeconds": PRINT_EARNING_SECONDS + 5 * m + 2 * lane} for lane in range(LANES)],
            "_pressMachineUpgradeEarningSeconds": PRESS_UPGRADE_EARNING_SECONDS + 10 * m,
            "_firstOpenWaitDuration": FIRST_OPEN_WAIT + 20 * m,
        } for m in range(PRESS_MACHINES)]
    return {
        "bandsManagerUpgradeData": {"upgradeAmounts": BAND_UNLOCK},
        "currencyTurnPrices": turn_prices(),
        "pressMachineDatas": press,
        "machinesRewardedBehaviourData": rewarded,
    }


def tiers(kind, richest):
    """Thresholds rise by the same factor from FIRST_TIER to about the richest sheet (one digit)."""
    top = max(richest, FIRST_TIER * 10)
    step = (top / FIRST_TIER) ** (1.0 / (SHEET_TIERS - 1))
    out = []
    for i in range(SHEET_TIERS):
        amount = significant(FIRST_TIER * step ** i, 1)
        if out and amount <= out[-1]["_amount"]:
            amount = significant(out[-1]["_amount"] * 2, 1)
        name = "%s_Tier%d" % (kind, i)
        out.append({"_amount": number(amount), "_material": name, "_additionalMeshMaterial": name + "_Additional",
                    "_textMaterial": name + "_Text"})
    return out


class Player:
    """A player who buys the cheapest offer as soon as it is affordable. The gold lane is left
    alone (it earns gold, which the active currency's timeline does not count), and so is the
    offline earning upgrade (it pays only while the game is closed)."""

    def __init__(self, data, menu, common, column):
        self.machines = data["pressMachineDatas"][CURRENCIES[column]]
        self.bands_prices = data["bandsManagerUpgradeData"]["upgradeAmounts"]
        self.turn = data["currencyTurnPrices"].get(CURRENCIES[column])
        self.menu = {k: menu["tables"][MENU_TABLE[k] + "_UpgradeData" + MENU_SUFFIX[column]] for k in MONEY_TAB}
        self.tick = common["MONEY_FLOW_DURATION"]
        self.balance = float(common[START_KEYS[column]])
        self.t = 0.0
        self.bands = 1
        # The first press machine is open from the start (its unlock is free), and so is the first
        # lane of every open press machine.
        self.press_level = [0] + [-1] * (PRESS_MACHINES - 1)
        self.print_level = [[0] + [-1] * (LANES - 1)] + [[-1] * LANES for _ in range(PRESS_MACHINES - 1)]
        self.menu_level = {k: 0 for k in MONEY_TAB}
        self.log = []  # (time, what, income per second after it)

    def menu_value(self, kind):
        return self.menu[kind]["EarnUpgradeValues"][self.menu_level[kind]]

    def spawn_value(self):
        # The sheet is worth nothing until the first quality-paper level sets it.
        return self.menu_value("QualityPaper") if self.menu_level["QualityPaper"] > 0 else 0.0

    def income(self):
        total = self.bands * self.spawn_value() / self.tick
        arm = self.menu_value("ArmTweak")
        oil = int(self.menu_value("BetterMachineOil"))
        for m, level in enumerate(self.press_level):
            if level < 0:
                continue
            f = self.machines[m]["PressFrequency"][level] - oil
            f = 1 if f < 2 else f
            per_press = 0.0
            for lane in range(self.bands):
                n = self.print_level[m][lane]
                if n >= 0:
                    v = self.machines[m]["PrintMachineDatas"][lane]["PrintValues"][n]
                    per_press += v + round(arm * v / 100)  # half to even, as the game rounds
            total += per_press / (f * self.tick)
        return total

    def print_price(self, cost):
        cut = cost - round(self.menu_value("SustainableMachines") * cost / 100)
        return 1.0 if cut <= 0 else cut

    def offers(self):
        out = []
        if self.bands < GOLD_LANE:
            out.append((self.bands_prices[self.bands - 1], "band %d" % self.bands, ("band",)))
        for m in range(PRESS_MACHINES):
            table = self.machines[m]["LevelUpgradeAmounts"]
            level = self.press_level[m]
            if level < 0:
                if self.press_level[m - 1] >= 0:
                    out.append((table[0], "press %d unlock" % m, ("press", m)))
                continue
            if level + 1 < len(table):
                out.append((table[level + 1], "press %d level %d" % (m, level + 1), ("press", m)))
            for lane in range(min(self.bands, GOLD_LANE)):
                n = self.print_level[m][lane] + 1
                costs = self.machines[m]["PrintMachineDatas"][lane]["UpgradeCosts"]
                if n == 0 and self.print_level[m][lane - 1] < 0:
                    continue  # the lane before must be open first
                if n < len(costs):
                    what = "print %d.%d %s" % (m, lane, "unlock" if n == 0 else "level %d" % n)
                    out.append((self.print_price(costs[n]), what, ("print", m, lane)))
        for kind in MONEY_TAB:
            prices = self.menu[kind]["BuyButtonUpgradePriceValues"]
            n = self.menu_level[kind] + 1
            if n < len(prices):
                out.append((prices[n], "%s level %d" % (kind, n), ("menu", kind)))
        if self.turn is not None:
            out.append((self.turn, "turn", ("turn",)))
        return out

    def buy(self, action):
        if action[0] == "band":
            self.bands += 1
        elif action[0] == "press":
            m = action[1]
            if self.press_level[m] < 0:
                self.print_level[m][0] = 0
            self.press_level[m] += 1
        elif action[0] == "print":
            self.print_level[action[1]][action[2]] += 1
        elif action[0] == "menu":
            self.menu_level[action[1]] += 1

    def play(self):
        end = SIMULATED_HOURS * 3600
        while True:
            offers = self.offers()
            if not offers:
                return
            cost, what, action = min(offers, key=lambda o: o[0])
            rate = self.income()
            if cost > self.balance:
                if rate <= 0:
                    raise SystemExit("the player is stuck before " + what)
                wait = (cost - self.balance) / rate
                if self.t + wait > end:
                    return
                self.t += wait
                self.balance = cost
            self.balance -= cost
            self.buy(action)
            self.log.append((self.t, what, self.income()))
            if action[0] == "turn":
                return

    def richest_sheet(self):
        """The most a currency sheet of the richest lane reaches: its spawn value and one print of
        every press machine above it."""
        lane = self.bands - 1
        arm = self.menu_value("ArmTweak")
        total = self.spawn_value()
        for m in range(PRESS_MACHINES):
            n = self.print_level[m][lane]
            if n >= 0:
                v = self.machines[m]["PrintMachineDatas"][lane]["PrintValues"][n]
                total += v + round(arm * v / 100)
        return total


def clock(seconds):
    return "%d:%02d" % (seconds // 60, seconds % 60)


def write(path, data):
    # One table per line keeps the file readable and its diffs small.
    lines = ["{", '  "bandsManagerUpgradeData": %s,' % json.dumps(data["bandsManagerUpgradeData"]),
             '  "currencyTurnPrices": %s,' % json.dumps(data["currencyTurnPrices"]),
             '  "pressMachineDatas": {']
    for ci, currency in enumerate(CURRENCIES):
        lines.append('    "%s": [' % currency)
        machines = data["pressMachineDatas"][currency]
        for mi, m in enumerate(machines):
            lines.append("      {")
            lines.append('        "PressFrequency": %s,' % json.dumps(m["PressFrequency"]))
            lines.append('        "LevelUpgradeAmounts": %s,' % json.dumps(m["LevelUpgradeAmounts"]))
            lines.append('        "PrintMachineDatas": [')
            for li, p in enumerate(m["PrintMachineDatas"]):
                lines.append('          {"PrintValues": %s,' % json.dumps(p["PrintValues"]))
                lines.append('           "UpgradeCosts": %s}%s' % (json.dumps(p["UpgradeCosts"]),
                                                                 "," if li + 1 < LANES else ""))
            lines.append("        ]")
            lines.append("      }" + ("," if mi + 1 < len(machines) else ""))
        lines.append("    ]" + ("," if ci + 1 < len(CURRENCIES) else ""))
    lines += ["  },", '  "machinesRewardedBehaviourData": {']
    for ci, currency in enumerate(CURRENCIES):
        rows = data["machinesRewardedBehaviourData"][currency]
        lines.append('    "%s": [' % currency)
        for ri, r in enumerate(rows):
            lines.append("      %s%s" % (json.dumps(r), "," if ri + 1 < len(rows) else ""))
        lines.append("    ]" + ("," if ci + 1 < len(CURRENCIES) else ""))
    lines += ["  },", '  "sheetTiers": {']
    for ki, kind in enumerate(SHEET_KINDS):
        rows = data["sheetTiers"][kind]
        lines.append('    "%s": [' % kind)
        for ri, r in enumerate(rows):
            lines.append("      %s%s" % (json.dumps(r), "," if ri + 1 < len(rows) else ""))
        lines.append("    ]" + ("," if ki + 1 < len(SHEET_KINDS) else ""))
    lines += ["  }", "}", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def check(data, common, menu):
    for currency, machines in data["pressMachineDatas"].items():
        assert len(machines) == PRESS_MACHINES, currency
        unlocks = [t["LevelUpgradeAmounts"][0] for t in machines]
        assert all(a < b for a, b in zip(unlocks, unlocks[1:])), currency + ": press unlock prices must rise"
        for m, t in enumerate(machines):
            assert len(t["PressFrequency"]) == len(t["LevelUpgradeAmounts"]), currency
            assert all(a > b for a, b in zip(t["PressFrequency"], t["PressFrequency"][1:])), currency
            amounts = t["LevelUpgradeAmounts"][1:]
            assert min(amounts) >= 1, currency
            assert all(a < b for a, b in zip(amounts, amounts[1:])), "%s press %d: prices must rise" % (currency, m)
            for lane, p in enumerate(t["PrintMachineDatas"]):
                v, c = p["PrintValues"], p["UpgradeCosts"][1:]
                name = "%s print %d.%d" % (currency, m, lane)
                assert len(p["PrintValues"]) == len(p["UpgradeCosts"]), name
                assert min(c) >= 1, name + ": a price below 1"
                assert all(a < b for a, b in zip(v, v[1:])), name + ": a level that changes nothing"
                assert all(a < b for a, b in zip(c, c[1:])), name + ": prices must rise"
                for a, b in zip(c, c[1:]):
                    assert 1.05 <= b / a <= 1.16, "%s: growth %.3f" % (name, b / a)
                # Floats hold 7 digits; a table that outgrew them would print the same value twice.
                assert max(v + c) < 1e30, name + ": outside float range"
    for suffix in MENU_SUFFIX:
        oil = int(max(menu["tables"]["betterMachineOil_UpgradeData" + suffix]["EarnUpgradeValues"]))
        assert oil < PRESS_FREQUENCY[-1], "machine oil %d leaves the last press levels with nothing to sell" % oil
    bands = data["bandsManagerUpgradeData"]
    assert all(a < b for a, b in zip(bands["upgradeAmounts"], bands["upgradeAmounts"][1:]))
    # Longer sheets fit fewer to a band; the band must still reach the last press machine.
    money_height = common["sizes"]["Money"]["_height"]
    for currency in CURRENCIES:
        h = common["sizes"][currency]["_height"]
        fit = int(BAND_SHEETS / (h / money_height))
        assert fit * h >= LAST_PRESS_Z, "%s: %d sheets of %.2f fall short of the last press" % (currency, fit, h)
    for kind, rows in data["sheetTiers"].items():
        amounts = [r["_amount"] for r in rows]
        assert 4 <= len(rows) <= 6 and all(a < b for a, b in zip(amounts, amounts[1:])), kind


def read_json(root, *parts):
    with open(os.path.join(root, *parts), encoding="utf-8") as f:
        return json.load(f)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "data", "economy", "Machines.json")
    currencies = read_json(root, "data", "economy", "Currencies.json")
    common = dict(currencies["commonData"], sizes=currencies["currencySizes"])
    menu = read_json(root, "data", "economy", "MenuUpgrades.json")
    data = build()

    richest = {}
    turns = []
    for column, currency in enumerate(CURRENCIES):
        player = Player(data, menu, common, column)
        player.play()
        log = player.log
        gaps = [b[0] - a[0] for a, b in zip(log, log[1:])]
        early = max(gaps[:20])
        end = log[-1][0]
        turned = log[-1][1] == "turn"
        print("%s: start %g, first purchase at %.0f s, 10th at %.0f s, longest gap of the first 20 %.0f s, "
              "%s at %s after %d purchases"
              % (currency, common[START_KEYS[column]], log[0][0], log[9][0], early,
                 "turn" if turned else "stop", clock(end), len(log)))
        milestones = [(w, what, rate) for w, what, rate in log
                      if what.startswith("band") or what.endswith("unlock") and what.startswith("press")
                      or what == "turn"]
        for w, what, rate in milestones:
            print("  %8s  %-16s income %10s/s" % (clock(w), what, "%.3g" % rate))
        per_window = []
        for lo, hi in ((0, 300), (300, 900), (900, 1800), (1800, 3600), (3600, 7200), (7200, 21600)):
            n = sum(1 for w, _, _ in log if lo <= w < hi)
            if n:
                per_window.append("%s-%s: one every %.0f s" % (clock(lo), clock(hi), (min(hi, end) - lo) / n))
        print("  purchases " + ", ".join(per_window))
        if column == 0:
            print("  first purchases: " + ", ".join("%s %s" % (clock(w), what) for w, what, _ in log[:20]))
        assert log[0][0] < 5 and early <= 30, currency + ": the opening is too slow"
        if column + 1 < len(CURRENCIES):
            assert turned, currency + ": the turn is never reached"
            turns.append(end)
        else:
            assert all(lvl >= 0 for lvl in player.press_level), currency + ": the floor never fills"
        richest[currency] = player.richest_sheet()
        if column == 0:
            assert 30 * 60 <= end <= 60 * 60, "Money: the turn comes at %s" % clock(end)
        # The gold lane (not simulated) holds one gold print machine per press machine.
        richest["Gold"] = max(richest.get("Gold", 0), sum(
            data["pressMachineDatas"][currency][m]["PrintMachineDatas"][GOLD_LANE]["PrintValues"][-1]
            for m in range(PRESS_MACHINES)))
    if "--no-pacing" not in sys.argv[1:]:
        assert all(a < b for a, b in zip(turns, turns[1:])), "each later currency must run longer"
    data["sheetTiers"] = {kind: tiers(kind, richest[kind]) for kind in SHEET_KINDS}
    for kind in SHEET_KINDS:
        print("%s sheets reach %.3g; tiers %s" % (kind, richest[kind],
                                                  ", ".join("%g" % r["_amount"] for r in data["sheetTiers"][kind])))
    check(data, common, menu)
    if "--dry-run" not in sys.argv[1:]:
        write(path, data)
        print("wrote %s" % os.path.relpath(path, root))


if __name__ == "__main__":
    main()

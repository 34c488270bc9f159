#!/usr/bin/env python3
"""Writes data/economy/Machines.json, the unlock and upgrade tables of the production line.

Per production currency (Money, Crypto, the third and the fourth currency) every press machine
has a table of presses (ticks per press and level prices, entry 0 being the unlock price) and one
table per lane for its print machine (print value per level and prices, entry 0 being the unlock
price). The bands' unlock prices are shared by every currency. The thresholds of the rewarded
buttons come last. The game reads only the JSON; edit the parameters here and run again:

    python3 tools/generate_machine_tables.py

The script also plays a greedy player who always buys the cheapest thing on offer and prints
when each purchase happens, so a change to the pacing is seen before it reaches the game.
"""

import json
import math
import os

CURRENCIES = ["Money", "Crypto", "ThirdCurrency", "FourthCurrency"]
# Start balances are 200, 10, 50 and 80: prices and values of a later currency are those of Money
# scaled alike, so each turn starts at about the same pace (Crypto a little slower: its prices stay
# at 1 or more, the least a price can be); later currencies run longer and gain levels.
CURRENCY_SCALE = [1.0, 0.1, 0.25, 0.4]
START_BALANCE = [200.0, 10.0, 50.0, 80.0]
EXTRA_PRINT_LEVELS = [0, 5, 10, 15]

LANES = 5  # lane 4 is the gold lane
GOLD_LANE = 4
PRESS_MACHINES = 4
TICK = 0.4  # seconds per production tick

# Each press machine is a step up the ladder: everything on it costs and prints this much more
# than on the one before; each lane further out likewise by LANE_STEP.
MACHINE_STEP = 25.0
LANE_STEP = 3.0

# Press machine: ticks per press by level (the menu's machine oil takes whole ticks off), the price
# of the first level relative to the machine's unlock price and its growth.
PRESS_FREQUENCY = [8, 7, 6, 5, 4, 3]
PRESS_UNLOCK = [0, 2500, 62500, 1562500]  # the first press machine stands open from the start
PRESS_FIRST_LEVEL = 80.0  # Money price of press machine 0's first level, scaled like the rest
PRESS_GROWTH = 1.15

# Print machine: unlock price, value at level 0, value growth per level, first level price,
# price growth, number of levels (level 0 included).
PRINT_UNLOCK = 10.0
PRINT_VALUE = 4.0
PRINT_VALUE_GROWTH = 1.09
PRINT_FIRST_LEVEL = 15.0
PRINT_GROWTH = 1.12
PRINT_LEVELS = 30
GOLD_VALUE = 1.0  # gold bars printed per press on the gold lane, before levels

# Unlock price of band i; band 0 works from the start and the last band, the gold lane, is priced on
# its own button.
BAND_UNLOCK = [0, 120, 1500, 20000]

# Rewarded buttons: a free print unlock or level is offered when its price is within these
# seconds of income; further lanes and machines wait a little longer.
PRINT_EARNING_SECONDS = 20.0
PRESS_UPGRADE_EARNING_SECONDS = 120.0
FIRST_OPEN_WAIT = 180.0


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


def press_table(machine, column):
    s = CURRENCY_SCALE[column] * MACHINE_STEP ** machine
    unlock = price(PRESS_UNLOCK[machine] * CURRENCY_SCALE[column]) if machine else 0.0
    levels = [price(PRESS_FIRST_LEVEL * s * PRESS_GROWTH ** (n - 1)) for n in range(1, len(PRESS_FREQUENCY))]
    return {"PressFrequency": PRESS_FREQUENCY, "LevelUpgradeAmounts": [unlock] + rising(levels)}


def print_table(machine, lane, column):
    levels = PRINT_LEVELS + EXTRA_PRINT_LEVELS[column]
    s = CURRENCY_SCALE[column] * MACHINE_STEP ** machine * LANE_STEP ** min(lane, GOLD_LANE - 1)
    if lane == GOLD_LANE:
        # Gold is the same in every currency; its print machine is priced like the third lane's.
        values = [significant(GOLD_VALUE * (1 + machine) * PRINT_VALUE_GROWTH ** n) for n in range(levels)]
    else:
        values = [significant(PRINT_VALUE * s * PRINT_VALUE_GROWTH ** n) for n in range(levels)]
    costs = [price(PRINT_UNLOCK * s)] + rising(
        [price(PRINT_FIRST_LEVEL * s * PRINT_GROWTH ** (n - 1)) for n in range(1, levels)])
    return {"PrintValues": [number(v) for v in rising(values)], "UpgradeCosts": [number(c) for c in costs]}


def build():
    press = {}
    rewarded = {}
    for column, currency in enumerate(CURRENCIES):
        machines = []
        for m in range(PRESS_MACHINES):
            t = press_table(m, column)
            t["LevelUpgradeAmounts"] = [number(x) for x in t["LevelUpgradeAmounts"]]
            t["PrintMachineDatas"] = [print_table(m, lane, column) for lane in range(LANES)]
            machines.append(t)
        press[currency] = machines
        rewarded[currency] = [{
            "_printMachineRewardedBehaviourData": [
                {"_earningSeconds": PRINT_EARNING_SECONDS + 5 * m + 2 * lane} for lane in range(LANES)],
            "_pressMachineUpgradeEarningSeconds": PRESS_UPGRADE_EARNING_SECONDS + 30 * m,
            "_firstOpenWaitDuration": FIRST_OPEN_WAIT + 60 * m,
        } for m in range(PRESS_MACHINES)]
    return {
        "bandsManagerUpgradeData": {"upgradeAmounts": BAND_UNLOCK},
        "pressMachineDatas": press,
        "machinesRewardedBehaviourData": rewarded,
    }


def simulate(data, column, purchases):
    """A player who buys the cheapest offer as soon as it is affordable; returns (time, what)."""
    machines = data["pressMachineDatas"][CURRENCIES[column]]
    bands = 1
    press_level = [-1] * PRESS_MACHINES  # -1: locked
    print_level = [[-1] * LANES for _ in range(PRESS_MACHINES)]
    balance, t, log = START_BALANCE[column], 0.0, []
    band_prices = [b * CURRENCY_SCALE[column] for b in data["bandsManagerUpgradeData"]["upgradeAmounts"]]

    def income():
        total = 0.0
        for m in range(PRESS_MACHINES):
            if press_level[m] < 0:
                continue
            per_press = sum(machines[m]["PrintMachineDatas"][lane]["PrintValues"][print_level[m][lane]]
                            for lane in range(min(bands, GOLD_LANE)) if print_level[m][lane] >= 0)
            total += per_press / (machines[m]["PressFrequency"][press_level[m]] * TICK)
        return total

    while len(log) < purchases:
        offers = []
        if bands < GOLD_LANE:
            offers.append((band_prices[bands], "band %d" % bands, ("band",)))
        for m in range(PRESS_MACHINES):
            table = machines[m]["LevelUpgradeAmounts"]
            if press_level[m] < 0:
                if m == 0 or press_level[m - 1] >= 0:
                    offers.append((table[0], "press %d unlock" % m, ("press", m)))
                continue
            if press_level[m] + 1 < len(table):
                offers.append((table[press_level[m] + 1], "press %d level %d" % (m, press_level[m] + 1), ("press", m)))
            for lane in range(min(bands, GOLD_LANE)):
                costs = machines[m]["PrintMachineDatas"][lane]["UpgradeCosts"]
                n = print_level[m][lane] + 1
                if n < len(costs):
                    offers.append((costs[n], "print %d.%d %s" % (m, lane, "unlock" if n == 0 else "level %d" % n),
                                   ("print", m, lane)))
        cost, what, action = min(offers, key=lambda o: o[0])
        rate = income()
        if cost > balance:
            if rate <= 0:
                raise SystemExit("the player is stuck before " + what)
            t += (cost - balance) / rate
            balance = cost
        balance -= cost
        if action[0] == "band":
            bands += 1
        elif action[0] == "press":
            press_level[action[1]] += 1
        else:
            print_level[action[1]][action[2]] += 1
        log.append((t, what))
    return log


def write(path, data):
    # One table per line keeps the file readable and its diffs small.
    lines = ["{", '  "bandsManagerUpgradeData": %s,' % json.dumps(data["bandsManagerUpgradeData"]),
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
    lines += ["  }", "}", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def check(data):
    for currency, machines in data["pressMachineDatas"].items():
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


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "data", "economy", "Machines.json")
    data = build()
    check(data)
    for column, currency in enumerate(CURRENCIES):
        log = simulate(data, column, 40)
        gaps = [b[0] - a[0] for a, b in zip(log, log[1:])]
        print("%s: first purchase at %.0f s, 10th at %.0f s, 40th at %.0f s, longest early gap %.0f s"
              % (currency, log[0][0], log[9][0], log[-1][0], max(gaps[:20])))
        assert log[1][0] < 5 and max(gaps[:20]) <= 30, currency + ": the opening is too slow"
        if column == 0:
            for when, what in log:
                print("  %6.0f s  %s" % (when, what))
    write(path, data)
    print("wrote %s" % os.path.relpath(path, root))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes data/economy/MenuUpgrades.json, the tables of the menu upgrades.

Each upgrade is described by a few design parameters: how its value moves from level to level,
how many levels it has, the price of its first level and how fast prices grow. From these the
script writes four tables per upgrade, one per production currency (Money, Crypto, the third and
the fourth currency). The game reads only the JSON; edit the parameters here and run again:

    python3 tools/generate_menu_upgrades.py
"""

import json
import math
import os

# Money-tab upgrades are paid in the active currency. Every currency climbs the same price ladder
# as the machines (tools/generate_machine_tables.py: the band prices are one table for all
# currencies), so their prices are alike too. Each later currency runs for longer, so the
# money-tab upgrades gain two levels per currency; machine oil keeps its levels (below).
CURRENCY_PRICE_SCALE = [1.0, 1.0, 1.0, 1.0]
MONEY_TAB_EXTRA_LEVELS = [0, 2, 4, 6]
# Machine oil takes whole ticks off every press, and a press never comes more often than every
# tick: with more oil than the press tables have ticks to spare, the last press levels would sell
# nothing.
FIXED_LEVELS = {"BetterMachineOil"}
# Gold-tab upgrades are always paid in gold; a later turn asks a little more for the same levels.
GOLD_PRICE_SCALE = [1.0, 1.5, 2.0, 2.5]

# value: (start, step, kind) -- "add" adds step each level; "mul" multiplies by step and rounds
# to whole numbers, never standing still. levels: entries of the money table (level 0 included);
# every level must raise the value, so a table never sells a level that changes nothing.
# price: first price, growth per level (between 7 % and 15 %). Gold prices are whole bars.
UPGRADES = [
    # name, table base, money tab, value, levels, first price, growth
    ("OfflineEarning", "offlineEarning", True, (600, 120, "add"), 16, 150, 1.12),  # seconds of income
    ("QualityPaper", "qualityPaper", True, (1, 1.15, "mul"), 20, 40, 1.14),  # value of a sheet
    ("SustainableMachines", "sustainableMachines", True, (0, 3, "add"), 14, 200, 1.13),  # percent off
    ("ArmTweak", "armTweak", True, (0, 5, "add"), 21, 120, 1.12),  # percent more print value
    ("BetterMachineOil", "betterMachineOil", True, (0, 1, "add"), 4, 300, 1.15),  # ticks off a press
    ("SmartBoxes", "smartBoxes", False, (2.0, -0.1, "add"), 13, 20, 1.10),  # seconds per unit
    ("ExtraWorker", "extraWorker", False, (1, 1, "add"), 8, 40, 1.15),  # workers
    ("JackedWorkers", "jackedWorkers", False, (1, 1, "add"), 8, 30, 1.14),  # units per trip
    ("BuildTutorial", "buildTutorial", False, (1.0, -0.07, "add"), 11, 25, 1.10),  # seconds per unit
    ("NewShoes", "newShoes", False, (3.0, 0.25, "add"), 13, 20, 1.08),  # walking speed
    ("LivingTownWorkerSpeed", "_livingTownWorkerSpeed", False, (0, 5, "add"), 11, 30, 1.12),  # percent
    ("LivingTownWorkerCount", "_livingTownWorkerCount", False, (2, 1, "add"), 9, 40, 1.15),  # agents
    ("LivingTownIncomeMultiplier", "_livingTownIncomeMultiplier", False, (0, 10, "add"), 11, 35, 1.13),
    ("LivingTownCheaperMaterials", "_livingTownCheaperMaterials", False, (0, 4, "add"), 11, 30, 1.11),
]


def significant(x, digits=3):
    """Rounds to a few significant digits, as a designer would write a price."""
    if x <= 0:
        return 0.0
    exponent = math.floor(math.log10(x))
    factor = 10 ** (digits - 1 - exponent)
    return round(x * factor) / factor


def values(start, step, kind, levels):
    out = [float(start)]
    for _ in range(levels - 1):
        if kind == "add":
            nxt = round(out[-1] + step, 2)
        else:
            nxt = float(max(round(out[-1] * step), out[-1] + 1))
        out.append(nxt)
    return [int(v) if float(v).is_integer() else v for v in out]


def prices(first, growth, levels, scale, whole):
    out = [0.0]
    for level in range(1, levels):
        price = max(1.0, significant(first * scale * growth ** (level - 1)))
        # Whole amounts from 10 up; small currencies (Crypto starts at 10) keep tenths below that.
        if whole or price >= 10:
            price = float(round(price))
        # Rounding must never make a level cheaper than, or as cheap as, the one before.
        if level > 1 and price <= out[-1]:
            price = out[-1] + max(1.0, significant(out[-1] * (growth - 1), 2))
            if whole or price >= 10:
                price = float(round(price))
        out.append(price)
    return [int(p) if float(p).is_integer() else p for p in out]


def table_names(base, living_town):
    second = "_SecondCurrency" if living_town else "_Crypto"
    return [base + "_UpgradeData" + suffix for suffix in ("", second, "_ThirdCurrency", "_FourthCurrency")]


def build():
    tables = {}
    for name, base, money_tab, (start, step, kind), levels, first, growth in UPGRADES:
        for column, table in enumerate(table_names(base, name.startswith("LivingTown"))):
            n = levels + (MONEY_TAB_EXTRA_LEVELS[column] if money_tab and name not in FIXED_LEVELS else 0)
            scale = CURRENCY_PRICE_SCALE[column] if money_tab else GOLD_PRICE_SCALE[column]
            tables[table] = {
                "EarnUpgradeValues": values(start, step, kind, n),
                "BuyButtonUpgradePriceValues": prices(first, growth, n, scale, whole=not money_tab),
            }
    return tables


def write(path, tables):
    # One table per line pair keeps the file readable and its diffs small.
    lines = ["{", '  "tables": {']
    items = list(tables.items())
    for i, (name, table) in enumerate(items):
        lines.append('    "%s": {' % name)
        lines.append('      "EarnUpgradeValues": %s,' % json.dumps(table["EarnUpgradeValues"]))
        lines.append('      "BuyButtonUpgradePriceValues": %s' % json.dumps(table["BuyButtonUpgradePriceValues"]))
        lines.append("    }" + ("," if i + 1 < len(items) else ""))
    lines += ["  }", "}", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "data", "economy", "MenuUpgrades.json")
    tables = build()
    assert len(tables) == 56
    for name, t in tables.items():
        v, p = t["EarnUpgradeValues"], t["BuyButtonUpgradePriceValues"]
        assert len(v) == len(p) and len(v) >= 2, name
        assert all(a != b for a, b in zip(v, v[1:])), name + ": a level that changes nothing"
        assert all(a < b for a, b in zip(p[1:], p[2:])), name + ": prices must rise"
    write(path, tables)
    print("wrote %d tables to %s" % (len(tables), os.path.relpath(path, root)))


if __name__ == "__main__":
    main()

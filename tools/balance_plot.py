#!/usr/bin/env python3
"""Draws the bot's timeline as an SVG: the active currency's balance, its income per second and
the purchases so far, over game time, with the currency turns marked.

Usage: balance_plot.py <bot output (JSON lines)> <output.svg or .png>
The bot's `minute` lines carry the balances, the rates and the purchase count; `turn` lines mark
the currency changes. Other lines (and the log lines the game writes) are skipped."""

import json
import sys

import matplotlib

# SVG for the document; a .png target (to look at a run quickly) takes the raster back end.
matplotlib.use("agg" if len(sys.argv) > 2 and sys.argv[2].endswith(".png") else "svg")
import matplotlib.pyplot as plt  # noqa: E402  (the back end is chosen first)

COLOURS = {"Money": "#2e7d32", "Crypto": "#f9a825", "ThirdCurrency": "#1565c0",
           "FourthCurrency": "#6a1b9a", "Gold": "#ef6c00"}


def read(path):
    minutes, turns = [], []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.startswith("{"):
                continue
            try:
                event = json.loads(line)
            except json.JSONDecodeError:
                continue
            if event.get("event") == "minute":
                minutes.append(event)
            elif event.get("event") == "turn":
                turns.append(event)
    return minutes, turns


def main():
    source, target = sys.argv[1], sys.argv[2]
    minutes, turns = read(source)
    if not minutes:
        sys.exit(f"balance_plot: no minute lines in {source}")
    hours = [m["time"] / 3600 for m in minutes]
    plt.rcParams["svg.hashsalt"] = "presswork"  # the same run draws the same file
    figure, (balance, income, purchases) = plt.subplots(3, 1, figsize=(9, 8), sharex=True)

    # One line per currency, drawn only while that currency is the active one.
    for currency, colour in COLOURS.items():
        def active(value):
            return [v if m["activeCurrency"] == currency else float("nan") for m, v in zip(minutes, value)]
        balances = active([m["balances"].get(currency, 0) for m in minutes])
        rates = active([m["perSecond"].get(currency, 0) for m in minutes])
        if all(v != v for v in balances):
            continue
        balance.plot(hours, balances, color=colour, label=currency)
        income.plot(hours, rates, color=colour, label=currency)
    gold = [m["perSecond"].get("Gold", 0) for m in minutes]
    if any(gold):
        income.plot(hours, gold, color=COLOURS["Gold"], linestyle="--", label="Gold (town)")
    purchases.plot(hours, [m["purchases"] for m in minutes], color="#37474f")

    for axis in (balance, income, purchases):
        for turn in turns:
            axis.axvline(turn["time"] / 3600, color="#9e9e9e", linewidth=0.8, linestyle=":")
        axis.grid(True, linewidth=0.3)
    balance.set_yscale("log")
    income.set_yscale("log")
    balance.set_ylabel("balance (active currency)")
    income.set_ylabel("income per second")
    purchases.set_ylabel("purchases so far")
    purchases.set_xlabel("game time (hours); dotted lines: currency turns")
    balance.legend(loc="upper left", fontsize="small")
    income.legend(loc="upper left", fontsize="small")
    balance.set_title("The bot's game (seed 1)")
    figure.tight_layout()
    figure.savefig(target, metadata={"Date": None})


if __name__ == "__main__":
    main()

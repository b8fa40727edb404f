#!/usr/bin/env python3
"""Draws the balance report's plots from series.csv and milestones.csv: progression.png and progression.svg."""
import csv
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# One fixed colour per curve, so a reader (and the report's test) can tell them apart.
COLOURS = {
    "money": "#1f77b4",
    "earned_per_s": "#d62728",
    "dps": "#ff7f0e",
    "cars_owned": "#2ca02c",
    "car_levels": "#9467bd",
    "upgrades": "#8c564b",
    "levels_open": "#e377c2",
    "gems": "#17becf",
}


def read_csv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def column(rows, name):
    """The column as floats; an empty cell (no play since the row before) is a gap in the curve."""
    return [float(r[name]) if r[name] != "" else float("nan") for r in rows]


def main(folder):
    folder = Path(folder)
    rows = read_csv(folder / "series.csv")
    milestones = read_csv(folder / "milestones.csv")
    if len(rows) < 2:
        sys.exit(f"plot: {folder / 'series.csv'} has fewer than two rows")
    days = column(rows, "day")
    openings = [(float(m["day"]), m["milestone"]) for m in milestones if m["milestone"].endswith(" open")]

    fig, axes = plt.subplots(2, 2, figsize=(12, 8), sharex=True)
    (money, earnings), (cars, shop) = axes
    money.plot(days, [max(v, 1.0) for v in column(rows, "money")], color=COLOURS["money"], lw=1.8, label="money")
    money.set_yscale("log")
    money.set_title("Money")
    earnings.plot(days, column(rows, "earned_per_s"), color=COLOURS["earned_per_s"], lw=1.8,
                  label="earned per second of play", marker=".", ms=3)
    earnings.plot(days, column(rows, "dps"), color=COLOURS["dps"], lw=1.8, drawstyle="steps-post", label='earnings figure shown ("/sec")')
    earnings.set_title("Earnings")
    cars.plot(days, column(rows, "cars_owned"), color=COLOURS["cars_owned"], lw=1.8, drawstyle="steps-post", label="cars owned")
    cars.plot(days, column(rows, "levels_open"), color=COLOURS["levels_open"], lw=1.8, drawstyle="steps-post", label="city levels open")
    cars.set_title("Cars and city levels")
    shop.plot(days, column(rows, "car_levels"), color=COLOURS["car_levels"], lw=1.8, drawstyle="steps-post", label="car levels (sum)")
    shop.plot(days, column(rows, "upgrades"), color=COLOURS["upgrades"], lw=1.8, drawstyle="steps-post", label="upgrade levels (sum)")
    # The gems from the pickups run to thousands, so they get a scale of their own on the right.
    gems = shop.twinx()
    gems.plot(days, column(rows, "gems"), color=COLOURS["gems"], lw=1.8, drawstyle="steps-post", label="gems (right)")
    gems.set_ylabel("gems")
    gems.legend(loc="lower right", fontsize=8)
    shop.set_title("Levels bought and gems")
    for ax in axes.flat:
        for day, what in openings:
            ax.axvline(day, color="#999999", lw=0.8, ls="--")
        ax.grid(True, alpha=0.3)
        ax.legend(loc="upper left", fontsize=8)
    for ax in axes[1]:
        ax.set_xlabel("game days")
    fig.suptitle("Ridecity balance: the scripted player's progression (dashed: a city level opens)")
    fig.tight_layout()
    for suffix in ("png", "svg"):
        fig.savefig(folder / f"progression.{suffix}", dpi=100)
    print(f"plot: {folder / 'progression.png'} and {folder / 'progression.svg'}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: plot.py REPORT_FOLDER")
    main(sys.argv[1])

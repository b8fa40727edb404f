#!/usr/bin/env python3
"""The balance report on a short game: numbers it cannot use are refused; one seed gives identical CSVs, another seed other ones; the money
ledger balances, with and without the videos watched; the plots are real images with every curve drawn across the axes.

usage: balance_check.py RIDECITY_BALANCE PLOT_PY"""
import csv
import json
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

import matplotlib.image

# Two sessions of eight minutes in four hours: long enough to buy cars in every city level and come back once.
SHORT_GAME = ["--hours", "4", "--sessions-per-day", "12", "--session-minutes", "8", "--no-progress"]
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        print("FAIL:", message)


def play(binary, folder, seed, extra=()):
    subprocess.run([binary, "--out", str(folder), "--seed", str(seed)] + SHORT_GAME + list(extra), check=True,
                   stdout=subprocess.DEVNULL)


def rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def check_repeatable(binary, root):
    for name, seed in (("a", 9), ("b", 9), ("c", 10)):
        play(binary, root / name, seed)
    for csv_name in ("series.csv", "milestones.csv"):
        a, b, c = ((root / n / csv_name).read_bytes() for n in "abc")
        check(a == b, f"{csv_name} differs between two runs with seed 9")
        if csv_name == "series.csv":
            check(a != c, "series.csv is the same for seeds 9 and 10: the run ignores its seed")


def check_ledger(folder):
    summary = json.loads((folder / "summary.json").read_text())
    ledger = summary["ledger"]
    series = rows(folder / "series.csv")
    computed = ledger["start_money"] + ledger["payouts"] + ledger["rewards"] - ledger["purchases"]
    check(computed == ledger["end_money"], f"start + payouts + rewards - purchases = {computed}, "
                                           f"end money {ledger['end_money']}")
    check(ledger["holds"], "the report says its ledger does not balance")
    check(int(series[-1]["money"]) == ledger["end_money"], "the last row's money is not the ledger's end money")
    check(int(series[0]["money"]) == ledger["start_money"], "the first row's money is not the ledger's start money")
    check(ledger["payouts"] > 0 and ledger["car_purchases"] > 5, f"too little happened: {ledger}")
    check(summary["end"]["levels_open"] >= 2, "the center never opened in the short game")
    rewards = summary["rewards"]
    check(rewards["bonus_money_taken"] > 0 and rewards["bonus_gems_taken"] > 0,
          f"no bonus pickup was collected: {rewards}")
    return summary


def check_ads(binary, root):
    """With the videos watched, their money is in the ledger, which still balances."""
    play(binary, root / "ads", 9, ["--watch-ads"])
    summary = check_ledger(root / "ads")
    rewards = summary["rewards"]
    check(rewards["ads_paid"] > 0 and rewards["ad_money"] > 0, f"no video paid: {rewards}")
    check(rewards["ad_money"] <= summary["ledger"]["rewards"], "the videos paid more than all the rewards")


def check_png(folder, colours, row_count):
    image = matplotlib.image.imread(folder / "progression.png")
    height, width = image.shape[:2]
    check(width >= 800 and height >= 500, f"progression.png is only {width} x {height}")
    for name, hex_colour in colours.items():
        rgb = [int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5)]
        close = (abs(image[:, :, 0] - rgb[0]) < 0.06) & (abs(image[:, :, 1] - rgb[1]) < 0.06) & \
                (abs(image[:, :, 2] - rgb[2]) < 0.06)
        ys, xs = close.nonzero()
        check(len(xs) > 150, f"the {name} curve has only {len(xs)} pixels of its colour")
        if len(xs):
            # Across much of one of the four axes (the earnings of play have gaps for the time away), not just
            # its swatch in the legend.
            check(xs.max() - xs.min() > 0.2 * width, f"the {name} curve spans only {xs.max() - xs.min()} pixels")
    for name in ("money", "car_levels"):
        rgb = [int(colours[name][i:i + 2], 16) / 255.0 for i in (1, 3, 5)]
        close = (abs(image[:, :, 0] - rgb[0]) < 0.06) & (abs(image[:, :, 1] - rgb[1]) < 0.06) & \
                (abs(image[:, :, 2] - rgb[2]) < 0.06)
        check(len(set(close.nonzero()[0])) > 40, f"the {name} curve is flat: it rises over too few pixel rows")


def check_svg(folder, colours, row_count):
    tree = ET.parse(folder / "progression.svg")
    paths = [p for p in tree.iter() if p.tag.endswith("path")]
    for name, hex_colour in colours.items():
        drawn = [p for p in paths if f"stroke: {hex_colour}" in p.get("style", "") and " L " in p.get("d", "")]
        vertices = max((p.get("d").count(" L ") for p in drawn), default=0)
        check(vertices >= row_count // 2, f"the {name} curve in the SVG has {vertices} segments for {row_count} rows")


def check_refused_numbers(binary, root):
    """A number the run cannot use stops it at once with exit 2 and the option's name, writing no report."""
    for option, value in (("--days", "nan"), ("--days", "1e9"), ("--hours", "inf"), ("--dt", "nan"),
                          ("--session-minutes", "nan"), ("--taps-per-second", "nan"), ("--ad-fill", "nan"),
                          ("--sample-seconds", "-1")):
        folder = root / f"refused{option}{value}"
        run = subprocess.run([binary, "--out", str(folder), option, value, "--no-progress"], capture_output=True,
                             text=True, timeout=30)
        check(run.returncode == 2 and option in run.stderr,
              f"{option} {value}: exit {run.returncode}, {run.stderr.strip()[:200]!r}")
        check(not (folder / "summary.json").exists(), f"{option} {value} wrote a report")


def main(binary, plot):
    with tempfile.TemporaryDirectory(prefix="ridecity-balance-") as tmp:
        root = Path(tmp)
        check_refused_numbers(binary, root)
        check_repeatable(binary, root)
        check_ledger(root / "a")
        check_ads(binary, root)
        subprocess.run([sys.executable, plot, str(root / "a")], check=True, stdout=subprocess.DEVNULL)
        sys.path.insert(0, str(Path(plot).parent))
        from plot import COLOURS  # the curve colours the plot promises
        row_count = len(rows(root / "a" / "series.csv"))
        check_png(root / "a", COLOURS, row_count)
        check_svg(root / "a", COLOURS, row_count)
    if failures:
        sys.exit(f"{len(failures)} balance report checks failed")
    print("balance report: repeatable, ledger balances, plots drawn")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])

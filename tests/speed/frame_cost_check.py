#!/usr/bin/env python3
"""Counts the instructions of a city frame and of a "Main" frame with callgrind and fails over the budget, so a
change that slows every frame fails when it lands. Instruction counts do not move with the machine's load.

usage: frame_cost_check.py FRAME_COST_BINARY BUDGET_JSON [--write]   (--write prints the figures only)
"""
import json
import os
import re
import subprocess
import sys
import tempfile


def instructions_per_frame(binary, what):
    with tempfile.TemporaryDirectory(prefix="ridecity-frame-cost-") as folder:
        out = os.path.join(folder, "callgrind.out")
        done = subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}",
                               binary, what], capture_output=True, text=True, timeout=600)
        if done.returncode != 0:
            sys.exit(f"frame_cost {what} stopped with {done.returncode}:\n{done.stderr[-3000:]}")
        frames = int(re.search(r"(\d+) frames", done.stdout).group(1))
        with open(out) as f:
            totals = next(int(line.split()[1]) for line in f if line.startswith("totals:"))
        return totals / frames


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    binary, budget_file = sys.argv[1], sys.argv[2]
    with open(budget_file) as f:
        budget = json.load(f)
    failed = False
    for what in ("city", "main"):
        got = instructions_per_frame(binary, what)
        limit = budget[what]["budget"]
        print(f"{what}: {got:,.0f} instructions a frame (reached {budget[what]['reached']:,}, budget {limit:,})")
        if "--write" not in sys.argv and got > limit:
            print(f"{what}: over the budget by {100.0 * (got / limit - 1.0):.1f} %", file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""What a build plays, written to a folder, so a speed change can be shown to change nothing but the cost:
every scripted session of tests/e2e (feel and city scripts) with all the dumps it writes, a recording of
each, a replay of ten busy minutes with pickups and level changes, and screenshots of the busy city on each
tab at two window sizes. Run it on the build before and after, then compare the two folders byte for byte.

    python3 bench/same_output.py /work/base/build/release /tmp/before
    python3 bench/same_output.py build/release /tmp/after --against /tmp/before
"""
import argparse
import filecmp
import glob
import json
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLOCK = "2024-05-01T12:00:00"
LATE_RECORD = ('{"firstTime":false,"tutorial":false,"tutorialBought":true,"money":100000,"gems":10,'
               '"items":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5],"itemsU":[1,1,1,1,1],"DPS":0,'
               '"upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0}')

# The busy city played with taps, pickups, the boost and every tab; a dump and a screenshot on each tab.
BUSY = """wait 21
dump drop.json
screenshot drop.png
wait 9
tap 270 500
tap 300 520
wait 1
call CloseBonusMoneyPanel
wait 24
call Tab 1
wait 3
dump tab1.json
screenshot tab1.png
call Tab 2
wait 3
call MapController.ZoomButton true
wait 2
dump tab2.json
screenshot tab2.png
call Tab 0
wait 21
dump tab0.json
screenshot tab0.png
call Tab 2
call MapController.ZoomButton false
call MapController.ZoomButton false
wait 40
dump end.json
screenshot end.png
"""


def sessions():
    """(name, script text, extra arguments, window sizes) of every session this writes."""
    found = []
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "e2e", "feel_*.txt"))):
        found.append((os.path.basename(path)[:-4], open(path).read(), [], False))
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "e2e", "city_*.txt"))):
        found.append((os.path.basename(path)[:-4], open(path).read(), ["--dt", "0.05"], False))
    found.append(("busy", BUSY, [], True))
    return found


def play(binary, out, name, script, extra, late, window):
    folder = os.path.join(out, name + ("" if window is None else "-" + window))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "data"))
    if late:
        with open(os.path.join(folder, "data", "settings.json"), "w") as f:
            json.dump({"ints": {}, "floats": {}, "strings": {"sv": LATE_RECORD}}, f)
    with open(os.path.join(folder, "session.txt"), "w") as f:
        f.write(script)
    cmd = [binary, "--headless", "--scene", "Main", "--clock", CLOCK, "--data-dir", "data", "--script",
           "session.txt", "--dump", "final.json", *extra]
    cmd += ["--record", "session.replay"] + (["--window", window] if window else [])
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    done = subprocess.run(cmd, cwd=folder, capture_output=True, text=True, env=env, timeout=900)
    # The data folder holds the log, whose lines may carry times; what is compared is what was written beside it.
    shutil.rmtree(os.path.join(folder, "data"), ignore_errors=True)
    if done.returncode != 0:
        return f"{name}: exit {done.returncode}\n{done.stderr[-2000:]}"
    return None


def same(mine, theirs):
    """Byte for byte; a dump leaves out its render section, which counts the GL's calls and is new."""
    if filecmp.cmp(mine, theirs, shallow=False):
        return True
    if not mine.endswith(".json"):
        return False
    with open(mine) as a, open(theirs) as b:
        left, right = json.load(a), json.load(b)
    left.pop("render", None)
    right.pop("render", None)
    return left == right


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="a release build folder")
    parser.add_argument("out", help="the folder to write into (emptied first)")
    parser.add_argument("--against", help="compare the written folder byte for byte with this one")
    args = parser.parse_args()
    binary = os.path.join(os.path.abspath(args.build), "app", "ridecity")
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    jobs = []
    for name, script, extra, busy in sessions():
        for window in (["540x960", "1920x1080"] if busy else [None]):
            jobs.append((binary, out, name, script, extra, busy, window))
    with ThreadPoolExecutor(max_workers=4) as pool:
        errors = [e for e in pool.map(lambda j: play(*j), jobs) if e]
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        sys.exit(1)
    files = sorted(os.path.relpath(p, out) for p in glob.glob(os.path.join(out, "**", "*"), recursive=True)
                   if os.path.isfile(p))
    print(f"{len(files)} files written to {out}")
    if args.against:
        theirs = sorted(os.path.relpath(p, args.against)
                        for p in glob.glob(os.path.join(args.against, "**", "*"), recursive=True) if os.path.isfile(p))
        differ = [f for f in files if f in theirs and not same(os.path.join(out, f), os.path.join(args.against, f))]
        missing = sorted(set(files) ^ set(theirs))
        for f in differ:
            print("differs:", f)
        for f in missing:
            print("only on one side:", f)
        if differ or missing:
            sys.exit(1)
        print(f"all {len(files)} files byte-identical to {args.against}")


if __name__ == "__main__":
    main()

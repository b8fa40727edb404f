#!/usr/bin/python3
"""The page's speed and size on this machine, beside the native build: a frame of the busy "Main" (update and
draw) and the update alone over many frames, the time to the first frame, and the download compressed. Page and
native are measured back to back in each of several rounds, since other work on the machine comes and goes;
each round prints a line, then the median and range of every figure follow.
    bash scripts/web && /usr/bin/python3 bench/web_bench.py --page build/web/page --native build/release/bench
"""
import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from web_test import DESKTOP, Page, PageServer  # noqa: E402

# The benchmarks' busy city: every car at level 5, past the tutorial (bench/BenchGame.h).
BUSY = ('{"firstTime":false,"tutorial":false,"tutorialBought":true,"money":100000,"gems":10,'
        '"items":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5],"itemsU":[1,1,1,1,1],"DPS":0,'
        '"upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0}')


def native_ms(binary, name, repetitions):
    """The median of the benchmark's repetitions, in milliseconds."""
    out = subprocess.run([binary, "--benchmark_format=json", f"--benchmark_filter={name}",
                          f"--benchmark_repetitions={repetitions}"], check=True, capture_output=True, text=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="offscreen")).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}
    return statistics.median(b["real_time"] * unit[b["time_unit"]] for b in runs)


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def page_round(page_dir, frames, samples):
    """One fresh page: the time to its first frame and the median frame and update of the busy city."""
    server = PageServer(os.path.abspath(page_dir))
    page = Page(DESKTOP)
    try:
        page.open(server.url("automation=1&scene=Main"))
        page.frames(3)
        first = page.driver.execute_script("return ridecity.firstFrameMs;")
        # The record and the crash in one call, so no flush of the running game writes over the record first.
        error = page.driver.execute_script(
            "FS.writeFile('/data/settings.json', JSON.stringify({ints: {}, floats: {}, strings: {sv: arguments[0]}}));"
            "return ridecity.script('crash\\nframes 600');", BUSY)
        assert not error, error
        cars = page.dump()["sv"]["items"]
        assert cars == [5] * 22, f"the busy city did not load: {cars}"
        # The browser compiles the hot wasm functions again with its optimising tier in the background.
        page.script("frames 3000")
        time.sleep(3)
        # Several short samples, so a burst of other work on the machine moves the median little.
        timings = [page.driver.execute_script("return ridecity.timeFrames(arguments[0]);", max(frames // samples, 1))
                   for _ in range(samples)]
    finally:
        page.close()
        server.stop()
    return first, statistics.median(t["frameMs"] for t in timings), statistics.median(t["updateMs"] for t in timings)


def spread(values):
    return {"median": statistics.median(values), "min": min(values), "max": max(values)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", default="build/web/page")
    parser.add_argument("--native", default="build/release/bench")
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--rounds", type=int, default=5, help="page and native measured back to back, this often")
    args = parser.parse_args()

    size = {}
    for name in ["ridecity.wasm", "ridecity.js", "ridecity.data", "ridecity.sounds", "index.html"]:
        with open(os.path.join(args.page, name), "rb") as f:
            size[name] = len(gzip.compress(f.read(), 9))
    rounds = []
    for _ in range(args.rounds):
        load_before = load()
        first, page_frame, page_update = page_round(args.page, args.frames, 5)
        # The native figures right after the page's, so both see the same load on a shared machine.
        native_update = native_ms(os.path.join(args.native, "scene_frame_bench"), "MainFrame", 5)
        native_draw = native_ms(os.path.join(args.native, "render_frame_bench"), "renderFrame", 1)
        rounds.append({"page_frame_ms": page_frame, "page_update_ms": page_update,
                       "native_frame_ms": native_update + native_draw, "native_update_ms": native_update,
                       "update_ratio": page_update / native_update, "first_frame_ms": first,
                       "load": [load_before, load()]})
        print(json.dumps(rounds[-1]), flush=True)
    report = {key: spread([r[key] for r in rounds]) for key in rounds[0] if key != "load"}
    report["download_gzip_bytes"] = sum(size.values())
    report["download_gzip_by_file"] = size
    print(json.dumps(report, indent=1))
    ratio, first = report["update_ratio"], report["first_frame_ms"]
    print(f"update in wasm: {ratio['median']:.2f} x native, {ratio['min']:.2f} to {ratio['max']:.2f} over "
          f"{len(rounds)} rounds (goal: within 2 x); first frame after {first['median']:.0f} ms, at most "
          f"{first['max']:.0f} ms (goal: within 2000 ms); download {report['download_gzip_bytes'] / 1e6:.2f} MB gzip "
          f"(goal: within 5 MB)")


if __name__ == "__main__":
    main()

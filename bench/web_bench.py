#!/usr/bin/python3
"""The page's speed and size on this machine, beside the native build: a frame of the busy "Main" (update and
draw) and the update alone over many frames, the time to the first frame, and the download compressed.
    bash scripts/web && /usr/bin/python3 bench/web_bench.py --page build/web/page --native build/release/bench
"""
import argparse
import gzip
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from web_test import DESKTOP, Page, PageServer  # noqa: E402

# The benchmarks' busy city: every car at level 5, past the tutorial (bench/BenchGame.h).
BUSY = ('{"firstTime":false,"tutorial":false,"tutorialBought":true,"money":100000,"gems":10,'
        '"items":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5],"itemsU":[1,1,1,1,1],"DPS":0,'
        '"upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0}')


def native_ms(binary, name):
    out = subprocess.run([binary, "--benchmark_format=json", f"--benchmark_filter={name}"], check=True,
                         capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen")).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}
    times = sorted(b["real_time"] * unit[b["time_unit"]] for b in runs)
    return times[len(times) // 2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", default="build/web/page")
    parser.add_argument("--native", default="build/release/bench")
    parser.add_argument("--frames", type=int, default=600)
    args = parser.parse_args()

    size = {}
    for name in ["ridecity.wasm", "ridecity.js", "ridecity.data", "index.html"]:
        with open(os.path.join(args.page, name), "rb") as f:
            size[name] = len(gzip.compress(f.read(), 9))
    server = PageServer(os.path.abspath(args.page))
    page = Page(DESKTOP)
    try:
        page.open(server.url("automation=1&scene=Main"))
        page.frames(3)
        first = page.driver.execute_script("return ridecity.firstFrameMs;")
        page.driver.execute_script(
            "FS.writeFile('/data/settings.json', JSON.stringify({ints: {}, floats: {}, strings: {sv: arguments[0]}}));",
            BUSY)
        page.script("crash\nframes 600")
        cars = page.dump()["sv"]["items"]
        assert cars == [5] * 22, f"the busy city did not load: {cars}"
        # The browser compiles the hot wasm functions again with its optimising tier in the background.
        page.script("frames 3000")
        time.sleep(3)
        timing = page.driver.execute_script("return ridecity.timeFrames(arguments[0]);", args.frames)
    finally:
        page.close()
        server.stop()

    native_update = native_ms(os.path.join(args.native, "scene_frame_bench"), "MainFrame")
    native_draw = native_ms(os.path.join(args.native, "render_frame_bench"), "renderFrame")
    report = {
        "page_frame_ms": timing["frameMs"], "page_update_ms": timing["updateMs"],
        "native_frame_ms": native_update + native_draw, "native_update_ms": native_update,
        "update_ratio": timing["updateMs"] / native_update,
        "first_frame_ms": first,
        "download_gzip_bytes": sum(size.values()), "download_gzip_by_file": size,
    }
    print(json.dumps(report, indent=1))
    print(f"update in wasm: {report['update_ratio']:.2f} x native (goal: within 2 x); first frame after "
          f"{first:.0f} ms (goal: within 2000 ms); download {report['download_gzip_bytes'] / 1e6:.2f} MB gzip "
          f"(goal: within 5 MB)")


if __name__ == "__main__":
    main()

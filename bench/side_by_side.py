#!/usr/bin/env python3
"""Side-by-side speed of two builds on this machine: builds each commit in a checkout of its own outside the
repository (kept under the cache folder, so a second run reuses it), then alternates the measures between the
two builds round after round and reports each measure's median, range and ratio, with the load seen meanwhile.

    python3 bench/side_by_side.py dca03ba                # dca03ba against this working tree's build/release
    python3 bench/side_by_side.py dca03ba 891a78b        # two commits
    python3 bench/side_by_side.py dca03ba --rounds 7 --measures city,main,hour

A side is a commit (built once in CACHE/COMMIT), a release build folder, or "here" (this tree's build/release,
built by the caller).
The machine is shared, so every round runs A then B then swaps the order in the next, and only medians count.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGETS = ["ridecity_app", "ridecity_balance", "city_frame_bench", "scene_frame_bench", "replay_bench"]

# A game past the tutorial with every car bought at level 5: the record the frame benchmarks play.
LATE_RECORD = ('{"firstTime":false,"tutorial":false,"tutorialBought":true,"money":100000,"gems":10,'
               '"items":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5],"itemsU":[1,1,1,1,1],"DPS":0,'
               '"upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0}')


def log(text):
    print(text, file=sys.stderr, flush=True)


def build_commit(commit, cache):
    """The release build folder of a commit, built in a checkout of its own under the cache folder."""
    full = subprocess.check_output(["git", "-C", ROOT, "rev-parse", commit + "^{commit}"], text=True).strip()
    tree = os.path.join(cache, full[:12])
    build = os.path.join(tree, "build", "release")
    if not os.path.isdir(os.path.join(tree, "src")):
        os.makedirs(tree, exist_ok=True)
        log(f"checking out {full[:12]} into {tree}")
        archive = subprocess.Popen(["git", "-C", ROOT, "archive", full], stdout=subprocess.PIPE)
        subprocess.check_call(["tar", "-x", "-C", tree], stdin=archive.stdout)
        if archive.wait() != 0:
            sys.exit(f"git archive {full} failed")
    log(f"building {full[:12]} (release)")
    launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"] if shutil.which("ccache") else []
    subprocess.check_call(["cmake", "--preset", "release", *launcher], cwd=tree, stdout=subprocess.DEVNULL)
    subprocess.check_call(["cmake", "--build", "--preset", "release", "-j", str(os.cpu_count()), "--target", *TARGETS],
                          cwd=tree, stdout=subprocess.DEVNULL)
    return build


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def google_bench(binary, name):
    """The real time of one benchmark (the median of its repetitions where it repeats), in microseconds."""
    out = subprocess.check_output([binary, f"--benchmark_filter=^{name}(/|$)", "--benchmark_format=json",
                                   "--benchmark_min_time=0.5"], text=True, stderr=subprocess.DEVNULL)
    runs = json.loads(out)["benchmarks"]
    run = next((r for r in runs if r.get("aggregate_name") == "median"), runs[0])
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]
    return run["real_time"] * scale


def callgrind_per_call(binary, name, function):
    """Instructions per call of function while the benchmark runs, counted by callgrind: the load cannot move it."""
    with tempfile.TemporaryDirectory(prefix="ridecity-side-") as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.check_call(["valgrind", "--tool=callgrind", f"--toggle-collect={function}",
                               f"--callgrind-out-file={out}", binary, f"--benchmark_filter=^{name}(/|$)",
                               "--benchmark_min_time=0.01"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        names, calls, total, callee = {}, 0, 0, None
        with open(out) as f:
            for line in f:
                if line.startswith("totals:"):
                    total = int(line.split()[1])
                elif line.startswith(("fn=", "cfn=")):
                    key, _, rest = line.strip().partition("=")
                    ident, _, label = rest.partition(" ")
                    if label:
                        names[ident] = label
                    callee = names.get(ident) if key == "cfn" else callee
                elif line.startswith("calls=") and callee == function:
                    calls += int(line[6:].split()[0])
        return total / max(calls, 1)


def headless_hour(build):
    """Wall seconds of 3,600 headless game seconds of "Main" with the late record."""
    data = tempfile.mkdtemp(prefix="ridecity-side-")
    try:
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump({"ints": {}, "floats": {}, "strings": {"sv": LATE_RECORD}}, f)
        start = time.monotonic()
        subprocess.check_call([os.path.join(build, "app", "ridecity"), "--headless", "--scene", "Main",
                               "--clock", "2024-05-01T12:00:00", "--data-dir", data, "--seconds", "3600"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.monotonic() - start
    finally:
        shutil.rmtree(data, ignore_errors=True)


def balance_days(build, days):
    """Wall seconds of the balance tool's scripted player over that many game days."""
    out = tempfile.mkdtemp(prefix="ridecity-side-")
    try:
        start = time.monotonic()
        subprocess.check_call([os.path.join(build, "app", "ridecity-balance"), "--out", out, "--days", str(days)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.monotonic() - start
    finally:
        shutil.rmtree(out, ignore_errors=True)


MEASURES = {
    "city": ("city_frame_bench CityFrame", "us", lambda b: google_bench(os.path.join(b, "bench", "city_frame_bench"),
                                                                         "CityFrame")),
    "main": ("scene_frame_bench MainFrame", "us", lambda b: google_bench(os.path.join(b, "bench",
                                                                                      "scene_frame_bench"), "MainFrame")),
    "replay": ("replay of ten minutes", "ms", lambda b: google_bench(os.path.join(b, "bench", "replay_bench"),
                                                                      "ReplayTenMinutes") / 1e3),
    "city_ir": ("instructions per city frame", "Ir", lambda b: callgrind_per_call(
        os.path.join(b, "bench", "city_frame_bench"), "CityFrame", "rc::Scene::frame(float)")),
    "main_ir": ("instructions per Main frame", "Ir", lambda b: callgrind_per_call(
        os.path.join(b, "bench", "scene_frame_bench"), "MainFrame", "rc::App::frame(float, double)")),
    "hour": ("headless 3,600 game-s, late record", "s", headless_hour),
    "balance": ("balance tool, 30 days", "s", lambda b: balance_days(b, 30)),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("a", help="the commit measured first (the reference)")
    parser.add_argument("b", nargs="?", default="here", help='the other commit, or "here" (default)')
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--measures", default="city,main,replay,hour,balance",
                        help="comma-separated, of: " + ", ".join(MEASURES))
    parser.add_argument("--cache", default=os.path.join(tempfile.gettempdir(), "ridecity-side-by-side"),
                        help="where the commits' checkouts and builds are kept")
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()
    chosen = [m.strip() for m in args.measures.split(",") if m.strip()]
    for m in chosen:
        if m not in MEASURES:
            sys.exit(f"unknown measure {m!r}; known: {', '.join(MEASURES)}")
    if os.path.realpath(args.cache).startswith(os.path.realpath(ROOT) + os.sep):
        sys.exit("the cache folder must lie outside the repository")

    builds = {}
    for side in (args.a, args.b):
        if side == "here" or os.path.isdir(side):
            builds[side] = os.path.join(ROOT, "build", "release") if side == "here" else os.path.abspath(side)
            if not os.path.isfile(os.path.join(builds[side], "app", "ridecity")):
                sys.exit(f"{builds[side]} holds no release build: source scripts/common.sh; ridecity_build release")
        else:
            builds[side] = build_commit(side, args.cache)

    figures = {m: {args.a: [], args.b: []} for m in chosen}
    loads = []
    for r in range(args.rounds):
        order = (args.a, args.b) if r % 2 == 0 else (args.b, args.a)
        for m in chosen:
            for side in order:
                loads.append(load())
                figures[m][side].append(MEASURES[m][2](builds[side]))
        log(f"round {r + 1}/{args.rounds} done, load {loads[-1]:.1f}")

    print(f"{'measure':40} {args.a:>14} {args.b:>14} {'ratio':>7}   ranges")
    report = {"rounds": args.rounds, "load_median": statistics.median(loads), "load_max": max(loads), "measures": {}}
    for m in chosen:
        title, unit = MEASURES[m][0], MEASURES[m][1]
        ma, mb = statistics.median(figures[m][args.a]), statistics.median(figures[m][args.b])
        ranges = " / ".join(f"{min(v):.3g}-{max(v):.3g}" for v in (figures[m][args.a], figures[m][args.b]))
        print(f"{title:40} {ma:>11.3f} {unit:2} {mb:>11.3f} {unit:2} {mb / ma:>6.2f}x   {ranges}")
        report["measures"][m] = {"unit": unit, args.a: figures[m][args.a], args.b: figures[m][args.b],
                                 "ratio": mb / ma}
    print(f"load (1-minute average) median {report['load_median']:.1f}, highest {report['load_max']:.1f}, "
          f"on {os.cpu_count()} cores")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(report, f, indent=1)


if __name__ == "__main__":
    main()

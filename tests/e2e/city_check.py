#!/usr/bin/env python3
"""Runs a city session of the game binary headless and checks the traffic in its state dumps.

usage: city_check.py BINARY first-car|all-cars SCRIPT
"""
import json
import os
import subprocess
import sys
import tempfile

DT = 0.05
# Progress per second of a level-1 car with no boost, and the most one frame can add past a full timer.
RATE_LEVEL1 = 0.33 * (1 + 5 / 2600)
PAYOUT_INCOME_LEVEL1 = 2 * 1 + 300


def run(binary, script, folder):
    dump = os.path.join(folder, "end.json")
    cmd = [binary, "--headless", "--scene", "Main", "--dt", str(DT), "--clock", "2024-05-01T12:00:00",
           "--data-dir", os.path.join(folder, "data"), "--script", script, "--dump", dump]
    done = subprocess.run(cmd, cwd=folder, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit(f"the game stopped with {done.returncode}:\n{done.stdout}{done.stderr}")
    with open(dump) as f:
        return json.load(f)


def fail(problems):
    if problems:
        sys.exit("\n".join(problems))


def check_first_car(end):
    cars = end["cars"]
    car = cars[0]
    problems = []
    if not car["opened"] or end["sv"]["items"][0] != 1:
        problems.append(f"car 0 was not bought: {car}")
    for other in cars[1:]:
        if other["opened"] or other["trips"] or other["payouts"]:
            problems.append(f"car {other['num']} moved without being bought: {other}")
    if car["trips"] < 3:
        problems.append(f"car 0 finished only {car['trips']} trips in ten minutes")
    # Each payout needs one full progress unit; the frame that fills it drops at most its own excess.
    progress = car["driveTime"] * RATE_LEVEL1
    low, high = progress / (1 + RATE_LEVEL1 * DT) - 1, progress + 1
    if not low <= car["payouts"] <= high:
        problems.append(f"car 0 paid {car['payouts']} times in {car['driveTime']:.1f} s of driving; "
                        f"expected {low:.1f} to {high:.1f}")
    if car["driveTime"] < 300:
        problems.append(f"car 0 drove only {car['driveTime']:.1f} s of 600")
    money = 50 - 50 + car["payouts"] * PAYOUT_INCOME_LEVEL1
    if end["sv"]["money"] != money:
        problems.append(f"money is {end['sv']['money']}, the payouts give {money}")
    fail(problems)
    print(f"car 0: {car['trips']} trips, {car['payouts']} payouts in {car['driveTime']:.1f} s driving; "
          f"money {end['sv']['money']}")


def parked(car):
    """At rest at its trip's end, not in the short wait between a passenger boarding and the car driving off."""
    if car["goAnimBool"]:
        return False
    end = car.get("routeEnd")
    return end is None or max(abs(a - b) for a, b in zip(car["position"], end)) < 1e-3


def check_all_cars(half, end):
    problems = []
    if len(end["cars"]) != 22:
        problems.append(f"{len(end['cars'])} cars in the dump")
    coming = {h["carNum"] for h in end["humans"] if h["type"] == 0}
    for mid, car in zip(half["cars"], end["cars"]):
        n = car["num"]
        if not car["opened"]:
            problems.append(f"car {n} is not open")
        if car["trips"] < 1 or mid["trips"] < 1:
            problems.append(f"car {n} finished no trip: {mid['trips']} by 15 minutes, {car['trips']} by 30")
        if car["trips"] <= mid["trips"]:
            problems.append(f"car {n} is stuck: no trip finished in the second quarter hour ({car['trips']})")
        if parked(car) and n not in coming:
            problems.append(f"car {n} is parked with no passenger on the way")
        progress = car["driveTime"] * RATE_LEVEL1
        if not progress / (1 + RATE_LEVEL1 * DT) - 1 <= car["payouts"] <= progress + 1:
            problems.append(f"car {n} paid {car['payouts']} times in {car['driveTime']:.1f} s of driving")
    fail(problems)
    trips = [c["trips"] for c in end["cars"]]
    print(f"all 22 cars moving: trips per car {min(trips)} to {max(trips)}, {len(end['humans'])} passengers out")


def main():
    binary, kind, script = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="ridecity-city-") as folder:
        end = run(binary, os.path.abspath(script), folder)
        if kind == "first-car":
            check_first_car(end)
        else:
            with open(os.path.join(folder, "half.json")) as f:
                check_all_cars(json.load(f), end)


if __name__ == "__main__":
    main()

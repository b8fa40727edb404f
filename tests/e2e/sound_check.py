#!/usr/bin/env python3
"""Plays tests/e2e/sound_session.txt in the window with OpenAL Soft writing what it plays to a WAV file, then
listens to the file: every sound the game started is heard within 50 ms, nothing while paused or after Sound is
switched off, and nothing clips."""
import array
import io
import json
import os
import subprocess
import sys
import tempfile
import wave

WINDOW = 0.01  # seconds per measured window


def read_wav(path):
    data = bytearray(open(path, "rb").read())
    # OpenAL Soft writes the extensible form of the format; its samples are plain PCM, which the wave module reads.
    if data[20:22] == b"\xfe\xff":
        data[20:22] = b"\x01\x00"
    w = wave.open(io.BytesIO(bytes(data)))
    assert w.getsampwidth() == 2 and w.getnchannels() == 1, "the device was asked for 16-bit mono"
    samples = array.array("h", w.readframes(w.getnframes()))
    return samples, w.getframerate()


def window_peaks(samples, rate):
    n = int(rate * WINDOW)
    return [max((abs(s) for s in samples[i:i + n]), default=0) for i in range(0, len(samples), n)]


def main():
    binary, session = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="ridecity-sound-")
    recording = os.path.join(folder, "heard.wav")
    config = os.path.join(folder, "alsoft.conf")
    with open(config, "w") as f:
        f.write(f"[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 22050\n"
                # A short mixing period, so what the device adds to a sound's delay stays small.
                f"period_size = 256\n"
                f"[wave]\nfile = {recording}\n")
    # A player past the lessons with no car yet, who has not accepted the policy on this device.
    os.makedirs(os.path.join(folder, "data"))
    record = {"firstTime": False, "tutorial": False, "tutorialBought": True, "money": 5000, "gems": 0,
              "items": [0] * 22, "itemsU": [0] * 5, "DPS": 0, "upgrades": [0] * 5, "multiplier": 1,
              "lastOpenedLevel": 0}
    with open(os.path.join(folder, "data", "settings.json"), "w") as f:
        # The music is off from the start, so each sound stands out from the city's hum.
        choices = {"haptics": True, "sound": True, "music": False}
        json.dump({"ints": {}, "floats": {}, "strings": {"sv": json.dumps(record, separators=(",", ":")),
                                                         "settings": json.dumps(choices, separators=(",", ":"))}}, f)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_CONF=config, ALSOFT_DRIVERS="wave")
    # In a sanitized build the window's exit unloads the GL driver, whose kept memory the leak check then cannot
    # name (nor its suppressions match); the in-process tests check the game's own memory.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
    run = subprocess.run([binary, "--data-dir", os.path.join(folder, "data"), "--script", session], cwd=folder,
                         env=env, capture_output=True, text=True, timeout=240)
    if run.returncode != 0:
        sys.exit(f"the session failed ({run.returncode}):\n{run.stderr}")
    dumps = {name: json.load(open(os.path.join(folder, name + ".json")))["sounds"]
             for name in ("paused", "resuming", "off", "end")}
    samples, rate = read_wav(recording)
    peaks = window_peaks(samples, rate)
    failures = []

    def peak_between(start, end):
        return max(peaks[max(0, int(start / WINDOW)):max(0, int(end / WINDOW) + 1)] or [0])

    played = dumps["end"]["recent"]
    names = [p["name"] for p in played]
    for wanted in ("accept", "buy-car", "tap", "pickup-drop", "pickup-tap", "collect"):
        if wanted not in names:
            failures.append(f"{wanted} was never played; played {names}")
    for p in played:
        t = p["time"]
        before = sorted(peaks[max(0, int((t - 0.15) / WINDOW)):max(1, int((t - 0.02) / WINDOW))] or [0])
        background = before[len(before) // 2]
        onset = peak_between(t - 0.005, t + 0.05)
        if onset < background * 1.5 + 800:
            failures.append(f"{p['name']} at {t:.3f} s is not heard within 50 ms "
                            f"(peak {onset} over a background of {background})")
    paused, resuming, off = dumps["paused"]["clock"], dumps["resuming"]["clock"], dumps["off"]["clock"]
    if peak_between(paused + 0.08, resuming) > 40:
        failures.append(f"sound while paused, {paused:.2f} to {resuming:.2f} s: peak {peak_between(paused + 0.08, resuming)}")
    after_off = [p for p in played if p["time"] > off]
    if after_off:
        failures.append(f"played after Sound was switched off: {after_off}")
    if peak_between(off + 0.08, len(samples) / rate) > 40:
        failures.append(f"sound after Sound was switched off at {off:.2f} s: peak {peak_between(off + 0.08, 1e9)}")
    loudest = max(peaks or [0])
    if loudest >= 32000:
        failures.append(f"the recording clips: peak {loudest}")
    if failures:
        sys.exit("\n".join(failures))
    print(f"sound: {len(played)} sounds heard on time, peak {loudest}, silent while paused and after Sound off")


if __name__ == "__main__":
    main()

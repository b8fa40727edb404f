#!/usr/bin/python3
"""The page in Debian's headless Chromium, served on loopback: a phone (412 x 915 CSS px at 2.625 device pixels
per CSS pixel, touch) and a desktop window (mouse). Run by scripts/test after `bash scripts/web`:
    /usr/bin/python3 tests/web/web_test.py --page build/web/page --game build/release/app/ridecity
"""
import argparse
import collections
import email.utils
import functools
import gzip
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from PIL import Image, ImageChops, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGE = ""
GAME = ""
# The source tree, for the worker's template.
SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}
DESKTOP = {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": False}
# The clock the welcome-back case starts from, as in the desktop's session test.
NOON = "2024-05-01T12:00:00"


class PageServer:
    """A static server of the page folder on 127.0.0.1, which can stop and start again on its port. It compresses
    what it sends, as a host of the page does, and counts the requests for each file."""

    def __init__(self, folder, address="127.0.0.1"):
        self.folder = folder
        self.address = address
        self.port = 0
        self.server = None
        self.requests = collections.Counter()
        self.start()

    def start(self):
        handler = functools.partial(Quiet, self.requests, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer((self.address, self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def url(self, query=""):
        return f"http://{self.address}:{self.port}/index.html" + (f"?{query}" if query else "")


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves the page's files gzipped to a browser that takes it, with their dates, and counts each request."""

    def __init__(self, requests, *args, **kwargs):
        self.requests = requests
        super().__init__(*args, **kwargs)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        self.requests[path] += 1
        local = self.translate_path(path)
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(local):
            return super().do_GET()
        stamp = os.stat(local).st_mtime
        since = self.headers.get("If-Modified-Since")
        if since and email.utils.parsedate_to_datetime(since).timestamp() >= int(stamp):
            self.send_response(304)
            self.end_headers()
            return
        with open(local, "rb") as f:
            body = gzip.compress(f.read(), 9, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(local))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stamp))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class AdBackend:
    """The advertising back-end on 127.0.0.1: it keeps each request's path and answers with the body set, letting
    the page read it (cors) or, as a server that does not know the page's origin, not."""

    def __init__(self):
        self.paths = []
        self.body = b'{"status":"ok"}'
        self.cors = True
        # While held, a request waits for its answer until the back-end stops.
        self.held = False
        self.stopping = threading.Event()
        backend = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                backend.paths.append(self.path)
                if backend.held:
                    backend.stopping.wait()
                    return
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(backend.body)))
                if backend.cors:
                    self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()
                self.wfile.write(backend.body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def base(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}"

    def stop(self):
        self.stopping.set()
        self.server.shutdown()
        self.server.server_close()


class Page:
    """One Chromium with a fresh profile, its viewport set through the DevTools protocol."""

    def __init__(self, screen):
        self.profile = tempfile.mkdtemp(prefix="ridecity-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ["--headless", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-quic", "--enable-unsafe-swiftshader",
                     # As on a phone: the page's audio waits for a touch.
                     "--autoplay-policy=user-gesture-required",
                     f"--user-data-dir={self.profile}", f"--window-size={screen['width']},{screen['height']}"]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(60)
        self.screen = screen
        self.cdp("Emulation.setDeviceMetricsOverride", **screen)
        if screen["mobile"]:
            self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.errors = []

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **args):
        return self.driver.execute_cdp_cmd(command, args)

    def open(self, url):
        self.driver.get(url)
        self.wait_started()

    def wait_started(self, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            state = self.driver.execute_script(
                "const s = document.getElementById('status'); return s ? s.textContent : 'started';")
            if state == "started":
                return
            if state.startswith("Ridecity cannot start"):
                raise AssertionError(state)
            time.sleep(0.1)
        raise AssertionError("the game did not start within %d s" % seconds)

    def console_errors(self):
        """Severe console entries since the last call."""
        self.errors += [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        errors, self.errors = self.errors, []
        return errors

    def dump(self):
        return self.driver.execute_script("return ridecity.dump();")

    def put_advertising_id(self, advertising_id):
        """Writes the install's advertising id file. A pause first flushes the store, so the id the game made at
        its start is on disk before, not over, this one."""
        self.script("pause\nresume")
        self.driver.execute_script("FS.writeFile('/data/advertising-id', arguments[0] + '\\n');", advertising_id)

    def script(self, text):
        error = self.driver.execute_script("return ridecity.script(arguments[0]);", text)
        if error:
            raise AssertionError(f"script failed: {error}\n{text}")

    def place(self, path):
        place = self.driver.execute_script("return ridecity.place(arguments[0]);", path)
        if "error" in place:
            raise AssertionError(place["error"])
        return place

    def fit_problems(self):
        """The desktop suite's fit and reading rules, run in the page on its own screen, font and frame."""
        report = self.driver.execute_script("return ridecity.fitProblems();")
        assert report["texts"] > 0, "the fit rules found no text to measure"
        return report["problems"]

    def tabs_fit(self, test):
        """The interface fits and reads in each of the shop's tabs, opened in turn."""
        for tab in range(4):
            # A second for the tab's glide and any button's pop to settle: the rules measure the resting layout.
            self.script(f"call Tab {tab}\nwait 1")
            test.assertEqual(self.fit_problems(), [], f"tab {tab} at {self.canvas_size()}")

    def turn(self, width, height):
        """The phone turned: the viewport takes the new sides and the browser says the orientation changed."""
        landscape = width > height
        orientation = {"type": "landscapePrimary" if landscape else "portraitPrimary", "angle": 90 if landscape else 0}
        self.cdp("Emulation.setDeviceMetricsOverride",
                 **dict(self.screen, width=width, height=height, screenOrientation=orientation))
        self.frames(3)

    def touch(self, x, y):
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def fingers(self, kind, points):
        """One touch event with these fingers on the glass, each (id, x, y); the browser works out which changed."""
        self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=[{"id": i, "x": x, "y": y} for i, x, y in points])

    def touch_widget(self, path):
        place = self.place(path)
        assert place["shown"], f"{path} is not shown"
        self.touch(place["x"], place["y"])
        self.frames(3)

    def frames(self, n):
        """Lets the page draw n of its own frames, so the input is handled as a player's is."""
        self.driver.execute_async_script(
            "const done = arguments[1]; let left = arguments[0];"
            "function step() { if (--left <= 0) done(); else requestAnimationFrame(step); }"
            "requestAnimationFrame(step);", n)

    def screenshot(self):
        shot = self.cdp("Page.captureScreenshot", format="png")["data"]
        import base64
        return Image.open(io.BytesIO(base64.b64decode(shot))).convert("RGB")

    def canvas_size(self):
        return self.driver.execute_script(
            "const c = document.getElementById('canvas'); return [c.width, c.height];")

    def set_hidden(self, hidden):
        """The page as the browser shows it when its tab goes to the background and comes back."""
        self.driver.execute_script(
            "Object.defineProperty(document, 'hidden', {configurable: true, get: () => arguments[0]});"
            "Object.defineProperty(document, 'visibilityState', {configurable: true,"
            "  get: () => arguments[0] ? 'hidden' : 'visible'});"
            "document.dispatchEvent(new Event('visibilitychange'));", hidden)

    def wait_synced(self, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            if self.driver.execute_script("return ridecity.storeSynced();"):
                return
            time.sleep(0.05)
        raise AssertionError("the store did not reach IndexedDB")


def desktop_screenshot(size, folder):
    """The desktop build's picture of its first scene at the page's canvas size, worded as the page words it."""
    out = os.path.join(folder, "desktop.png")
    data = os.path.join(folder, "data")
    os.makedirs(data, exist_ok=True)
    subprocess.run([GAME, "--headless", "--data-dir", data, "--words", "page", "--window", f"{size[0]}x{size[1]}",
                    "--seconds", "0.5", "--screenshot", out], check=True, capture_output=True,
                   env=dict(os.environ, SDL_VIDEODRIVER="offscreen"))
    return Image.open(out).convert("RGB")


def difference(a, b):
    """The mean difference of two pictures per channel (0-255) and the share of pixels that differ by over 48."""
    diff = ImageChops.difference(a, b)
    mean = sum(ImageStat.Stat(diff).mean) / 3
    grey = diff.convert("L").point(lambda v: 255 if v > 48 else 0)
    share = ImageStat.Stat(grey).mean[0] / 255
    return mean, share


class PhonePage(unittest.TestCase):
    def setUp(self):
        self.server = PageServer(PAGE)
        self.page = Page(PHONE)
        self.addCleanup(self.page.close)
        self.addCleanup(lambda: self.server.stop() if self.server.server else None)
        self.folder = tempfile.mkdtemp(prefix="ridecity-web-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def accept_consent(self):
        self.assertEqual(self.page.dump()["scene"], "Consent")
        self.page.touch_widget("btnAcceptPolicy")
        self.page.frames(3)
        self.assertEqual(self.page.dump()["scene"], "Main")

    def test_the_consent_screen_opens_without_console_errors_and_looks_as_on_the_desktop(self):
        self.page.open(self.server.url("automation=1"))
        self.page.frames(30)
        self.assertEqual(self.page.console_errors(), [])
        self.assertEqual(self.page.dump()["scene"], "Consent")
        self.assertEqual(self.page.fit_problems(), [])
        size = self.page.canvas_size()
        self.assertEqual(size, [round(412 * 2.625 + 0.01), round(915 * 2.625)])
        shot = self.page.screenshot().resize(tuple(size), Image.LANCZOS)
        desktop = desktop_screenshot(size, self.folder)
        mean, share = difference(shot, desktop)
        if mean > 2.0 or share > 0.01:
            shot.save(os.path.join(tempfile.gettempdir(), "ridecity-web-consent.png"))
        self.assertLess(mean, 2.0)
        self.assertLess(share, 0.01)

    def test_turned_to_landscape_and_back_the_canvas_follows_and_the_interface_stands_at_the_right_edge(self):
        self.page.open(self.server.url("automation=1"))
        self.page.driver.execute_script(
            "window.turns = 0; window.addEventListener('orientationchange', () => ++window.turns);")
        self.page.frames(2)
        sides = {"landscape": (915, 412), "portrait": (412, 915)}
        # One drawn pixel per device pixel, whichever way the phone is held.
        backing = lambda name: [round(side * 2.625) for side in sides[name]]
        for name in ["landscape", "portrait"]:
            self.page.turn(*sides[name])
            self.assertEqual(self.page.canvas_size(), backing(name), name)
            self.assertEqual(self.page.fit_problems(), [], f"consent in {name}")
        self.assertEqual(self.page.driver.execute_script("return window.turns;"), 2, "each turn says so")

        # In landscape the consent screen looks as in a desktop window of the same size.
        self.page.turn(*sides["landscape"])
        size = self.page.canvas_size()
        shot = self.page.screenshot().resize(tuple(size), Image.LANCZOS)
        mean, share = difference(shot, desktop_screenshot(size, self.folder))
        if mean > 2.0 or share > 0.01:
            shot.save(os.path.join(tempfile.gettempdir(), "ridecity-web-consent-landscape.png"))
        self.assertLess(mean, 2.0)
        self.assertLess(share, 0.01)

        # The shop's column stands at the right edge, a reference canvas's width of the full height, the city beside
        # it; each tab fits and reads there.
        self.accept_consent()
        self.page.script("set sv.tutorial false\nframes 2")
        column = 412 * 450 / 800
        for tab in range(4):
            place = self.page.place(f"TabButton[{tab}]")
            self.assertGreater(place["x"], 915 - column, f"tab button {tab}")
            self.assertLess(place["x"], 915, f"tab button {tab}")
        self.page.tabs_fit(self)
        # In the picture the shop's panel reaches down to the banner under the column and stops at its left side,
        # the city going on beside it.
        self.page.script("call Tab 0\nframes 30")
        shot = self.page.screenshot()
        # Just above the ad banner, which stands under the column: 50 of the column's 800 units, then the list's gap.
        row = shot.height - round(shot.height * 53 / 800)
        panel = shot.getpixel((shot.width - 20, row))
        left = shot.width - 20
        while left > 0 and max(abs(a - b) for a, b in zip(shot.getpixel((left - 1, row)), panel)) <= 6:
            left -= 1
        if abs(left - (915 - column) * 2.625) > 8:
            shot.save(os.path.join(tempfile.gettempdir(), "ridecity-web-landscape.png"))
        self.assertAlmostEqual(left, (915 - column) * 2.625, delta=8)
        # Turned back, the column spreads over the whole width again.
        self.page.turn(*sides["portrait"])
        self.assertEqual(self.page.canvas_size(), backing("portrait"))
        self.assertLess(self.page.place("TabButton[0]")["x"], 412 / 4)
        self.assertEqual(self.page.fit_problems(), [])
        self.assertEqual(self.page.console_errors(), [])

    def test_by_touch_a_new_player_accepts_buys_taps_the_city_opens_a_tab_and_a_reload_keeps_it(self):
        self.page.open(self.server.url("automation=1"))
        self.accept_consent()
        start = self.page.dump()
        self.assertEqual(start["tutorial"]["state"], 0)
        self.assertEqual(start["tutorial"]["ribbon"]["text"], "Tap to buy")
        # The tutorial's first purchase, by the buy button of the first car's row.
        self.page.touch_widget("Items[0]/ButtonImage")
        bought = self.page.dump()
        self.assertEqual(bought["sv"]["items"][0], 1)
        # The city takes taps once the tutorial asks for them: two lessons of three taps each.
        for _ in range(2):
            self.page.script("wait 3.1")
            before = self.page.dump()["tutorial"]["state"]
            for _ in range(3):
                self.page.touch(206, 324)
                self.page.frames(2)
            self.assertGreater(self.page.dump()["tutorial"]["state"], before)
        # The last lesson points at a bonus pickup; taken, its panel's button ends the tutorial.
        for _ in range(30):
            state = self.page.dump()
            if state["bonus"]["isActive"] and state["tutorial"]["waitingBooster"]:
                break
            self.page.script("wait 1")
        self.page.script("call BonusBucks.Get\nframes 1\nclick BonusMoneyButton2\nframes 1")
        self.page.touch_widget("TabButton[1]")
        opened = self.page.dump()
        self.assertIsNone(opened["tutorial"])
        self.assertEqual(opened["gc"]["tabNum"], 1)
        self.assertEqual(self.page.console_errors(), [])
        # The interface fits the phone's screen and reads on it in each of the shop's tabs.
        self.page.tabs_fit(self)
        self.page.touch_widget("TabButton[0]")

        # A reload keeps what was stored more than a second before it: the last second's earnings may go with
        # the page, the purchases and the money of a second before stay.
        earlier = self.page.dump()
        time.sleep(1.5)
        self.page.wait_synced()
        kept = self.page.dump()
        self.page.driver.refresh()
        self.page.wait_started()
        self.page.frames(2)
        again = self.page.dump()
        self.assertEqual(again["scene"], "Main", "the accepted policy holds: no consent screen again")
        self.assertEqual(again["sv"]["items"], kept["sv"]["items"])
        self.assertEqual(again["sv"]["tutorial"], False)
        self.assertIsNone(again["tutorial"])
        self.assertGreaterEqual(again["sv"]["money"], earlier["sv"]["money"])
        self.assertEqual(self.page.console_errors(), [])

    def test_sound_waits_for_the_first_touch_and_a_light_tap_vibrates_only_with_haptics_on(self):
        self.page.cdp("Page.addScriptToEvaluateOnNewDocument",
                      source="window.vibrations = 0; navigator.vibrate = function () { window.vibrations++; return true; };")
        self.page.open(self.server.url("automation=1"))
        audio = lambda: self.page.driver.execute_script("return ridecity.audio();")
        vibrations = lambda: self.page.driver.execute_script("return window.vibrations;")
        # The sounds come in their own pack after the first frame.
        deadline = time.time() + 10
        while not audio()["loaded"] and time.time() < deadline:
            self.page.frames(5)
        self.assertTrue(audio()["loaded"])
        # Nothing starts before the player's first touch (headless Chromium may keep its audio running anyway).
        before = audio()
        self.assertIn(before["state"], ["suspended", "running"])
        self.assertEqual(before["started"], {})
        # The first touch wakes the audio, and its own sound is heard.
        self.accept_consent()
        self.page.frames(10)
        woken = audio()
        self.assertEqual(woken["state"], "running")
        self.assertEqual(woken["started"].get("accept"), 1)
        self.page.touch_widget("Items[0]/ButtonImage")
        self.assertEqual(audio()["started"].get("buy-car"), 1)
        self.assertGreater(vibrations(), 0)
        # With Haptics off the taps are still heard but nothing vibrates.
        self.page.script("set sv.tutorial false\ncall Settings\nframes 2")
        self.page.touch_widget("HapticsButton")
        still = vibrations()
        self.page.touch_widget("CloseSettings")
        self.page.touch_widget("TabButton[3]")
        self.assertEqual(vibrations(), still)
        self.assertEqual(audio()["started"].get("tab"), 1)
        # Hidden and shown again, the audio holds and goes on, and the next tap is heard.
        self.page.set_hidden(True)
        self.page.set_hidden(False)
        self.page.frames(3)
        self.page.touch_widget("TabButton[0]")
        self.assertEqual(audio()["started"].get("tab"), 2, audio())
        self.assertEqual(self.page.console_errors(), [])

    def test_every_thumb_counts_and_two_fingers_pinch_the_zoom_both_ways(self):
        self.page.open(self.server.url("automation=1&scene=Main"))
        # Past the first zoom glide, all the way in.
        self.page.script("wait 2.7\nset sv.tutorial false\nframes 2")
        page = self.page
        left, right = (1, 120, 300), (2, 290, 300)
        # Two thumbs together, then in turn (the second down before the first is up): two taps each time, read from
        # the speed, which each tap raises by 0.24. The page's own frames wait meanwhile (hidden), so the touches
        # are handled in one scripted frame of 1/60 s, whose drain is a hair of a tap.
        for name, events in [("together", [("touchStart", [left, right]), ("touchEnd", [])]),
                             ("in turn", [("touchStart", [left]), ("touchStart", [left, right]),
                                          ("touchEnd", [right]), ("touchEnd", [])])]:
            page.script("set gc.speed 0")
            page.set_hidden(True)
            for kind, points in events:
                page.fingers(kind, points)
            page.script("frames 1")
            self.assertAlmostEqual(page.dump()["gc"]["speed"] / 0.24, 2.0, delta=0.1, msg=name)
            page.set_hidden(False)
        self.assertEqual(page.dump()["camera"]["camChangeFloatCurrent"], 0.0, "taps zoom nothing")

        # Two fingers pinched together zoom out, spread apart zoom back in, with the glide of the buttons.
        def pinch(start, end):
            centre = 206
            for step in range(6):
                half = (start + (end - start) * step / 5) / 2
                page.fingers("touchStart" if step == 0 else "touchMove",
                             [(1, centre - half, 400), (2, centre + half, 400)])
                page.frames(1)
            page.fingers("touchEnd", [])
            page.frames(50)
            return page.dump()["camera"]
        out = pinch(240, 120)
        self.assertGreater(out["camChangeFloatCurrent"], 0.2)
        self.assertAlmostEqual(out["mapY"], out["camChangeFloatCurrent"], places=4)
        back = pinch(120, 240)
        self.assertLess(back["camChangeFloatCurrent"], 0.05)
        self.assertEqual(self.page.console_errors(), [])

    def test_three_hours_hidden_are_offered_on_the_welcome_back_panel(self):
        self.page.open(self.server.url(f"automation=1&clock={NOON}"))
        self.accept_consent()
        self.page.script("set sv.money 50\nset sv.tutorial false\ncall Buy 0\nframes 2")
        self.page.set_hidden(True)
        self.page.wait_synced()
        stored = json.loads(self.page.dump()["prefs"]["at"])
        self.assertEqual(stored["date"][:4], [2024, 5, 1, 12])
        self.page.script("clock +10800")
        self.page.set_hidden(False)
        self.page.frames(30)
        shown = self.page.dump()
        panel = shown["panels"]["WelcomePanel"]
        self.assertTrue(panel["active"])
        self.assertEqual(panel["labels"][1], "01:00:00")
        self.assertEqual(panel["labels"][4], "30")
        self.assertEqual(shown["gc"]["welcomeMoney"], 30)
        self.assertEqual(self.page.console_errors(), [])

    @unittest.skip("the page records, but its recording parts from the desktop's replay in the cars after a second")
    def test_a_recorded_page_replays_with_the_game_binary(self):
        self.page.open(self.server.url(f"automation=1&scene=Main&record=1&clock={NOON}"))
        self.page.script("set sv.tutorial false\nset sv.money 500\ncall Buy 0\nframes 30\ncall Buy 0\nframes 10")
        text = self.page.driver.execute_script("return Module.ccall('ridecityRecording', 'string', [], []);")
        with tempfile.TemporaryDirectory() as folder:
            replay = os.path.join(folder, "page.replay")
            with open(replay, "w") as out:
                out.write(text)
            run = subprocess.run([GAME, "--replay", replay], capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("every checksum matches", run.stdout + run.stderr)
        self.assertEqual(self.page.console_errors(), [])

    def test_after_a_first_visit_the_game_starts_and_plays_with_the_server_stopped(self):
        self.page.open(self.server.url("automation=1"))
        # The worker has every file in its cache once it is active.
        self.page.driver.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done());")
        self.server.stop()
        self.server.server = None
        self.page.driver.refresh()
        self.page.wait_started()
        self.accept_consent()
        self.page.script("call Buy 0\nwait 2")
        self.assertEqual(self.page.dump()["sv"]["items"][0], 1)


    def test_a_page_served_from_elsewhere_keeps_its_test_hook_shut(self):
        # A link from another host must not script a player's game or send its reports to another server.
        addresses = [a for a in subprocess.run(["hostname", "-I"], capture_output=True, text=True).stdout.split()
                     if "." in a and not a.startswith("127.")]
        if not addresses:
            self.skipTest("this machine has no address but loopback")
        remote = PageServer(PAGE, addresses[0])
        self.addCleanup(remote.stop)
        self.page.open(remote.url("automation=1&scene=Main&config=" +
                                  urllib.parse.quote('{"adBackendBaseUrl":"https://elsewhere.example"}')))
        for call in ["return ridecity.script('set sv.money 5');", "return Module.ccall('ridecityDump', 'string', [], []);"]:
            self.assertEqual(self.page.driver.execute_script(call),
                             "the page was not opened from loopback with automation=1")

    def test_the_policy_opens_in_a_new_tab_that_cannot_reach_the_game(self):
        self.page.open(self.server.url("automation=1"))
        game_tab = self.page.driver.current_window_handle
        place = self.page.place("btnReadPolicy")
        # The game's tab goes to the background as the new one opens, so its frames are not waited for.
        self.page.touch(place["x"], place["y"])
        for _ in range(50):
            if len(self.page.driver.window_handles) > 1:
                break
            time.sleep(0.1)
        tabs = [t for t in self.page.driver.window_handles if t != game_tab]
        self.assertEqual(len(tabs), 1)
        self.page.driver.switch_to.window(tabs[0])
        for _ in range(50):
            if self.page.driver.current_url.endswith("/pages/privacy.html"):
                break
            time.sleep(0.1)
        self.assertTrue(self.page.driver.current_url.endswith("/pages/privacy.html"), self.page.driver.current_url)
        self.assertIsNone(self.page.driver.execute_script("return window.opener;"))
        self.page.driver.switch_to.window(game_tab)
        self.assertEqual(self.page.dump()["scene"], "Consent")

    def test_a_damaged_stored_record_is_kept_aside_and_a_new_game_starts(self):
        self.page.open(self.server.url("automation=1&scene=Main"))
        # Damaged and crashed in one go, so no flush of the running game can write over the damage in between.
        # The damaged text is kept aside with the next flush, as on the desktop.
        error = self.page.driver.execute_script(
            "FS.writeFile('/data/settings.json', JSON.stringify({ints: {}, floats: {}, strings: {sv: arguments[0]}}));"
            "return ridecity.script('crash\\nwait 2');",
            '{"money":"lots"}')
        self.assertFalse(error)
        state = self.page.dump()
        self.assertIsInstance(json.loads(state["prefs"]["sv"])["money"], int)
        self.assertTrue(state["sv"]["firstTime"])
        # The kept copy is written by the store's writer at a flush of its own.
        deadline = time.time() + 10
        while True:
            kept = self.page.driver.execute_script(
                "return FS.readdir('/data').filter(n => n.startsWith('sv.unreadable-'))"
                "  .map(n => FS.readFile('/data/' + n, {encoding: 'utf8'}));")
            if kept or time.time() > deadline:
                break
            time.sleep(0.1)
        self.assertEqual(kept, ['{"money":"lots"}'])

    def test_each_paid_rewarded_ad_reports_to_the_back_end_once_and_its_answer_is_logged(self):
        backend = AdBackend()
        self.addCleanup(backend.stop)
        config = urllib.parse.quote(json.dumps({"adBackendBaseUrl": backend.base() + "/ads"}))
        self.page.open(self.server.url(f"automation=1&scene=Main&config={config}"))
        advertising_id = "38400000-8cf0-11bd-b23e-10b96e40000d"
        self.page.put_advertising_id(advertising_id)
        # The id is read once at the app's start: a restart without a flush reads this one.
        self.page.script("crash\nset sv.tutorial false\nads fill 1\nframes 1\nads ready\nframes 1")
        # A sound answer, one over the size cap, and one the browser keeps from the page (no CORS header).
        cases = [(b'{"status":"ok"}', True, "answered 200", 'Response = {"status":"ok"} (status 200)'),
                 (b"x" * (100 * 1024), True, "answered 200", "(status 200, cut at the size limit)"),
                 (b'{"status":"ok"}', False, "failed: Failed to fetch", "Revenue report failed: Failed to fetch")]
        for index, (body, cors, state, logged) in enumerate(cases):
            backend.body, backend.cors = body, cors
            self.page.script("ads ready\nframes 1\ncall OpenGetMoreGems\nframes 1\nclick GetMoreGemsButton\n"
                             "ads finish\nframes 1")
            for _ in range(100):
                reports = self.page.dump()["ads"]["reports"]
                if len(reports) > index and reports[index]["state"] != "sent":
                    break
                self.page.frames(2)
            self.assertEqual(len(reports), index + 1, reports)
            self.assertEqual(reports[index]["state"], state)
            self.assertEqual(len(backend.paths), index + 1, "exactly one request per paid impression")
            path = backend.paths[index]
            self.assertEqual(backend.base() + path, reports[index]["address"])
            # The query as the desktop writes it: its keys in order, a space as a plus.
            revenue = urllib.parse.parse_qs(urllib.parse.urlsplit(path).query)["revenue"][0]
            self.assertGreater(float(revenue), 0)
            self.assertEqual(path, f"/ads/rt-revenue-api/?bundle=com.ridecity.game&revenue={revenue}&country=US"
                                   f"&network=Simulated+Exchange&precision=estimated&idfa={advertising_id}")
            log = self.page.driver.execute_script("return FS.readFile('/data/ridecity.log', {encoding: 'utf8'});")
            self.assertEqual(sum(logged in line for line in log.splitlines()), 1, log)
        self.assertEqual(self.page.dump()["ads"]["rewardsPaid"], len(cases))
        self.assertNotIn("x" * 200, log, "the answer's text reaches the log as a short excerpt only")

    def test_a_revenue_report_the_back_end_never_answers_times_out_once_and_the_game_plays_on(self):
        backend = AdBackend()
        backend.held = True
        self.addCleanup(backend.stop)
        config = urllib.parse.quote(json.dumps({"adBackendBaseUrl": backend.base() + "/ads"}))
        self.page.open(self.server.url(f"automation=1&scene=Main&config={config}"))
        self.page.put_advertising_id("38400000-8cf0-11bd-b23e-10b96e40000d")
        # Taken before the script that sends the report, which a busy machine may take a second or more to run.
        sent = time.time()
        self.page.script("crash\nset sv.tutorial false\nads fill 1\nframes 1\nads ready\nframes 1\ncall OpenGetMoreGems\n"
                         "frames 1\nclick GetMoreGemsButton\nads finish\nframes 1")
        # The desktop client's limits: 5 s to connect and 15 s for the answer, one time-out of 20 s in the browser.
        while self.page.dump()["ads"]["reports"][0]["state"] == "sent" and time.time() - sent < 40:
            self.page.frames(10)
        waited = time.time() - sent
        self.assertEqual(self.page.dump()["ads"]["reports"][0]["state"], "failed: timed out after 20000 ms")
        self.assertGreater(waited, 19)
        self.assertEqual(len(backend.paths), 1)
        log = self.page.driver.execute_script("return FS.readFile('/data/ridecity.log', {encoding: 'utf8'});")
        self.assertEqual(sum("Revenue report failed: timed out after 20000 ms" in line for line in log.splitlines()),
                         1, log)
        # The reward was paid before the report left, and the game drew on while it waited.
        self.assertEqual(self.page.dump()["ads"]["rewardsPaid"], 1)
        self.assertEqual(self.page.console_errors(), [])

    def test_a_first_visit_fetches_each_file_once_and_starts_on_a_megabyte_at_most(self):
        self.page.open(self.server.url("automation=1"))
        # What the browser received until the game started, as it came over the wire: the page and what it loads.
        # The sounds' pack is fetched once the first frame is up, after the game's own files have all come.
        entries = "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        deadline = time.time() + 10
        while True:
            received = self.page.driver.execute_script(
                f"return {entries}.map(e => [new URL(e.name).pathname, e.transferSize, e.startTime, e.responseEnd]);")
            if any(path == "/ridecity.sounds" for path, *_ in received) or time.time() > deadline:
                break
            time.sleep(0.1)
        first = [e for e in received if e[0] != "/ridecity.sounds"]
        sounds = [e for e in received if e[0] == "/ridecity.sounds"]
        first_bytes = sum(e[1] for e in first)
        print(f"\nfirst download: {first_bytes} bytes", file=sys.stderr)
        self.assertLessEqual(first_bytes, 1_000_000)
        self.assertEqual(len(sounds), 1, "the sounds are fetched once, after the first frame")
        self.assertGreaterEqual(sounds[0][2], max(e[3] for e in first))
        # The whole page as its server sends it, compressed (the worker may have taken the pack first).
        whole = 0
        for folder, _, names in os.walk(PAGE):
            for name in names:
                with open(os.path.join(folder, name), "rb") as f:
                    whole += len(gzip.compress(f.read(), 9, mtime=0))
        print(f"the whole page: {whole} bytes", file=sys.stderr)
        self.assertLessEqual(whole, 2_500_000)
        # The worker holds every file of the page once it is active, and took each from what the page had fetched.
        cached = self.page.driver.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.ready.then(() => caches.keys())"
            "  .then(names => caches.open(names[0])).then(c => c.keys())"
            "  .then(requests => done(requests.map(r => new URL(r.url).pathname)));")
        # The browser fetches the icons for itself; the worker leaves them to it.
        self.assertEqual(sorted(cached),
                         sorted(p for p in self.server.requests if p != "/sw.js" and not p.startswith("/icons/")))
        self.assertEqual({p: n for p, n in self.server.requests.items() if n != 1}, {}, "each file once")

    def test_new_files_on_the_server_arrive_at_the_next_start_with_a_notice_that_reloads_into_them(self):
        folder = os.path.join(self.folder, "page")
        shutil.copytree(PAGE, folder)
        self.server.stop()
        self.server = PageServer(folder)
        self.page.open(self.server.url("automation=1&scene=Main"))
        caches = "const done = arguments[0]; navigator.serviceWorker.ready.then(() => caches.keys()).then(done);"
        first = self.page.driver.execute_async_script(caches)
        self.assertEqual(len(first), 1)
        notice = "const n = document.getElementById('update'); return n && !n.hidden ? n.textContent : '';"
        self.assertEqual(self.page.driver.execute_script(notice), "", "no notice on a first visit")
        index = os.path.join(folder, "index.html")
        with open(index) as f:
            text = f.read()
        with open(index, "w") as f:
            f.write(text.replace("<title>Ridecity</title>", "<title>Ridecity, the next release</title>"))
        subprocess.run(["cmake", f"-DPAGE_DIR={folder}", f"-DTEMPLATE={SOURCE}/web/sw.js.in", "-P",
                        f"{SOURCE}/web/Worker.cmake"], check=True, capture_output=True)
        # The next start runs the release the old worker keeps, finds the new one on the server at once and says so.
        self.page.driver.refresh()
        self.page.wait_started()
        self.assertEqual(self.page.driver.title, "Ridecity")
        started = time.time()
        shown = ""
        while not shown and time.time() - started < 90:
            self.page.frames(5)
            shown = self.page.driver.execute_script(notice)
        print(f"\nthe notice came {time.time() - started:.1f} s after the start", file=sys.stderr)
        self.assertEqual(shown, "A new version is ready: tap to reload")
        self.assertLess(time.time() - started, 15, "the notice comes with the start, not a minute later")
        # Until the tap the old release plays on from its own cache, the new one's filled beside it.
        keys = "const done = arguments[0]; caches.keys().then(done);"
        waiting = self.page.driver.execute_async_script(keys)
        self.assertEqual(len(waiting), 2)
        self.assertIn(first[0], waiting)
        self.assertEqual(self.page.driver.title, "Ridecity")
        # Money of the last moment is saved by the tap before the page reloads into the new release.
        self.page.script("set sv.tutorial false\nset sv.money 777\nframes 1")
        place = self.page.driver.execute_script(
            "const r = document.getElementById('update').getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];")
        self.page.touch(*place)
        started = time.time()
        while time.time() - started < 20 and self.page.driver.title != "Ridecity, the next release":
            time.sleep(0.1)
        self.assertEqual(self.page.driver.title, "Ridecity, the next release")
        self.page.wait_started()
        self.page.frames(2)
        self.assertEqual(self.page.dump()["sv"]["money"], 777)
        self.assertEqual(self.page.driver.execute_script(notice), "")
        self.assertEqual(self.page.driver.execute_async_script(keys), [n for n in waiting if n != first[0]])


class DesktopPage(unittest.TestCase):
    def test_a_mouse_click_accepts_and_the_wheel_keys_and_a_drag_move_the_city(self):
        server = PageServer(PAGE)
        self.addCleanup(server.stop)
        page = Page(DESKTOP)
        self.addCleanup(page.close)
        page.open(server.url("automation=1"))
        self.assertEqual(page.console_errors(), [])
        self.assertEqual(page.canvas_size(), [540, 960])
        self.assertEqual(page.fit_problems(), [], "consent")
        place = page.place("btnAcceptPolicy")
        for kind in ["mousePressed", "mouseReleased"]:
            page.cdp("Input.dispatchMouseEvent", type=kind, x=place["x"], y=place["y"], button="left", clickCount=1)
        page.frames(5)
        self.assertEqual(page.dump()["scene"], "Main")
        # Past the tutorial's zoom-in the city zooms out by the wheel and the keys and pans by a mouse drag.
        page.script("wait 2.7\nset sv.tutorial false\nframes 2")
        camera = lambda: page.dump()["camera"]
        start = camera()
        self.assertTrue(start["canZoom"])
        page.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=270, y=300, deltaX=0, deltaY=100)
        page.frames(40)
        wheeled = camera()
        self.assertNotEqual(wheeled["position"], start["position"])
        page.cdp("Input.dispatchKeyEvent", type="keyDown", key="-", code="Minus", text="-")
        page.cdp("Input.dispatchKeyEvent", type="keyUp", key="-", code="Minus")
        page.frames(40)
        keyed = camera()
        self.assertNotEqual(keyed["position"], wheeled["position"])
        page.cdp("Input.dispatchMouseEvent", type="mousePressed", x=270, y=300, button="left", clickCount=1)
        for step in range(1, 11):
            page.cdp("Input.dispatchMouseEvent", type="mouseMoved", x=270 + 12 * step, y=300, button="left")
            page.frames(1)
        page.cdp("Input.dispatchMouseEvent", type="mouseReleased", x=390, y=300, button="left", clickCount=1)
        page.frames(30)
        self.assertNotEqual(camera()["mapX"], keyed["mapX"])
        # The interface fits the window and reads in it in each of the shop's tabs.
        page.tabs_fit(self)
        self.assertEqual(page.console_errors(), [])


class ProgressPage(unittest.TestCase):
    """Progress that follows the player in the page: one tab plays at a time and hands over its last progress,
    a refused IndexedDB write is shown until one goes through, and a progress code moves between the page and
    the desktop both ways."""

    def setUp(self):
        self.server = PageServer(PAGE)
        self.addCleanup(self.server.stop)
        self.page = Page(DESKTOP)
        self.addCleanup(self.page.close)
        self.folder = tempfile.mkdtemp(prefix="ridecity-web-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def note(self):
        return self.page.driver.execute_script(
            "const n = document.getElementById('ridecity-tabs-text'); return n ? n.textContent : '';")

    def wait_note(self, text, seconds=15):
        end = time.time() + seconds
        while self.note() != text and time.time() < end:
            time.sleep(0.05)
        self.assertEqual(self.note(), text)

    def play_here(self):
        self.page.driver.execute_script("document.getElementById('ridecity-tabs-button').click();")

    def test_a_second_tab_takes_the_game_over_with_the_first_tabs_last_progress(self):
        driver = self.page.driver
        self.page.open(self.server.url("automation=1&scene=Main"))
        first = driver.current_window_handle
        self.page.script("set sv.tutorial false\nset sv.money 31337\ncall SavePrefs\nwait 2")
        driver.switch_to.new_window("tab")
        second = driver.current_window_handle
        driver.get(self.server.url("automation=1&scene=Main"))
        self.wait_note("The game is open in another tab")
        # The first tab's last change is still only in its memory when the second asks.
        driver.switch_to.window(first)
        self.page.script("set sv.money 31338\ncall SavePrefs")
        driver.switch_to.window(second)
        self.play_here()
        self.page.wait_started()
        self.assertEqual(self.page.dump()["sv"]["money"], 31338)
        driver.switch_to.window(first)
        self.wait_note("The game moved to another tab")
        # And back again: nothing is lost either way.
        driver.switch_to.window(second)
        self.page.script("set sv.money 4242\ncall SavePrefs")
        driver.switch_to.window(first)
        self.play_here()  # the moved tab reloads and asks in turn
        self.wait_note("The game is open in another tab")
        self.play_here()
        self.page.wait_started()
        self.assertEqual(self.page.dump()["sv"]["money"], 4242)
        driver.switch_to.window(second)
        self.wait_note("The game moved to another tab")

    def test_a_refused_indexeddb_write_shows_the_notice_until_a_write_goes_through(self):
        self.page.open(self.server.url("automation=1&scene=Main"))
        self.page.script("set sv.tutorial false\nframes 2")
        self.page.wait_synced()
        self.page.driver.execute_script(
            "window.realPut = IDBObjectStore.prototype.put;"
            "IDBObjectStore.prototype.put = function () {"
            "  throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };")
        self.page.script("call GenerateMoey\nwait 1.5")
        problem = lambda: self.page.dump()["progress"]["saveProblem"]
        end = time.time() + 10
        while problem() != "storage full" and time.time() < end:
            self.page.frames(5)
        self.assertEqual(problem(), "storage full")
        banner = self.page.place("SaveBanner")
        self.assertTrue(banner["shown"])
        shot = self.page.screenshot()
        box = [shot.getpixel((int(banner["x"]) + dx, int(banner["y"]) + dy))
               for dx in range(-150, 150, 3) for dy in range(-15, 15, 3)]
        red = sum(1 for r, g, b in box if r > 180 and g < 120 and b < 110) / len(box)
        self.assertGreater(red, 0.4, "the banner is drawn in the warning colour")
        # The page keeps trying; once IndexedDB takes the writes again the notice goes.
        self.page.driver.execute_script("IDBObjectStore.prototype.put = window.realPut;")
        end = time.time() + 15
        while problem() != "" and time.time() < end:
            self.page.frames(10)
        self.assertEqual(problem(), "")
        self.assertFalse(self.page.place("SaveBanner")["shown"])

    def desktop_code(self, money):
        """A progress code exported by the desktop build."""
        data = os.path.join(self.folder, f"desktop-{money}")
        script = os.path.join(self.folder, "export.txt")
        with open(script, "w") as f:
            f.write(f"set sv.tutorial false\nset sv.firstTime false\nset sv.money {money}\nset sv.items[0] 4\n"
                    "call SavePrefs\nrelaunch\ncall OpenProgress\nclick ExportProgress\nframes 2\n")
        dump = os.path.join(self.folder, "dump.json")
        subprocess.run([GAME, "--headless", "--scene", "Main", "--data-dir", data, "--script", script, "--dump", dump],
                       check=True, capture_output=True)
        with open(dump) as f:
            return json.load(f)["progress"]["code"]

    def test_a_code_from_the_desktop_plays_in_the_page_and_the_pages_code_plays_on_the_desktop(self):
        self.page.open(self.server.url("automation=1&scene=Main"))
        self.page.script("set sv.tutorial false\nset sv.money 1000\nframes 2\ncall Buy 0\nframes 2")
        log = lambda: self.page.driver.execute_script(
            "return FS.analyzePath('/data/ridecity.log').exists ?"
            "  FS.readFile('/data/ridecity.log', {encoding: 'utf8'}) : '';")
        end = time.time() + 10
        while "asked the browser to keep the storage: " not in log() and time.time() < end:
            self.page.frames(5)
        self.assertIn("asked the browser to keep the storage: ", log(), "after the first purchase, once")
        # Desktop to page, through the file picker.
        code_file = os.path.join(self.folder, "code.txt")
        with open(code_file, "w") as f:
            f.write(self.desktop_code(271828) + "\n")
        from selenium.webdriver.common.by import By
        self.page.driver.find_element(By.ID, "ridecity-file").send_keys(code_file)
        end = time.time() + 10
        while self.page.dump()["progress"]["view"] != "question" and time.time() < end:
            self.page.frames(5)
        self.assertIn("271.828k money", self.page.dump()["progress"]["QuestionText"]["text"])
        self.page.script("click ConfirmProgress\nframes 5")
        self.assertEqual(self.page.dump()["sv"]["money"], 271828)
        self.assertEqual(self.page.dump()["sv"]["items"][0], 4)
        # Page to desktop: the page's own export, offered as a download, imported by the desktop build.
        self.page.script("set sv.money 161803\ncall SavePrefs\ncall OpenProgress\nclick ExportProgress\n"
                         "click SaveCodeFile\nframes 2")
        state = self.page.dump()["progress"]
        self.assertEqual(state["ExportStatus"]["text"], "Saved as ridecity-progress.txt")
        self.assertFalse(state["ExportFileText"]["text"], "the page's folder is not the player's to open")
        with open(code_file, "w") as f:
            f.write(state["code"])
        script = os.path.join(self.folder, "import.txt")
        with open(script, "w") as f:
            f.write("frames 5\nclick ConfirmProgress\nframes 5\n")
        dump = os.path.join(self.folder, "imported.json")
        subprocess.run([GAME, "--headless", "--scene", "Main", "--data-dir", os.path.join(self.folder, "fresh"),
                        "--import", code_file, "--script", script, "--dump", dump], check=True, capture_output=True)
        with open(dump) as f:
            self.assertEqual(json.load(f)["sv"]["money"], 161803)
        self.assertEqual(self.page.console_errors(), [])


def main():
    global PAGE, GAME
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the built page folder (build/web/page)")
    parser.add_argument("--game", required=True, help="the desktop build's game binary, for the reference picture")
    args, rest = parser.parse_known_args()
    PAGE = os.path.abspath(args.page)
    GAME = os.path.abspath(args.game)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()

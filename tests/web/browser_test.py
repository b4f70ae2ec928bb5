#!/usr/bin/python3
"""The browser build in a real headless Chromium, driven over its DevTools
protocol (Debian's chromium and python3-websockets; nothing else).

A new player's first launch by touch: consent, game choice, the guide; then
level 1 played by a finger held at a known point; the canvas must show the
level (a screenshot that is not one flat colour); the page is hidden (the
game saves) and reloaded, and the record must be there: level 2 and the
diamonds of level 1. Then a committed recording is replayed in the page to
the state hash the headless game gives it.

    browser_test.py SITE_DIR [--shots DIR] [--keep-going]

SITE_DIR is build/web/site. --shots writes web_loading.png, web_level.png,
web_arabic.png there (docs/screenshots is where the README's pictures live).
Exit status 0 when every check passed; every failure is printed.
"""

import argparse
import asyncio
import base64
import functools
import http.server
import itertools
import json
import os
import shutil
import signal
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websockets

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDINGS = os.path.join(HERE, "..", "replay", "recordings")
# A phone held upright; one CSS pixel per device pixel keeps software GL quick.
VIEW_W, VIEW_H = 426, 693
# Level 1's winning aim as the gameplay and replay tests know it (UI-root x).
LEVEL1_WIN_X = 100
# The pop-ups met between the first level and the next, answered by their
# first visible button (the lucky draw after a won level, the welcome pack).
ANSWERS = ["btnMore", "btnAdMore", "btnClaim", "nextBtn", "btnContinue", "btnClose"]


# [SECTION] PNG, enough of it for Chromium's screenshots

def png_pixels(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("PNG form not handled")
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def distinct_colours(png, step=4):
    """How many distinct colours a grid of every `step`-th pixel holds."""
    w, h, bpp, rows = png_pixels(png)
    seen = set()
    for y in range(0, h, step):
        row = rows[y]
        for x in range(0, w, step):
            seen.add(row[x * bpp:x * bpp + 3])
    return len(seen)


# [SECTION] the page's server and the browser

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("browser_test: chromium is missing (Debian package chromium): run ./dev setup")


# Browsers started and not yet stopped, for a stop by a signal (ctest's timeout).
BROWSERS = []


def stop_on_signal(signum, _frame):
    for proc in BROWSERS:
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    sys.exit(128 + signum)


def launch(profile):
    cmd = [find_chromium(), "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
           "--enable-unsafe-swiftshader", "--remote-debugging-port=0", f"--user-data-dir={profile}",
           f"--window-size={VIEW_W},{VIEW_H}", "--autoplay-policy=no-user-gesture-required",
           "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
           "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows", "about:blank"]
    # A session of its own: the browser's helpers (the GPU process, renderers) go with it.
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
    BROWSERS.append(proc)
    port_file = os.path.join(profile, "DevToolsActivePort")
    for _ in range(300):
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if len(lines) >= 1 and lines[0].isdigit():
                return proc, int(lines[0])
        if proc.poll() is not None:
            raise RuntimeError("chromium exited: " + proc.stderr.read().decode(errors="replace")[-2000:])
        time.sleep(0.1)
    stop_browser(proc)
    raise RuntimeError("chromium did not open its DevTools port")


def stop_browser(proc):
    """Ends the browser and every process of its session."""
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        pass
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.wait()
    if proc in BROWSERS:
        BROWSERS.remove(proc)


class Page:
    """One tab over the DevTools protocol."""

    def __init__(self, ws):
        self.ws = ws
        self.ids = itertools.count(1)
        self.pending = {}
        self.console = []
        self.reader = asyncio.ensure_future(self._read())

    async def _read(self):
        async for message in self.ws:
            msg = json.loads(message)
            if "id" in msg and msg["id"] in self.pending:
                self.pending.pop(msg["id"]).set_result(msg)
            elif msg.get("method") == "Runtime.consoleAPICalled":
                args = msg["params"].get("args", [])
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif msg.get("method") == "Runtime.exceptionThrown":
                d = msg["params"]["exceptionDetails"]
                self.console.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))

    async def call(self, method, **params):
        i = next(self.ids)
        fut = asyncio.get_event_loop().create_future()
        self.pending[i] = fut
        await self.ws.send(json.dumps({"id": i, "method": method, "params": params}))
        msg = await asyncio.wait_for(fut, 60)
        if "error" in msg:
            raise RuntimeError(f"{method}: {msg['error'].get('message')}")
        return msg.get("result", {})

    async def js(self, expression):
        r = await self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails'].get('text')}")
        return r.get("result", {}).get("value")

    async def probe(self, function, *args):
        """A WebProbe answer (JSON text from the module), decoded."""
        call = ",".join(json.dumps(a) for a in args)
        types = ",".join("'number'" if isinstance(a, (int, float)) else "'string'" for a in args)
        text = await self.js(
            "(() => { try { return window.Module && ['running', 'replayed'].includes(Module.sdStatus) ?"
            f" Module.ccall('{function}', 'string', [{types}], [{call}]) : 'null'; }} catch (e) {{ return 'null'; }} }})()")
        return json.loads(text) if text else None

    async def state(self):
        return await self.probe("WebProbeState")

    async def until(self, what, check, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = await check()
            if value:
                return value
            await asyncio.sleep(0.1)
        raise TimeoutError(what)

    async def frames(self, n):
        """Waits for n animation frames (the game runs one per animation frame)."""
        await self.js("new Promise((done) => { let k = 0;"
                      f" const step = () => (++k >= {n} ? done(true) : requestAnimationFrame(step));"
                      " requestAnimationFrame(step); })")

    async def touch(self, point, frames=3):
        """A real one-finger touch at a CSS point of the canvas, held for some
        frames (on a slow machine a press and a lift within one frame would
        make no aim)."""
        box = await self.js("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return [r.left, r.top]; })()")
        x, y = box[0] + point["x"], box[1] + point["y"]
        await self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        await self.frames(frames)
        await self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def screenshot(self):
        r = await self.call("Page.captureScreenshot", format="png")
        return base64.b64decode(r["data"])

    async def open(self, url):
        await self.js("window.Module = undefined")
        await self.call("Page.navigate", url=url)
        await self.until("the page to load", lambda: self.js("document.readyState === 'complete'"), 30)


# [SECTION] the checks

class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, ok, what):
        print(("ok    " if ok else "FAIL  ") + what, flush=True)
        if not ok:
            self.failures.append(what)
        return ok


async def wait_running(page, timeout=90):
    status = await page.until("the game to start",
                              lambda: page.js("window.Module && ['running','failed','replayed']"
                                              ".includes(Module.sdStatus) ? Module.sdStatus : null"),
                              timeout)
    if status == "failed":
        out = await page.js("Module.sdOut.slice(-15).join('\\n')")
        raise RuntimeError("the game failed to start:\n" + (out or ""))


async def unlocked(page):
    st = await page.state()
    return st is not None and not st.get("locked")


async def tap_when(page, path, timeout=30, settle=1.3):
    """As a player would: waits for the button, lets its pop-up finish opening
    (the game drops taps while an animation runs), taps it."""
    await page.until(f'"{path}" to show', lambda: page.probe("WebProbeFind", path), timeout)
    await asyncio.sleep(settle)
    await page.until("the screens to settle", lambda: unlocked(page), timeout)
    point = await page.until(f'"{path}" to stay', lambda: page.probe("WebProbeFind", path), timeout)
    await page.touch(point)


async def tap_until(page, path, took, what, timeout=30, tries=3):
    """tap_when, then waits for the tap's effect (took: an async check); a tap
    the game let fall (a click lock taken again between the check and the
    touch, which a loaded machine makes likelier) is given again, as a player
    would. Only for taps whose effect shows."""
    for attempt in range(tries):
        await tap_when(page, path, timeout)
        try:
            return await page.until(what, took, 8)
        except TimeoutError:
            if attempt + 1 == tries:
                raise
            print(f"      the tap on {path} did not take; tapping again", flush=True)


async def until_level_stands(page, timeout=120):
    """Frames until a level waits for the finger, answering the guide and the
    pop-ups on the way."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        st = await page.state()
        if st and st.get("levelStands") and not any(s in st["screens"] for s in ("UIDiamond_61", "UIDiamondMore_61")):
            return st
        target = await page.probe("WebProbeGuideTarget")
        if target:
            await asyncio.sleep(1.3)
            await page.until("the screens to settle", lambda: unlocked(page), 30)
            target = await page.probe("WebProbeGuideTarget")
            if target:
                await page.touch(target)
                continue
        for name in ANSWERS:
            point = await page.probe("WebProbeFind", name)
            if point:
                await asyncio.sleep(1.3)
                await page.until("the screens to settle", lambda: unlocked(page), 30)
                point = await page.probe("WebProbeFind", name)
                if point:
                    await page.touch(point)
                break
        await asyncio.sleep(0.2)
    raise TimeoutError("no level became ready to aim; open: " + ", ".join((await page.state())["screens"]))


async def hide_page(page):
    """The page goes to the background as a phone's browser sends it there."""
    await page.js("""(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
    })()""")


def expected_hash(name):
    with open(os.path.join(RECORDINGS, "hashes.txt")) as f:
        for line in f:
            words = line.split()
            if len(words) >= 2 and not line.startswith("#") and words[0] == name:
                return words[1]
    return None


async def run(args):
    checks = Checks()
    server = serve(args.site)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="slotdrift-chromium-")
    proc, port = launch(profile)
    try:
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        ws_url = next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page")
        async with websockets.connect(ws_url, max_size=64 * 1024 * 1024) as ws:
            page = Page(ws)
            await page.call("Runtime.enable")
            await page.call("Page.enable")
            await page.call("Emulation.setDeviceMetricsOverride", width=VIEW_W, height=VIEW_H,
                            deviceScaleFactor=1, mobile=True)
            await page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
            try:
                await first_launch_and_reload(page, base, checks, args)
                await replay_in_page(page, base, checks)
                if args.shots:
                    await arabic_shot(page, base, checks, args)
            except (TimeoutError, RuntimeError, asyncio.TimeoutError) as e:
                checks.expect(False, f"the run went on: {e}")
                st = None
                try:
                    st = await page.state()
                except Exception:  # the page itself may be gone
                    pass
                print("      state: " + json.dumps(st), flush=True)
                print("      console (last lines):\n        " + "\n        ".join(page.console[-20:]), flush=True)
    finally:
        stop_browser(proc)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    return checks.failures


async def first_launch_and_reload(page, base, checks, args):
    await page.open(base)
    # The page's own loading text, then the game's loading screen.
    if args.shots:
        await page.until("the loading screen", lambda: page.probe("WebProbeFind", "UILoading_61"), 90)
        await asyncio.sleep(0.5)
        write_shot(args, "web_loading.png", await page.screenshot())
    await wait_running(page)
    # Consent: unticked on the loading screen, then given in the pop-up.
    await tap_when(page, "UILoading_61/agreeNode/btnAgree", 60)

    async def consent_given():
        st = await page.state()
        return st is not None and (st.get("hasAgree") or "UIAgree_61" not in st["screens"])

    await tap_until(page, "UIAgree_61/Panel/btnYes", consent_given, "the consent pop-up to close")
    # A game picked: the choice's submit button shows (the pick is a toggle, so
    # the tap is given again only while it has not shown).
    await tap_until(page, "Game1/choose/btnGameType", lambda: page.probe("WebProbeFind", "btnContent/btnSunmit"),
                    '"btnContent/btnSunmit" to show')
    await tap_when(page, "btnContent/btnSunmit")
    st = await until_level_stands(page)
    checks.expect(st.get("level") == 0 and st.get("hasAgree") is True,
                  f"first launch by touch reaches level 1 with consent given (level {st.get('level')})")
    await asyncio.sleep(1)
    # Level 1: the finger held at the winning point, then lifted. Real frames
    # vary in length on a loaded machine; a run that ends in a crash is
    # retried through the retry panel, as a player would.
    outcome = None
    for attempt in range(3):
        aim = await page.probe("WebProbeAim", LEVEL1_WIN_X)
        await page.touch(aim, frames=6)
        outcome = await page.until(
            "level 1 to end",
            lambda: page.js("(() => { const s = JSON.parse(Module.ccall('WebProbeState', 'string', [], []));"
                            " return s.state === 'Success' || s.level >= 1 ? 'won' : s.state === 'Fail' ? 'crashed'"
                            " : null; })()"), 40)
        if outcome == "won":
            break
        print("      the car crashed; retrying", flush=True)
        await tap_when(page, "RetryPanel/Panel/retryBtn")
        await until_level_stands(page)
        await asyncio.sleep(1)
    checks.expect(outcome == "won", "level 1 played by touch is won")
    st = await until_level_stands(page)
    checks.expect(st.get("level") == 1 and st.get("zuanShi", 0) > 0,
                  f"level 2 stands and level 1's diamonds are in the balance ({st.get('zuanShi')})")
    await asyncio.sleep(1.5)
    shot = await page.screenshot()
    colours = distinct_colours(shot)
    checks.expect(colours > 40, f"the canvas shows the level (a screenshot of {colours} colours)")
    if args.shots:
        write_shot(args, "web_level.png", shot)
    frame = await page.js("""new Promise((done) => {
        let n = 0, t0 = 0;
        const step = (t) => { if (n === 0) t0 = t; if (++n === 61) done((t - t0) / 60); else requestAnimationFrame(step); };
        requestAnimationFrame(step); })""")
    print(f"      frame time in the page: {frame:.1f} ms ({VIEW_W}x{VIEW_H}, software GL)", flush=True)
    # The page hides (the game saves and writes IndexedDB), then reloads.
    before = await page.state()
    writes = before["writes"]
    await hide_page(page)
    await page.until("the data folder to reach IndexedDB",
                     lambda: page.js(f"(() => {{ const s = JSON.parse(Module.ccall('WebProbeState', 'string', [], []));"
                                     f" return s.writes > {writes} && !s.writing; }})()"), 30)
    await page.open(base)
    await wait_running(page)
    st = await until_level_stands(page)
    checks.expect(st.get("level") == before["level"] and abs(st.get("zuanShi", 0) - before["zuanShi"]) < 1e-9,
                  f"after a reload the record is kept: level {st.get('level') + 1}, "
                  f"{st.get('zuanShi')} diamonds (saved: level {before['level'] + 1}, {before['zuanShi']})")
    checks.expect(not any(s in st["screens"] for s in ("UILoading_61", "UIChooseGame_61")) or st.get("hasAgree"),
                  "the reload does not ask for consent or a game again")


async def replay_in_page(page, base, checks, name="level-won-after-crash"):
    want = expected_hash(name)
    await page.open(f"{base}?replay={name}")
    await wait_running(page, 120)
    await page.until("the replay to end", lambda: page.js("Module.sdStatus === 'replayed'"), 180)
    lines = await page.js("Module.sdOut.filter((l) => l.startsWith('state hash: '))")
    got = lines[-1].split(": ", 1)[1] if lines else None
    checks.expect(got is not None and got == want,
                  f"the page replays {name} to the headless state hash ({got} against {want})")


async def arabic_shot(page, base, checks, args):
    await page.call("Storage.clearDataForOrigin", origin=base.rsplit("/", 1)[0], storageTypes="all")
    await page.open(f"{base}?lang=ar")
    await wait_running(page)
    await page.until("the loading screen", lambda: page.probe("WebProbeFind", "UILoading_61/agreeNode/btnAgree"), 60)
    await asyncio.sleep(1.5)
    write_shot(args, "web_arabic.png", await page.screenshot())


def write_shot(args, name, png):
    os.makedirs(args.shots, exist_ok=True)
    with open(os.path.join(args.shots, name), "wb") as f:
        f.write(png)
    print(f"      wrote {os.path.join(args.shots, name)}", flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("site", help="the page's folder (build/web/site)")
    ap.add_argument("--shots", help="write the page's screenshots into this folder")
    args = ap.parse_args()
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGINT, stop_on_signal)
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"browser_test: {args.site}/index.html is missing: build the page first (./dev web build)")
    failures = asyncio.get_event_loop().run_until_complete(run(args))
    if failures:
        print(f"browser_test: {len(failures)} check(s) failed", flush=True)
        sys.exit(1)
    print("browser_test: every check passed", flush=True)


if __name__ == "__main__":
    main()

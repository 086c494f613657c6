#!/usr/bin/env python3
"""The browser build played in headless Chromium: the page loads and, once tapped,
draws the Title; a button held reads its label aloud through the browser's voice; a
tap on "Novo jogo" reaches the character creation, where a name typed with an accent
and an emoji is drawn, the emoji in colour. In a second page load the test
pilot plays a new game up to the first save and a video spot: the clip plays on the
game's video screen, pays once when watched to its end and not again. After a reload
the setting and the save are still there (the browser's storage), and "Continuar"
takes the game back to the city.

Usage: web_test.py SITE_FOLDER [--figures]   (--figures also prints the page's timings
and the frame rate of each scene it plays, for docs/performance.md)
"""
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SERVE = os.path.join(HERE, "..", "..", "tools", "web", "serve.py")


def serve(site):
    server = subprocess.Popen([sys.executable, SERVE, site, "0"], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    match = re.search(r"http://127\.0\.0\.1:\d+/", line)
    if not match:
        server.kill()
        raise RuntimeError(f"the server printed no address: {line!r}")
    return server, match.group(0)


def center(browser, name):
    text = browser.wait_for(f"Module.ccall('cid_center_of', 'string', ['string'], [{name!r}])",
                            what=f'"{name}" on the screen')
    x, y = (float(v) for v in text.split())
    return x, y


def slider(browser, name):
    return browser.evaluate(f"Module.ccall('cid_slider', 'number', ['string'], [{name!r}])")


def scene(browser):
    return browser.evaluate("Module.ccall('cid_scene', 'string', [], [])")


def text(browser, name):
    return browser.evaluate(f"Module.ccall('cid_text', 'string', ['string'], [{name!r}])")


def position(browser):
    """Where the avatar stands: (x, y, z)."""
    text = browser.evaluate("Module.ccall('cid_position_of_tagged', 'string', ['string'], ['Player'])")
    return tuple(float(v) for v in text.split())


def distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5


def camera_size(browser, name):
    return browser.evaluate(f"Module.ccall('cid_camera_size', 'number', ['string'], [{name!r}])")


def start(browser, url, script=None):
    """Opens the page, waits for its download and taps to start; with a script of
    pilot steps, the game plays it (the page's ?input=)."""
    browser.navigate(url + ("?input=/tmp/pilot.input" if script else ""))
    browser.wait_for("window.cidTimes && window.cidTimes.ready", timeout=90, what="the page to load")
    if script:
        browser.evaluate(f"FS.writeFile('/tmp/pilot.input', {json.dumps(script)})")
    browser.tap(640, 360)
    browser.wait_for("window.cidTimes.firstFrame", timeout=30, what="the first frame")


def frames_per_second(browser, seconds=5.0):
    first = browser.evaluate("Module._cid_frames()")
    time.sleep(seconds)
    return (browser.evaluate("Module._cid_frames()") - first) / seconds


# A new game up to the first save (after the aunt's welcome), then the video spot
# nearest to the start.
NEW_GAME_AND_VIDEO = """\
tap "Novo jogo"
wait scene CharacterCreation
tap Nome
type "Ana"
tap "Botão Menina"
tap Pronto
wait scene City
walk "Tia Mei"
tap chat
choose "Oba!"
continue
expect save 0 has Ana
walk "Vídeo Ruas"
tap watch
"""

VIDEO = "Object.values(Module.cidVideo.streams)"


def watch_to_the_end(browser):
    """Waits for the clip to play, then takes it to its last second; the screen closes."""
    browser.wait_for(f"Module.cidVideo && {VIDEO}.length == 1 && {VIDEO}[0].el.currentTime > 1",
                     timeout=120, what="the video to play")
    browser.evaluate(f"{VIDEO}[0].el.currentTime = {VIDEO}[0].el.duration - 0.5")
    browser.wait_for(f"{VIDEO}.length == 0", timeout=20, what="the video screen to close at the end")


def not_blank(picture):
    """Many colours, and the page's own background (the colour of its start screen)
    on less than half of the picture."""
    width, height, rows = picture
    colours, background, samples = set(), 0, 0
    for y in range(0, height, 8):
        row = rows[y]
        for x in range(0, width, 8):
            pixel = row[3 * x:3 * x + 3]
            colours.add(pixel)
            background += pixel == bytes((0x1D, 0x3B, 0x53))
            samples += 1
    return len(colours) > 20 and background < samples / 2


def pixels_in(picture, box, test):
    """Every other pixel of the picture (in the box (left, top, right, bottom) when one is
    given) for which test(r, g, b) holds."""
    width, height, rows = picture
    left, top, right, bottom = (int(v) for v in box) if box else (0, 0, width, height)
    count = 0
    for y in range(max(0, top), min(height, bottom), 2):
        row = rows[y]
        for x in range(max(0, left), min(width, right), 2):
            count += test(*row[3 * x:3 * x + 3])
    return count


def ink_pixels(picture, colour, tolerance=12, box=None):
    """Pixels within `tolerance` of `colour` on every channel."""
    return pixels_in(picture, box, lambda *pixel: all(abs(pixel[i] - colour[i]) <= tolerance for i in range(3)))


def emoji_yellow_pixels(picture, box):
    """The yellow of an emoji's face: strong red, middle green, little blue."""
    return pixels_in(picture, box, lambda r, g, b: r > 200 and 120 < g < 235 and b < 90)


def main():
    site = sys.argv[1]
    figures = "--figures" in sys.argv
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            failures.append(what)

    if not all(os.path.isfile(os.path.join(site, "videos", "ruas" + kind)) for kind in (".webm", ".mp4")):
        check(False, "the videos are beside the page (tools/web/build.sh makes them)")
        return 1
    server, url = serve(site)
    browser = Browser()
    try:
        start(browser, url)
        times = browser.evaluate("window.cidTimes")
        browser.wait_for("Module._cid_frames() > 10", what="ten frames")
        check(scene(browser) == "Title", "the game starts on the Title")
        title = browser.screenshot()
        check(not_blank(title), "the Title is drawn (the picture is not blank)")
        # The game's name is cream letters; letters drawn wrong (in WebGL a font texture
        # read through a swizzle comes out red on black) have none of that colour.
        cream = ink_pixels(title, (0xFF, 0xF8, 0xE1))
        check(cream > 200, f"the Title's letters are drawn in their colour ({cream} cream pixels)")
        if figures:
            print(f"page ready {times['ready']:.0f} ms after opening, first frame {times['firstFrame']:.0f} ms "
                  f"({times['firstFrame'] - times['tap']:.0f} ms after the tap)")
            print(f"Title: {frames_per_second(browser):.1f} frames per second at 1280x720")

        # A button held reads its label; the browser's voice is asked for it.
        x, y = center(browser, "Configurações")
        browser.tap(x, y, hold=1.0)
        spoken = browser.wait_for("Module.cidSpeech && Module.cidSpeech.last", timeout=10, what="a line spoken")
        check(spoken["text"] == "Configurações", f"a held button is read by the browser's voice ({spoken['text']!r})")

        # A setting written in this page load: the effects volume, tapped near the left end.
        browser.tap(*center(browser, "Configurações"))
        x, y = center(browser, "Effects Volume")
        before = slider(browser, "Effects Volume")
        stored = browser.evaluate("Module.cidStored")
        browser.tap(x - 160, y)
        browser.wait_for(f"Module.cidStored > {stored}", timeout=20, what="the setting to be stored")
        changed = slider(browser, "Effects Volume")
        check(0 <= changed < before - 0.2, f"a tap on the effects slider sets it ({before:.2f} -> {changed:.2f})")
        browser.tap(*center(browser, "Fechar Configurações"))
        browser.tap(*center(browser, "Novo jogo"))
        reached = browser.wait_for("Module.ccall('cid_scene', 'string', [], []) == 'CharacterCreation'",
                                   timeout=20, what="the character creation")
        check(bool(reached), 'a tap on "Novo jogo" opens the character creation')
        # A name with an accented letter and an emoji, on the white name field: the letters
        # come out dark, the emoji in its own yellow (a build without the colour font
        # draws no emoji at all).
        x, y = center(browser, "Nome")
        box = (x - 240, y - 36, x + 240, y + 36)
        empty = browser.screenshot()
        browser.tap(x, y)
        browser.type_text("Zé Ávila 🙂")
        time.sleep(1)
        named = browser.screenshot()
        letters = ink_pixels(named, (0x26, 0x32, 0x38), 40, box) - ink_pixels(empty, (0x26, 0x32, 0x38), 40, box)
        yellow = emoji_yellow_pixels(named, box) - emoji_yellow_pixels(empty, box)
        check(letters > 40 and yellow > 40,
              f"a name with an accent and an emoji is drawn ({letters} letter pixels, {yellow} yellow emoji pixels)")
        if figures:
            print(f"CharacterCreation: {frames_per_second(browser):.1f} frames per second at 1280x720")

        # A new game played to its first save and a video spot, in a second page load.
        start(browser, url, NEW_GAME_AND_VIDEO)
        browser.wait_for("Module.ccall('cid_scene', 'string', [], []) == 'City'", timeout=60, what="the city")
        if figures:
            print(f"City: {frames_per_second(browser):.1f} frames per second at 1280x720")
        browser.wait_for(f"Module.cidVideo && {VIDEO}.length == 1 && {VIDEO}[0].el.currentTime > 1",
                         timeout=180, what="the video to play")
        pictures = browser.evaluate("Module.cidVideo.pictures")
        time.sleep(1)
        drawn = browser.evaluate("Module.cidVideo.pictures") - pictures
        source = browser.evaluate(f"{VIDEO}[0].el.currentSrc").rsplit("/", 1)[-1]
        check(drawn >= 3 and not_blank(browser.screenshot()) and source == "ruas.mp4",
              f"the clip plays on the video screen ({source}, {drawn} pictures in a second)")
        if figures:
            print(f"City with a video: {frames_per_second(browser, 3):.1f} frames per second at 1280x720")
        money = int(text(browser, "Money Value"))
        watch_to_the_end(browser)
        paid = int(text(browser, "Money Value"))
        browser.tap(*center(browser, "watch"))
        watch_to_the_end(browser)
        again = int(text(browser, "Money Value"))
        check(paid == money + 10 and again == paid,
              f"a video watched to its end pays once ({money} -> {paid}, then {again})")
        browser.tap(*center(browser, "watch"))
        browser.wait_for(f"{VIDEO}.length == 1", timeout=20, what="the video screen")
        browser.tap(*center(browser, "Fechar"))
        closed = browser.wait_for(f"{VIDEO}.length == 0", timeout=10, what="the screen to close")
        check(bool(closed) and int(text(browser, "Money Value")) == again, '"Fechar" closes the video, paying nothing')

        # The reload: the page starts again from the browser's storage.
        start(browser, url)
        browser.wait_for("Module._cid_frames() > 10", what="ten frames after the reload")
        browser.tap(*center(browser, "Configurações"))
        center(browser, "Effects Volume")
        after = slider(browser, "Effects Volume")
        check(abs(after - changed) < 1e-3, f"the setting survives a reload ({after:.2f})")
        browser.tap(*center(browser, "Fechar Configurações"))
        summary = text(browser, "Resumo")
        check(summary.startswith("Cidade"), f'the save survives a reload ("Continuar": {summary!r})')
        browser.tap(*center(browser, "Continuar"))
        browser.wait_for("Module.ccall('cid_scene', 'string', [], []) == 'City'", timeout=30, what="the city")
        name = browser.wait_for("Module.ccall('cid_text', 'string', ['string'], ['Player Name'])", timeout=10,
                                what="the player's name")
        check(name == "Ana", f'"Continuar" goes back to the saved game ({name!r} in the city)')

        # Two fingers at once: one pushes the joystick, the other holds the run button.
        jx, jy = center(browser, "Joystick")
        run = center(browser, "Run Button")
        before = position(browser)
        browser.touch("touchStart", {1: (jx, jy)})
        for step in range(1, 6):
            browser.touch("touchMove", {1: (jx, jy - 12 * step)})
            time.sleep(0.03)
        browser.touch("touchStart", {1: (jx, jy - 60), 2: run})
        time.sleep(0.8)
        moved = distance(before, position(browser))
        browser.touch("touchEnd", {1: (jx, jy - 60)})
        browser.touch("touchEnd", {})
        check(moved > 3, f"the joystick walks while a second finger holds the run button ({moved:.1f} units)")

        # The map: two fingers spread zoom in, two fingers pinched zoom out.
        browser.tap(*center(browser, "Botão Mapa"))
        browser.wait_for("Module.ccall('cid_camera_size', 'number', ['string'], ['Map Camera']) > 0", timeout=10,
                         what="the map")
        sizes = [camera_size(browser, "Map Camera")]
        for start_gap, step in ((80, 15), (240, -15)):
            browser.touch("touchStart", {1: (640 - start_gap, 360), 2: (640 + start_gap, 360)})
            for k in range(1, 11):
                browser.touch("touchMove", {1: (640 - start_gap - step * k, 360), 2: (640 + start_gap + step * k, 360)})
                time.sleep(0.05)
            browser.touch("touchEnd", {})
            time.sleep(0.3)
            sizes.append(camera_size(browser, "Map Camera"))
        check(sizes[1] < sizes[0] < sizes[2], f"on the map, fingers spread zoom in and pinched zoom out ({sizes})")
    except Exception as error:  # a timeout or a page error fails the test with its reason
        check(False, f"{type(error).__name__}: {error}")
        for line in browser.console[-20:]:
            print("  console:", line)
    finally:
        browser.close()
        server.terminate()
        server.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

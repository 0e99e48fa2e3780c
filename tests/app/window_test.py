#!/usr/bin/env python3
"""The program in a real window: starts the built vantorel under a private Xvfb display as the
README's run command does, takes screenshots of the X screen and checks what a person would
see: the window's size and place, the game screen with its intro, sand drawn with the pointer
falling into a heap and standing still while paused, typing and the clipboard both ways through
a sign's text box, a world saved to a local file, found in the file browser and opened back, a
stamp made, found in the stamp browser and placed, scale 2, kiosk mode, a missing save file's error, the crash screen, and a
clean stop on SIGTERM that writes the preferences into the "ddir" folder.

Usage: window_test.py PROGRAM SCREENSHOT_FOLDER
Fails when Xvfb, xdotool, ImageMagick's import or xclip is missing: scripts/setup.sh installs them."""
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WIDTH, HEIGHT = 629, 424
FIELD_W, FIELD_H = 612, 384 # the field, in the window's upper-left
SCREEN_W, SCREEN_H = 1280, 1024
# The tool strip: one 30 x 18 button per tool of the shown menu, the first at x 573, the
# next 31 pixels to the left; each is filled with its tool's colour.
STRIP_Y, STRIP_H = 385, 18
# The right-hand column's menu buttons, 15 x 15 at x 613: the last menu lowest, at y 376,
# each earlier one 16 pixels higher. Hovering one shows its tools.
MENU_COUNT, TOOLS_MENU = 15, 13
# The bottom bar's row of buttons.
BAR_Y = HEIGHT - 16
# Where the pointer rests while pictures are compared: over the field, so every run draws the
# same brush outline there.
REST = (500, 300)
SAND = (255, 208, 144)
PROPERTY_TOOL = (254, 169, 0) # the tools menu's PROP button; SIGN is the one to its left
SIGN_FRAME = (192, 192, 192)
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
# The sign editor (200 x 87) and error dialogues (200 wide) are centred; the editor's text
# box, inside its frame, at (8, 25) and 184 x 17.
EDITOR_X, EDITOR_Y = (WIDTH - 200) // 2, (HEIGHT - 87) // 2
EDITOR_TEXT = (EDITOR_X + 8 + 2, EDITOR_Y + 25 + 2, 184 - 4, 17 - 4)
ERROR_TITLE = (255, 64, 32)
# The crash screen's fill, (17, 114, 169) at alpha 210 over black.
CRASH_COLOUR = (17 * 210 >> 8, 114 * 210 >> 8, 169 * 210 >> 8)
# The bottom bar's open button (Ctrl: the file browser), the save button's new-name half (Ctrl:
# save to the computer) and the erase button.
OPEN_BUTTON, SAVE_NEW_NAME, ERASE_BUTTON = (9, BAR_Y + 7), (120, BAR_Y + 7), (WIDTH - 159 + 8, BAR_Y + 7)
# The save-to-computer dialog (220 x 200, centred): its title in (140, 140, 255).
SAVE_DIALOG = ((WIDTH - 220) // 2, (HEIGHT - 200) // 2, 220, 200)
INFORMATION_TITLE = (140, 140, 255)
# The file browser (450 x 300, centred): its first save button, 106 x 78, inside the list at (4, 45).
FILE_BROWSER = ((WIDTH - 450) // 2, (HEIGHT - 300) // 2)
FIRST_FILE = (FILE_BROWSER[0] + 4 + 2, FILE_BROWSER[1] + 45 + 2, 106, 78)
# The stamp browser covers the window; its first stamp button is 121 x 85 at (2, 52).
FIRST_STAMP = (2, 52, 121, 85)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


# {==== Screenshots ====

class Image:
    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x:3 * x + 3])

    def crop(self, x, y, w, h):
        return [bytes(self.rows[y + j][3 * x:3 * (x + w)]) for j in range(h)]


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what import writes for PNG24."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if channels == 4:
            line = bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        rows.append(bytes(line))
    return Image(width, height, rows)


# }==== Screenshots ====

# {==== The display and the program ====

class Display:
    """A private Xvfb screen with a white root, so the window stands out from it."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-nolisten", "tcp", "-wr"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        self.env.pop("SDL_VIDEODRIVER", None)

    def close(self):
        self.server.terminate()
        self.server.wait(10)

    def tool(self, *args, input=None, timeout=10):
        return subprocess.run(list(args), env=self.env, input=input, capture_output=True, timeout=timeout)

    def offer_clipboard(self, text):
        """xclip stays in the background holding the selection, so its output is not waited for."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=self.env, input=text,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def screenshot(self, folder, name):
        path = os.path.join(folder, name + ".png")
        result = self.tool("import", "-window", "root", "-depth", "8", "PNG24:" + path, timeout=30)
        assert result.returncode == 0, result.stderr
        return read_png(path)


class Program:
    def __init__(self, display, program, args, cwd):
        self.display = display
        self.window = self.geometry = None
        # Where raster pixel (0, 0) lies on the X screen, and how many screen pixels one takes.
        self.origin, self.scale = None, 1
        # A loaded machine now and then refuses a connection to the X server; the program then
        # stops at once, and is started again.
        for attempt in range(3):
            self.log = open(os.path.join(cwd, "program.log"), "w")
            self.process = subprocess.Popen([program] + args, cwd=cwd, env=display.env, stdout=self.log,
                                            stderr=subprocess.STDOUT)
            self.wait_for_window()
            if self.geometry is not None or self.process.poll() is None:
                break
            self.log.close()
            with open(self.log.name) as f:
                if "Couldn't open X11 display" not in f.read():
                    break
            time.sleep(1)
        if self.geometry is None:
            if not self.log.closed:
                self.log.flush()
            with open(self.log.name) as f:
                print("no window; the program (status %s) printed:\n%s" % (self.process.poll(), f.read()))

    def wait_for_window(self):
        display = self.display
        deadline = time.time() + 40 # generous: CI runs this beside the other tests
        while time.time() < deadline and self.process.poll() is None:
            found = display.tool("xdotool", "search", "--name", "^Vantorel$").stdout.split()
            if found:
                self.window = found[0].decode()
                values = {}
                for line in display.tool("xdotool", "getwindowgeometry", "--shell", self.window).stdout.decode().split():
                    key, _, value = line.partition("=")
                    values[key] = int(value) if value.lstrip("-").isdigit() else value
                self.geometry = (values["X"], values["Y"], values["WIDTH"], values["HEIGHT"])
                self.origin = self.geometry[:2]
                break
            time.sleep(0.1)

    def stop(self, sig=signal.SIGTERM):
        if self.process.poll() is None:
            self.process.send_signal(sig)
        try:
            return self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return self.process.wait()
        finally:
            self.log.close()

    def key(self, *keys):
        self.display.tool("xdotool", "key", "--delay", "40", *keys)

    def type(self, text):
        self.display.tool("xdotool", "type", "--delay", "40", text)

    def at(self, x, y):
        """A raster pixel's place on the X screen, as xdotool arguments."""
        return [str(self.origin[0] + x * self.scale), str(self.origin[1] + y * self.scale)]

    def move(self, x, y):
        self.display.tool("xdotool", "mousemove", *self.at(x, y))

    def click(self, x, y):
        self.display.tool("xdotool", "mousemove", *self.at(x, y), "sleep", "0.1", "click", "1")

    def drag(self, points):
        """Presses the left button at the first point, moves through the others, lets go at the
        last; the pauses let the program see every step in a frame of its own."""
        args = ["mousemove", *self.at(*points[0]), "sleep", "0.1", "mousedown", "1"]
        for point in points[1:]:
            args += ["sleep", "0.05", "mousemove", *self.at(*point)]
        args += ["sleep", "0.1", "mouseup", "1"]
        self.display.tool("xdotool", *args)

    def clipboard(self):
        return self.display.tool("xclip", "-o", "-selection", "clipboard").stdout.decode()


# }==== The display and the program ====

# {==== What the screen shows ====

def window_image(shot, origin, scale=1):
    return shot.crop(origin[0], origin[1], WIDTH * scale, HEIGHT * scale)


def field_image(shot, origin):
    return shot.crop(origin[0], origin[1], FIELD_W, FIELD_H)


def bounding_box(shot, background):
    xs, ys = [], []
    for y in range(shot.height):
        row = shot.rows[y]
        for x in range(shot.width):
            if tuple(row[3 * x:3 * x + 3]) != background:
                xs.append(x)
                ys.append(y)
                break
        else:
            continue
        for x in range(shot.width - 1, -1, -1):
            if tuple(row[3 * x:3 * x + 3]) != background:
                xs.append(x)
                break
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def pixels(shot, origin, box, test):
    """The raster pixels (x, y) inside box = (x, y, w, h) whose colour passes test."""
    x0, y0, w, h = box
    found = []
    for y in range(y0, y0 + h):
        row = shot.rows[origin[1] + y]
        for x in range(x0, x0 + w):
            i = 3 * (origin[0] + x)
            if test(tuple(row[i:i + 3])):
                found.append((x, y))
    return found


def near(colour, tolerance=24):
    return lambda c: all(abs(a - b) <= tolerance for a, b in zip(c, colour))


def bright(c):
    return sum(c) >= 3 * 160


def lit(c):
    return c != BLACK


def strip_button(shot, origin, colour):
    """The left edge of the tool strip's button filled with colour, or None."""
    found = pixels(shot, origin, (0, STRIP_Y + 2, FIELD_W, STRIP_H - 4), lambda c: c == colour)
    if not found:
        return None
    return min(p[0] for p in found) - 2 # the fill leaves a 2-pixel edge for the border


def menu_button(index):
    return (613 + 7, 376 - 16 * (MENU_COUNT - 1 - index) + 7)


def intro_shown(shot, origin):
    # Its lines of text cover the empty field's upper part.
    return len(pixels(shot, origin, (16, 20, 580, 200), bright)) > 2000


def game_screen_shown(shot, origin):
    """The bottom bar, the right-hand column and the tool strip drawn, no intro over them."""
    bar = len(pixels(shot, origin, (0, BAR_Y, WIDTH, 16), bright))
    column = len(pixels(shot, origin, (613, 152, 15, 240), bright))
    strip = len(pixels(shot, origin, (0, STRIP_Y, FIELD_W, STRIP_H), lit))
    return bar > 300 and column > 200 and strip > 3000 and not intro_shown(shot, origin)


def empty_field(shot, origin):
    """Black inside the solid edge, but for the brush outline around the resting pointer."""
    return len(pixels(shot, origin, (4, 4, FIELD_W - 8, FIELD_H - 8), lit)) < 200


def text_extent(shot, origin, box):
    """The first and last column of box holding white text, or None."""
    found = pixels(shot, origin, box, lambda c: c == WHITE)
    return (min(p[0] for p in found), max(p[0] for p in found)) if found else None


def wait_for(display, folder, name, condition, seconds=20):
    """Screenshots until condition(shot) holds (frames arrive at their own pace)."""
    deadline = time.time() + seconds
    while True:
        shot = display.screenshot(folder, name)
        if condition(shot) or time.time() > deadline:
            return shot
        time.sleep(0.2)


def read_prefs(folder):
    path = os.path.join(folder, "vantorel.pref")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def data_folder(work, name, prefs=None):
    """A data folder for one run. Every run has solid edges: sand heaps at the bottom instead of
    falling out of the field, and the runs' pictures match (the edge is drawn). The install
    prompt of a first run is marked as asked, so it does not cover the game screen."""
    folder = os.path.join(work, name)
    os.mkdir(folder)
    with open(os.path.join(folder, "vantorel.pref"), "w") as f:
        json.dump(dict({"InstallCheck": True}, **(prefs or {}), Simulation={"EdgeMode": "1"}), f)
    return folder


def make_still(run):
    """Intro off (F1), HUD off (its frame rate changes), paused: nothing on the screen moves."""
    run.move(*REST)
    time.sleep(0.3)
    run.key("F1", "h", "space")
    time.sleep(0.5)


# }==== What the screen shows ====

def test_game_screen(display, program, work, shots):
    """The main run: the window, the intro, the still picture the other runs compare with,
    sand, pause, a sign typed and pasted, then SIGTERM."""
    data = data_folder(work, "data")
    # Started from another folder: "ddir" decides where the preferences go.
    run = Program(display, program, ["ddir", data, "--no-such-option", "proxy:127.0.0.1:9"], work)
    if not check(run.geometry is not None, "the window came up"):
        run.stop()
        return None
    centre = ((SCREEN_W - WIDTH) // 2, (SCREEN_H - HEIGHT) // 2)
    check(run.geometry == centre + (WIDTH, HEIGHT), "629 x 424 window centred on the screen: %s" % (run.geometry,))
    origin = run.origin

    shot = wait_for(display, shots, "intro", lambda s: intro_shown(s, origin))
    check(intro_shown(shot, origin), "the intro text covers the screen at first")
    check(bounding_box(shot, WHITE) == (origin[0], origin[1], origin[0] + WIDTH, origin[1] + HEIGHT),
          "nothing but the window is drawn on the screen: %s" % (bounding_box(shot, WHITE),))

    make_still(run)
    shot = wait_for(display, shots, "game-screen", lambda s: game_screen_shown(s, origin) and empty_field(s, origin))
    check(game_screen_shown(shot, origin), "F1 turns the intro off: bottom bar, right-hand column and tool strip")
    check(empty_field(shot, origin), "the field starts empty")
    still = window_image(shot, origin)
    time.sleep(1)
    check(window_image(display.screenshot(shots, "game-screen-later"), origin) == still,
          "with the intro and HUD off and the world paused, the picture stands still")

    test_sand(display, run, shots)
    test_sign_and_clipboard(display, run, shots)

    status = run.stop(signal.SIGTERM)
    check(status == 0, "SIGTERM ends the program cleanly (status %s)" % status)
    prefs = read_prefs(data)
    check(prefs is not None, "the preferences are written into the ddir folder")
    check(read_prefs(work) is None, "and not into the folder it was started from")
    if prefs:
        check(prefs.get("Proxy") == "127.0.0.1:9", "proxy: is stored: %r" % prefs.get("Proxy"))
        check((prefs.get("WindowX"), prefs.get("WindowY")) == ("%x" % centre[0], "%x" % centre[1]),
              "the window's place is remembered: %r" % ((prefs.get("WindowX"), prefs.get("WindowY")),))
        check("RenderModes" in prefs.get("Renderer", {}), "the game screen's settings are stored too: %r" %
              prefs.get("Renderer"))
    return still


def test_sand(display, run, shots):
    origin = run.origin
    shot = display.screenshot(shots, "powders")
    sand = strip_button(shot, origin, SAND)
    if not check(sand is not None, "the powders menu's tool strip holds SAND"):
        return
    run.click(sand + 15, STRIP_Y + 9)
    run.key("space") # running again
    # A stroke across the field's upper part; the sand falls and heaps on the bottom edge.
    run.drag([(x, 60) for x in range(200, 421, 20)])
    run.move(*REST)
    below = (180, FIELD_H - 60, 260, 60)
    heaped = lambda s: (len(pixels(s, origin, below, near(SAND))) > 800 and
                        len(pixels(s, origin, (0, 0, FIELD_W, 200), near(SAND))) < 20)
    shot = wait_for(display, shots, "sand", heaped)
    check(heaped(shot), "sand drawn across the field falls into a heap at its bottom, below the stroke")
    grains = pixels(shot, origin, (0, 0, FIELD_W, FIELD_H), near(SAND))
    middle = sum(p[0] for p in grains) // max(1, len(grains))
    # Grains go on sliding along the floor at the heap's feet; the heap itself stays put.
    spread = sum(100 <= p[0] < 520 for p in grains)
    check(abs(middle - 310) < 30 and spread >= 0.9 * len(grains),
          "the heap lies evenly under the stroke: centre %d, %d of %d grains within 100 pixels of its ends" %
          (middle, spread, len(grains)))

    # Paused, nothing in the field moves (the HUD, with its frame rate, is still off).
    run.key("space")
    time.sleep(0.5)
    first = field_image(display.screenshot(shots, "paused"), origin)
    time.sleep(1)
    second = field_image(display.screenshot(shots, "paused-later"), origin)
    check(first == second, "while paused nothing in the field moves")


def test_sign_and_clipboard(display, run, shots):
    origin = run.origin
    run.move(*menu_button(TOOLS_MENU))
    shot = wait_for(display, shots, "tools", lambda s: strip_button(s, origin, PROPERTY_TOOL) is not None, 5)
    prop = strip_button(shot, origin, PROPERTY_TOOL)
    if not check(prop is not None, "hovering the tools menu shows its tools"):
        return
    run.click(prop - 31 + 15, STRIP_Y + 9) # SIGN
    anchor = (120, 150)
    run.click(*anchor)
    time.sleep(0.5)
    run.type("Hello sand")
    time.sleep(0.3)
    shot = display.screenshot(shots, "sign-typed")
    typed = text_extent(shot, origin, EDITOR_TEXT)
    check(typed is not None, "the sign editor's text box shows what was typed")

    # The clipboard both ways: copied here, read by xclip; set by xclip, pasted here.
    run.key("ctrl+a", "ctrl+c")
    time.sleep(0.3)
    check(run.clipboard() == "Hello sand", "text copied here pastes in another program: %r" % run.clipboard())
    display.offer_clipboard(b" and water")
    time.sleep(0.3)
    run.key("End", "ctrl+v")
    time.sleep(0.3)
    shot = display.screenshot(shots, "sign-pasted")
    pasted = text_extent(shot, origin, EDITOR_TEXT)
    check(typed and pasted and pasted[0] == typed[0] and pasted[1] > typed[1] + 20,
          "another program's text pastes at the end: %s -> %s" % (typed, pasted))
    run.key("ctrl+a", "ctrl+c")
    time.sleep(0.3)
    check(run.clipboard() == "Hello sand and water", "the text box holds both: %r" % run.clipboard())

    # OK: the sign stands in the field, a white text in a grey frame centred above the anchor.
    run.key("Return")
    run.move(*REST)
    frame = lambda s: pixels(s, origin, (0, anchor[1] - 18, FIELD_W, 1), lambda c: c == SIGN_FRAME)
    shot = wait_for(display, shots, "sign", lambda s: len(frame(s)) > 20, 5)
    top = frame(shot)
    if check(len(top) > 20, "the sign is drawn in the field"):
        left, right = min(p[0] for p in top), max(p[0] for p in top)
        text = text_extent(shot, origin, (left + 1, anchor[1] - 17, right - left - 1, 13))
        check(abs((left + right) // 2 - anchor[0]) <= 1, "centred on the clicked point: %d..%d" % (left, right))
        # As wide as in the text box, less the caret behind it there.
        check(text is not None and pasted is not None and 0 <= (pasted[1] - pasted[0]) - (text[1] - text[0]) <= 3,
              "showing the whole text: %s in %d..%d, the box had %s" % (text, left, right, pasted))


def sand_in(shot, origin, box):
    return len(pixels(shot, origin, box, near(SAND)))


def ctrl_click(run, x, y):
    run.display.tool("xdotool", "mousemove", *run.at(x, y), "sleep", "0.1", "keydown", "ctrl", "sleep", "0.1",
                     "click", "1", "sleep", "0.1", "keyup", "ctrl")


def test_local_files_and_stamps(display, program, work, shots):
    """Sand drawn while paused is saved to a file, erased, found in the file browser and opened
    back; then made into a stamp, erased, found in the stamp browser and placed elsewhere."""
    data = data_folder(work, "files")
    run = Program(display, program, ["ddir", data], work)
    if not check(run.geometry is not None, "the window came up for the file and stamp runs"):
        run.stop()
        return
    origin = run.origin
    wait_for(display, shots, "files-intro", lambda s: intro_shown(s, origin))
    make_still(run)
    shot = wait_for(display, shots, "files-still", lambda s: game_screen_shown(s, origin))
    sand = strip_button(shot, origin, SAND)
    if not check(sand is not None, "the powders menu's tool strip holds SAND"):
        run.stop()
        return
    run.click(sand + 15, STRIP_Y + 9)
    stroke = (80, 80, 160, 50) # where the paused sand lies
    run.drag([(x, 100) for x in range(100, 221, 20)])
    run.move(*REST)
    shot = wait_for(display, shots, "files-sand", lambda s: sand_in(s, origin, stroke) > 200)
    drawn = sand_in(shot, origin, stroke)
    check(drawn > 200, "sand drawn while paused stays where it was drawn (%d pixels)" % drawn)

    # Ctrl and the save button's right half: the dialog; a name and Return write the file.
    ctrl_click(run, *SAVE_NEW_NAME)
    dialog = lambda s: len(pixels(s, origin, (SAVE_DIALOG[0] + 4, SAVE_DIALOG[1] + 5, 120, 16),
                                  lambda c: c == INFORMATION_TITLE)) > 20
    shot = wait_for(display, shots, "local-save", dialog, 5)
    if not check(dialog(shot), "Ctrl and the save button open \"Save to computer:\""):
        run.stop()
        return
    run.type("mine")
    time.sleep(0.3)
    display.screenshot(shots, "local-save-named")
    run.key("Return")
    saved = os.path.join(data, "Saves", "mine.qcs")
    deadline = time.time() + 5
    while not os.path.exists(saved) and time.time() < deadline:
        time.sleep(0.2)
    check(os.path.exists(saved) and os.path.getsize(saved) > 0, "the world is written to Saves/mine.qcs")
    shot = wait_for(display, shots, "local-saved", lambda s: not dialog(s), 5)
    check(not dialog(shot), "the dialog closes once written")

    # Erased, then opened back from the file browser.
    run.click(*ERASE_BUTTON)
    run.move(*REST)
    shot = wait_for(display, shots, "files-erased", lambda s: sand_in(s, origin, stroke) == 0, 5)
    check(sand_in(shot, origin, stroke) == 0, "the erase button clears the field")
    ctrl_click(run, *OPEN_BUTTON)
    listed = lambda s: len(pixels(s, origin, FIRST_FILE, lit)) > 300
    shot = wait_for(display, shots, "file-browser", listed, 10)
    if check(listed(shot), "Ctrl and the open button show the file browser with the saved file"):
        run.click(FIRST_FILE[0] + 53, FIRST_FILE[1] + 39)
        run.move(*REST)
        shot = wait_for(display, shots, "file-opened", lambda s: sand_in(s, origin, stroke) > 0.8 * drawn, 10)
        back = sand_in(shot, origin, stroke)
        check(back > 0.8 * drawn, "choosing it loads the sand back where it was (%d of %d pixels)" % (back, drawn))

    # A stamp of the sand: S and a rectangle around it; erased; K, the first stamp, a click.
    run.key("s")
    run.drag([(70, 70), (150, 90), (250, 140)])
    run.move(*REST)
    time.sleep(0.5)
    stamps = os.path.join(data, "stamps")
    check(os.path.isdir(stamps) and any(n.endswith(".stm") for n in os.listdir(stamps)),
          "S and a dragged rectangle write a stamp file")
    run.click(*ERASE_BUTTON)
    run.move(*REST)
    wait_for(display, shots, "stamp-erased", lambda s: sand_in(s, origin, stroke) == 0, 5)
    run.key("k")
    found = lambda s: len(pixels(s, origin, FIRST_STAMP, lit)) > 300
    shot = wait_for(display, shots, "stamp-browser", found, 10)
    check(found(shot), "K shows the stamp browser with the stamp")
    inside = (FIRST_STAMP[0] + 2, FIRST_STAMP[1] + 2, FIRST_STAMP[2] - 4, FIRST_STAMP[3] - 20)
    shot = wait_for(display, shots, "stamp-browser", lambda s: sand_in(s, origin, inside) > 0, 10)
    if check(sand_in(shot, origin, inside) > 0, "the stamp's button shows its thumbnail"):
        run.click(FIRST_STAMP[0] + 60, FIRST_STAMP[1] + 42)
        time.sleep(0.5)
        run.move(400, 260)
        time.sleep(0.3)
        run.click(400, 260)
        run.move(*REST)
        placed_box = (300, 200, 200, 120)
        shot = wait_for(display, shots, "stamp-placed", lambda s: sand_in(s, origin, placed_box) > 0.8 * drawn, 10)
        placed = sand_in(shot, origin, placed_box)
        check(placed > 0.8 * drawn and sand_in(shot, origin, stroke) == 0,
              "the chosen stamp is placed where clicked (%d of %d pixels), not where it was made" % (placed, drawn))
    check(run.stop() == 0, "the file and stamp run stops cleanly")


def test_console(display, program, work, shots):
    """The console opens over the paused game with its key; a console-language line and a Lua
    line typed into it create particles, which the field shows once the console is closed."""
    data = data_folder(work, "console")
    run = Program(display, program, ["ddir", data], work)
    if not check(run.geometry is not None, "the window came up for the console run"):
        run.stop()
        return
    origin = run.origin
    wait_for(display, shots, "console-intro", lambda s: intro_shown(s, origin))
    make_still(run)
    wait_for(display, shots, "console-still", lambda s: game_screen_shown(s, origin))
    run.key("grave")
    time.sleep(0.5)
    # Two short rows of dust below the console's strip: one create per pixel in the console
    # language, then one Lua line that loops.
    for x in range(300, 306):
        run.type("!create dust %d,250" % x)
        run.key("Return")
    run.type("for x = 300, 305 do sim.partCreate(-1, x, 260, elem.DEFAULT_PT_DUST) end")
    run.key("Return")
    shot = display.screenshot(shots, "console-typed")
    run.key("Escape")
    run.move(*REST)
    dust = (0xFF, 0xE0, 0xA0)
    rows = {"console language": (298, 248, 10, 5), "Lua": (298, 258, 10, 5)}

    def made(s, row):
        return len(pixels(s, origin, row, near(dust)))

    shot = wait_for(display, shots, "console-created", lambda s: all(made(s, r) >= 6 for r in rows.values()), 5)
    for language, row in rows.items():
        count = made(shot, row)
        check(count >= 6, "%s lines typed into the console create dust in the field (%d of 6 pixels)" % (language, count))
    check(run.stop() == 0, "the console run stops cleanly")


def test_scale_two(display, program, work, shots, still):
    # A remembered place where the doubled window does not fit: it is centred instead.
    data = data_folder(work, "scale2", {"WindowX": "64", "WindowY": "32"})
    run = Program(display, program, ["ddir", data, "scale:2"], work)
    geometry = ((SCREEN_W - 2 * WIDTH) // 2, (SCREEN_H - 2 * HEIGHT) // 2, 2 * WIDTH, 2 * HEIGHT)
    check(run.geometry == geometry, "scale:2 opens a centred 1258 x 848 window: %s" % (run.geometry,))
    if run.geometry and still:
        run.scale = 2
        make_still(run)
        expected = [bytes(b for x in range(WIDTH) for b in row[3 * x:3 * x + 3] * 2) for row in still for _ in range(2)]
        shot = wait_for(display, shots, "scale2", lambda s: window_image(s, run.origin, scale=2) == expected)
        check(window_image(shot, run.origin, scale=2) == expected, "every pixel is doubled into a 2 x 2 block")
    check(run.stop() == 0, "scale 2 stops cleanly")
    prefs = read_prefs(data) or {}
    check(prefs.get("Scale") == "2", "scale:2 is stored: %r" % prefs.get("Scale"))


def test_remembered_place(display, program, work, shots):
    data = data_folder(work, "place", {"WindowX": "64", "WindowY": "32"})
    run = Program(display, program, ["ddir", data, "scale:7"], work)
    check(run.geometry == (100, 50, WIDTH, HEIGHT), "the remembered place (100, 50) is used, at scale 1 "
          "for a stored 7: %s" % (run.geometry,))
    if run.geometry:
        # Any key cuts the intro short: it fades within a second instead of half a minute.
        origin = run.origin
        wait_for(display, shots, "place-intro", lambda s: intro_shown(s, origin))
        run.move(*REST)
        run.key("shift")
        shot = wait_for(display, shots, "place-intro-cut", lambda s: game_screen_shown(s, origin), 5)
        check(game_screen_shown(shot, origin), "a key cuts the intro short")
    check(run.stop() == 0, "stops cleanly")
    prefs = read_prefs(data) or {}
    check(prefs.get("Scale") == "7", "scale:7 is stored as given: %r" % prefs.get("Scale"))


def test_kiosk(display, program, work, shots, still):
    data = data_folder(work, "kiosk")
    run = Program(display, program, ["ddir", data, "kiosk"], work)
    # The picture sits at the centre of the full screen.
    run.origin = ((SCREEN_W - WIDTH) // 2, (SCREEN_H - HEIGHT) // 2)
    if run.geometry:
        make_still(run)
    full = lambda s: bounding_box(s, WHITE) == (0, 0, SCREEN_W, SCREEN_H) and window_image(s, run.origin) == still
    shot = wait_for(display, shots, "kiosk", full)
    check(bounding_box(shot, WHITE) == (0, 0, SCREEN_W, SCREEN_H), "kiosk covers the whole screen")
    check(still is None or window_image(shot, run.origin) == still, "with the game screen at its centre")
    check(run.stop() == 0, "kiosk stops cleanly")
    prefs = read_prefs(data) or {}
    check(prefs.get("Fullscreen") is True, "kiosk stores full screen: %r" % prefs.get("Fullscreen"))


def test_no_display(program, work):
    # Only the X11 driver: SDL would otherwise fall back to drawing in the terminal.
    env = dict(os.environ, DISPLAY=":65000", SDL_VIDEODRIVER="x11")
    try:
        result = subprocess.run([program, "ddir", work], env=env, capture_output=True, timeout=30)
    except subprocess.TimeoutExpired:
        check(False, "without a display the program stops instead of running unseen")
        return
    check(result.returncode == 1 and b"Initializing SDL" in result.stdout + result.stderr,
          "without a display the program says so and stops (status %s)" % result.returncode)


def test_crash_screen(display, program, work, shots):
    data = data_folder(work, "crash")
    # A save file that is not there: an error says so, and once dismissed the game screen runs.
    run = Program(display, program, ["ddir", data, "open", "no-such-save.vts"], work)
    if not check(run.geometry is not None, "the window came up for the crash test"):
        run.stop()
        return
    origin = run.origin
    error = lambda s: len(pixels(s, origin, (EDITOR_X, 150, 200, 120), lambda c: c == ERROR_TITLE)) > 20
    shot = wait_for(display, shots, "open-error", error, 10)
    check(error(shot), "a missing save file named by \"open\" shows an error")
    run.move(*REST)
    run.key("Return")
    shot = wait_for(display, shots, "before-crash", lambda s: intro_shown(s, origin))
    check(intro_shown(shot, origin) and not error(shot), "Return dismisses it, and the game screen goes on")
    run.process.send_signal(signal.SIGSEGV)
    x, y = origin
    shot = wait_for(display, shots, "crash", lambda s: s.pixel(x + 5, y + 5) == CRASH_COLOUR)
    check(shot.pixel(x + 5, y + 5) == CRASH_COLOUR, "a memory fault shows the crash screen: %s" % (shot.pixel(x + 5, y + 5),))
    # "ERROR" is the top row, white, at H / 2 - 100.
    check(any(shot.pixel(x + i, y + HEIGHT // 2 - 100 + j) == WHITE for i in range(WIDTH) for j in range(10)),
          "the crash screen's rows are drawn")
    check(run.process.poll() is None, "the crash screen stays until the window is closed")
    status = run.stop(signal.SIGTERM)
    check(status == 255, "the crash screen ends with status -1 (status %s)" % status)


def main():
    program, shots = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    missing = [tool for tool in ("Xvfb", "xdotool", "import", "xclip") if not shutil.which(tool)]
    if missing:
        print("missing " + ", ".join(missing) + " (scripts/setup.sh installs them)")
        return 1
    os.makedirs(shots, exist_ok=True)
    display = Display()
    work = tempfile.mkdtemp(prefix="vantorel-window-")
    started = time.time()
    try:
        still = test_game_screen(display, program, work, shots)
        test_local_files_and_stamps(display, program, work, shots)
        test_console(display, program, work, shots)
        test_scale_two(display, program, work, shots, still)
        test_remembered_place(display, program, work, shots)
        test_kiosk(display, program, work, shots, still)
        test_crash_screen(display, program, work, shots)
        test_no_display(program, work)
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    print("screenshots in %s; %.0f s" % (shots, time.time() - started))
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("every window check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

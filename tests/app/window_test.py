#!/usr/bin/env python3
"""The program in a real window: starts the built vantorel under a private Xvfb display as the
README's run command does, takes screenshots of the X screen and checks what a person would
see: the window's size and place, the game screen with its intro, sand drawn with the pointer
falling into a heap and standing still while paused, typing and the clipboard both ways through
a sign's text box, a world saved to a local file, found in the file browser and opened back, a
stamp made, found in the stamp browser and placed, the online flow against the fake service (sign in,
search, page, preview, favourite, comment, open, tag, vote, save online, sign out, a refused tag),
scale 2, kiosk mode, a missing save file's error, the crash screen, and a
clean stop on SIGTERM that writes the preferences into the "ddir" folder.

Each scenario is a function scenario_NAME (NAME with dashes for underscores) with a display and
a program of its own, so they run side by side; tests/CMakeLists.txt lists them, one ctest case
each. Screenshots go to SCREENSHOT_FOLDER/NAME.

Usage: window_test.py PROGRAM SCREENSHOT_FOLDER SCENARIO, or window_test.py --list
Fails when Xvfb, xdotool, ImageMagick's import or xclip is missing: scripts/setup.sh installs them."""
import bz2
import json
import os
import shutil
import signal
import socket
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


def read_ppm(data):
    """A binary PPM of 8-bit channels, as import writes it."""
    fields, pos = [], 0
    while len(fields) < 4: # magic, width, height, largest value; comments never come from import
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    pos += 1 # the one white space after the header
    stride = 3 * width
    return Image(width, height, [data[pos + y * stride:pos + (y + 1) * stride] for y in range(height)])


def write_png(path, shot):
    """The picture for a person to look at: unfiltered rows, quickly compressed."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in shot.rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", shot.width, shot.height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


# }==== Screenshots ====

# {==== The display and the program ====

class Display:
    """A private Xvfb screen with a white root, so the window stands out from it. Xvfb picks the
    first display number whose lock file it can make, so scenarios run at once never share one."""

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

    def screenshot(self, folder, name, box=None):
        """The X screen, or only box = (x, y, w, h) of it (far quicker to read)."""
        crop = ["-crop", "%dx%d+%d+%d" % (box[2], box[3], box[0], box[1]), "+repage"] if box else []
        result = self.tool("import", "-window", "root", *crop, "-depth", "8", "PPM:-", timeout=30)
        assert result.returncode == 0, result.stderr
        shot = read_ppm(result.stdout)
        write_png(os.path.join(folder, name + ".png"), shot)
        return shot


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


def bounding_box(shot, background):
    xs, ys = [], []
    blank = bytes(background) * shot.width
    for y in range(shot.height):
        row = shot.rows[y]
        if row == blank:
            continue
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


def wait_for(display, folder, name, condition, seconds=20, box=None):
    """Screenshots until condition(shot) holds (frames arrive at their own pace)."""
    deadline = time.time() + seconds
    while True:
        shot = display.screenshot(folder, name, box)
        if condition(shot) or time.time() > deadline:
            return shot
        time.sleep(0.2)


def read_prefs(folder):
    path = os.path.join(folder, "vantorel.pref")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


# Counts the game screen's frames into the file "frames" in the data folder, every tenth one
# (written beside it and renamed, so a reader never sees it half written).
FRAME_COUNTER = """local frames = 0
vtl.register_step(function()
  frames = frames + 1
  if frames % 10 == 0 then
    local f = io.open("frames.new", "w")
    f:write(frames)
    f:close()
    os.rename("frames.new", "frames")
  end
end)
"""


def data_folder(work, name, prefs=None):
    """A data folder for one run. Every run has solid edges: sand heaps at the bottom instead of
    falling out of the field, and the runs' pictures match (the edge is drawn). The install
    prompt of a first run is marked as asked, so it does not cover the game screen. Its
    "autorun.lua" counts the frames drawn (frames_drawn)."""
    folder = os.path.join(work, name)
    os.mkdir(folder)
    with open(os.path.join(folder, "vantorel.pref"), "w") as f:
        json.dump(dict({"InstallCheck": True}, **(prefs or {}), Simulation={"EdgeMode": "1"}), f)
    with open(os.path.join(folder, "autorun.lua"), "w") as f:
        f.write(FRAME_COUNTER)
    return folder


def frames_drawn(folder):
    try:
        with open(os.path.join(folder, "frames")) as f:
            return int(f.read() or 0)
    except (OSError, ValueError):
        return 0


def stands_still(display, data, shots, name, box):
    """Whether the screen's box = (x, y, w, h) stays the same for a second while the game
    screen goes on drawing frames (a hung program would show the same picture too), and what
    was seen."""
    first, frames = display.screenshot(shots, name, box).rows, frames_drawn(data)
    time.sleep(1)
    second, later = display.screenshot(shots, name + "-later", box).rows, frames_drawn(data)
    return first == second and later >= frames + 10, "%d frames drawn, picture %s" % (
        later - frames, "the same" if first == second else "changed")


def make_still(run):
    """Intro off (F1), HUD off (its frame rate changes), paused: nothing on the screen moves."""
    run.move(*REST)
    time.sleep(0.3)
    run.key("F1", "h", "space")
    time.sleep(0.5)


# }==== What the screen shows ====

def scenario_game_screen(display, program, work, shots):
    """The main run: the window, the intro, the still picture, sand, pause, then SIGTERM."""
    data = data_folder(work, "data")
    # Started from another folder: "ddir" decides where the preferences go.
    run = Program(display, program, ["ddir", data, "--no-such-option", "proxy:127.0.0.1:9"], work)
    if not check(run.geometry is not None, "the window came up"):
        run.stop()
        return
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
    still, why = stands_still(display, data, shots, "game-screen-still", origin + (WIDTH, HEIGHT))
    check(still, "with the intro and HUD off and the world paused, the picture stands still while frames "
          "are drawn: %s" % why)

    test_sand(display, run, data, shots)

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


def test_sand(display, run, data, shots):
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
    still, why = stands_still(display, data, shots, "paused", origin + (FIELD_W, FIELD_H))
    check(still, "while paused nothing in the field moves, though frames are drawn: %s" % why)


def game_screen_run(display, program, work, shots, name):
    """The program on a data folder of its own, past the intro, still: the run, or None (and a
    failed check) when no window came up."""
    data = data_folder(work, name)
    run = Program(display, program, ["ddir", data], work)
    run.data = data
    if not check(run.geometry is not None, "the window came up for the %s run" % name):
        run.stop()
        return None
    origin = run.origin
    wait_for(display, shots, name + "-intro", lambda s: intro_shown(s, origin))
    make_still(run)
    wait_for(display, shots, name + "-still", lambda s: game_screen_shown(s, origin) and empty_field(s, origin))
    return run


def scenario_sign_and_clipboard(display, program, work, shots):
    run = game_screen_run(display, program, work, shots, "sign")
    if run:
        sign_and_clipboard(display, run, shots)
        check(run.stop() == 0, "the sign run stops cleanly")


def sign_and_clipboard(display, run, shots):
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


def scenario_files_and_stamps(display, program, work, shots):
    """Sand drawn while paused is saved to a file, erased, found in the file browser and opened
    back; then made into a stamp, erased, found in the stamp browser and placed elsewhere."""
    run = game_screen_run(display, program, work, shots, "files")
    if not run:
        return
    data, origin = run.data, run.origin
    shot = display.screenshot(shots, "files-still")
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


def scenario_console(display, program, work, shots):
    """The console opens over the paused game with its key; a console-language line and a Lua
    line typed into it create particles, which the field shows once the console is closed."""
    run = game_screen_run(display, program, work, shots, "console")
    if not run:
        return
    origin = run.origin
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


# {==== The online flow ====

class FakeService:
    """tests/client/fake_service.py in a folder of its own: the service and its static host,
    reached through the program's proxy preference, and its request log read back."""

    def __init__(self, folder, lifetime):
        self.folder = folder
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client", "fake_service.py")
        self.process = subprocess.Popen([sys.executable, script, folder, str(lifetime)])
        ports = os.path.join(folder, "ports")
        deadline = time.time() + 15
        while not os.path.exists(ports) and time.time() < deadline and self.process.poll() is None:
            time.sleep(0.05)
        with open(ports) as f:
            self.service_port, self.static_port, control = (int(w) for w in f.read().split())
        self.control = socket.create_connection(("127.0.0.1", control), timeout=10)
        self.stream = self.control.makefile("rwb")

    def command(self, *words):
        self.stream.write((" ".join(words) + "\n").encode())
        self.stream.flush()
        answer = self.stream.readline().decode().strip()
        assert answer.startswith("ok"), (words[0], answer)
        return answer

    def set(self, name, value):
        self.command("set", name, json.dumps(value).encode().hex())

    def add_user(self, name, password, uid):
        self.command("user", name.encode().hex(), password.encode().hex(), str(uid), "-")

    def add_save(self, **fields):
        self.command("save", json.dumps(fields).encode().hex())

    def reply_once(self, path, body):
        self.command("reply", path.encode().hex(), "200", body.encode().hex(), "1")

    def requests(self):
        """Every logged request, in the order read: role, method, path, query and parts (bytes)."""
        found = []
        index = 0
        while os.path.exists(os.path.join(self.folder, "request-%d" % index)):
            request = {"query": {}, "parts": {}}
            with open(os.path.join(self.folder, "request-%d" % index)) as f:
                for line in f.read().splitlines():
                    words = line.split(" ")
                    value = lambda w: bytes.fromhex(w) if w != "-" else b""
                    if words[0] in ("role", "method", "target", "path"):
                        request[words[0]] = value(words[1]).decode("latin-1")
                    elif words[0] == "part":
                        request["parts"][value(words[1]).decode("latin-1")] = value(words[3])
            target = request.get("target", "")
            for item in target.partition("?")[2].split("&"):
                key, _, text = item.partition("=")
                request["query"].setdefault(key, text)
            found.append(request)
            index += 1
        return found

    def wait_for_request(self, test, seconds=10):
        """The requests passing test, once there is one (or none after seconds)."""
        return self.wait_for_count(test, 1, seconds)

    def wait_for_count(self, test, count, seconds):
        deadline = time.time() + seconds
        while True:
            chosen = [r for r in self.requests() if test(r)]
            if len(chosen) >= count or time.time() > deadline:
                return chosen
            time.sleep(0.1)

    def close(self):
        self.control.close()
        self.process.terminate()
        self.process.wait(10)


def calls(path, method=None, **query):
    """A request test: the service path, and the method and query fields given."""
    return lambda r: (r.get("role") == "service" and r.get("path") == path and
                      (method is None or r.get("method") == method) and
                      all(r["query"].get(k) == v for k, v in query.items()))


def walled_save(cells):
    """A whole-field save holding a rectangle of plain wall: cells = (x, y, w, h) in 4-pixel cells."""
    wide, high = FIELD_W // 4, FIELD_H // 4
    walls = bytearray(wide * high)
    x0, y0, w, h = cells
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            walls[y * wide + x] = 8
    element = b"\x05wallMap\x00" + struct.pack("<i", len(walls)) + b"\x80" + bytes(walls)
    document = struct.pack("<i", 4 + len(element) + 1) + element + b"\x00"
    return b"ZRX1" + bytes([88, 4, wide, high]) + struct.pack("<I", len(document)) + bz2.compress(document)


# The bottom bar's vote, tag and login buttons; the login button's left part signs in and out.
UP_VOTE, TAGS_BUTTON, LOGIN_BUTTON = (188 + 7, BAR_Y + 7), (218 + 120, BAR_Y + 7), (WIDTH - 141 + 8, BAR_Y + 7)
SEARCH_BUTTON = (1 + 8, BAR_Y + 7)
# The login screen (200 x 87, centred) and its "Sign Out" button at its lower left.
LOGIN_VIEW = ((WIDTH - 200) // 2, (HEIGHT - 87) // 2)
SIGN_OUT = (LOGIN_VIEW[0] + 50, LOGIN_VIEW[1] + 70 + 8)
# The save browser covers the window: its search box, its Next button, and without tags 4 rows
# of 5 save buttons, 123 x 92, each showing its thumbnail (the fake service's are red).
SEARCH_FIELD, NEXT_PAGE = (60 + 150, 10 + 8), (577 + 25, 406 + 8)
THUMB_RED = (255, 0, 0)


def save_cell(index):
    column, row = index % 5, index // 5
    return (125 * column + 2, 94 * row + 28 + 1, 123, 92)


def thumbnails_shown(shot, origin):
    return [i for i in range(20) if len(pixels(shot, origin, save_cell(i), lambda c: c == THUMB_RED)) > 20]


# The preview (516 x 342, centred): Open, Fav at its lower left; the comment box and Submit at
# its lower right; the votes bar's green and red.
PREVIEW = ((WIDTH - 516) // 2, (HEIGHT - 342) // 2)
PREVIEW_OPEN = (PREVIEW[0] + 25, PREVIEW[1] + 342 - 10)
PREVIEW_FAV = (PREVIEW[0] + 50 + 25, PREVIEW[1] + 342 - 10)
COMMENT_BOX = (PREVIEW[0] + 310 + 60, PREVIEW[1] + 342 - 10)
SUBMIT = (PREVIEW[0] + 516 - 20, PREVIEW[1] + 342 - 10)
VOTES_UP, VOTES_DOWN = (57, 187, 57), (187, 57, 57)
COMMENT_TEXT, SAVE_AUTHOR, OWN_NAME = (180, 180, 180), (255, 100, 100), (255, 255, 100)
AVATAR_BLUE = (0, 0, 255)
# The tags editor (195 x 250, centred): its tag list from (35, 35), its input and Close button.
TAGS_VIEW = ((WIDTH - 195) // 2, (HEIGHT - 250) // 2)
TAG_INPUT = (TAGS_VIEW[0] + 8, TAGS_VIEW[1] + 250 - 40, 195 - 60, 16)
TAGS_CLOSE = (TAGS_VIEW[0] + 97, TAGS_VIEW[1] + 250 - 8)
# The online save dialog (440 x 200, centred): its name box and Save button.
SERVER_SAVE = ((WIDTH - 440) // 2, (HEIGHT - 200) // 2)
SERVER_SAVE_NAME = (SERVER_SAVE[0] + 8 + 50, SERVER_SAVE[1] + 25 + 8)
SERVER_SAVE_OKAY = (SERVER_SAVE[0] + 220 - 38, SERVER_SAVE[1] + 200 - 8)
DARK_GREEN = (0, 108, 10)
# The new save's id (244 x 90 at (184, 147)) with its OK button along the bottom.
SAVE_ID_OKAY = (184 + 122, 147 + 90 - 8)


def error_shown(shot, origin):
    return len(pixels(shot, origin, (EDITOR_X, 100, 200, 220), lambda c: c == ERROR_TITLE)) > 20


def scenario_online(display, program, work, shots):
    """Against the fake service: signing in, searching the saves, the second page, a preview with
    its comments and votes, a favourite, a comment, opening the save, a tag, a vote, saving the
    world back online and signing out; then a tag the service refuses."""
    service_folder = os.path.join(work, "service")
    os.mkdir(service_folder)
    service = FakeService(service_folder, 120)
    try:
        online_flow(display, program, work, shots, service)
    finally:
        service.close()


def online_flow(display, program, work, shots, service):
    service.add_user("sandy", "grains of sand", 77)
    # 30 castles (two pages of a search for them) among 40 saves; the 21st castle is previewed.
    castles = []
    for n in range(40):
        castle = n % 4 != 3
        sid = 2000 + n
        if castle:
            castles.append(sid)
        service.add_save(id=sid, name=("Sand castle %d" % len(castles)) if castle else "Water wheel %d" % n,
                         user="builder", date=1700000000 + n, up=3, down=1, description="Built of walls",
                         data=walled_save((20, 20, 20, 10)).hex(), thumb=[61, 46])
    chosen = castles[20]
    service.set("comments", {str(chosen): [
        {"UserID": 5, "Username": "builder", "FormattedUsername": "builder", "Text": "My finest castle yet"},
        {"UserID": 6, "Username": "mason", "FormattedUsername": "mason", "Text": "Needs a moat"}]})
    service.set("tags", [["castle", 30], ["water", 10]])

    data = data_folder(work, "online", {"Proxy": "127.0.0.1:%d" % service.service_port})
    run = Program(display, program, ["ddir", data], work)
    if not check(run.geometry is not None, "the window came up for the online run"):
        run.stop()
        return
    # Only the window is taken, so the pictures' pixels are the window's.
    window, origin = (run.origin[0], run.origin[1], WIDTH, HEIGHT), (0, 0)
    look = lambda name, condition, seconds=10: wait_for(display, shots, name, condition, seconds, window)
    snap = lambda name: display.screenshot(shots, name, window)
    look("online-intro", lambda s: intro_shown(s, origin), 20)
    make_still(run)
    shot = look("online-still", lambda s: game_screen_shown(s, origin))
    signed_out = shot.crop(WIDTH - 141, BAR_Y, 92, 15)

    # Signing in: name, Tab, password, Return.
    run.click(*LOGIN_BUTTON)
    time.sleep(0.5)
    run.type("sandy")
    run.key("Tab")
    run.type("grains of sand")
    snap("online-login")
    run.key("Return")
    logins = service.wait_for_request(calls("/Login.json", "POST"))
    check(len(logins) == 1 and logins[0]["parts"].get("Username") == b"sandy",
          "the login screen sends the typed name: %r" % [r["parts"].get("Username") for r in logins])
    run.move(*REST)
    login_area = lambda s: s.crop(WIDTH - 141, BAR_Y, 92, 15)
    shot = look("online-signed-in",
                    lambda s: login_area(s) != signed_out and game_screen_shown(s, origin), 10)
    check(login_area(shot) != signed_out and game_screen_shown(shot, origin),
          "signed in, the login screen closes and the bar's login button shows the user")

    # The save browser: a search sent with Return, then its second page.
    run.click(*SEARCH_BUTTON)
    time.sleep(0.5)
    run.click(*SEARCH_FIELD)
    run.type("castle")
    run.key("Return")
    searched = service.wait_for_request(calls("/Browse.json", Search_Query="castle", Start="0"))
    check(len(searched) >= 1, "Return in the search box sends the query")
    run.move(*REST)
    shot = look("online-search", lambda s: len(thumbnails_shown(s, origin)) == 20, 10)
    check(len(thumbnails_shown(shot, origin)) == 20, "the first page of 30 castles shows 20 saves: %s"
          % thumbnails_shown(shot, origin))
    run.click(*NEXT_PAGE)
    run.move(*REST)
    paged = service.wait_for_request(calls("/Browse.json", Search_Query="castle", Start="20"))
    check(len(paged) == 1, "Next asks for the saves from the 21st on (%d requests)" % len(paged))
    shot = look("online-page2", lambda s: thumbnails_shown(s, origin) == list(range(10)), 10)
    check(thumbnails_shown(shot, origin) == list(range(10)), "the second page shows the other 10: %s"
          % thumbnails_shown(shot, origin))

    # The preview of its first save, with the save's comments and a 3 up / 1 down votes bar.
    first = save_cell(0)
    run.click(first[0] + 60, first[1] + 40)
    run.move(*REST)
    asked = service.wait_for_request(calls("/Browse/Comments.json", "GET", ID=str(chosen)))
    check(len(asked) >= 1 and service.wait_for_request(calls("/Browse/View.json", ID=str(chosen))),
          "the preview asks for the chosen save's description and comments")
    # The bar's widths: 50 / max(3, 1, 10) pixels a vote.
    bar = lambda s, colour: len({p[0] for p in pixels(s, origin, (PREVIEW[0], PREVIEW[1], 306, 300),
                                                    lambda c: c == colour)})
    shot = look("online-preview", lambda s: bar(s, VOTES_UP) > 0 and bar(s, VOTES_DOWN) > 0)
    up, down = bar(shot, VOTES_UP), bar(shot, VOTES_DOWN)
    check((up, down) == (15, 5), "the votes bar shows 3 up to 1 down as 15 and 5 pixels: %d, %d" % (up, down))
    comments = (PREVIEW[0] + 307, PREVIEW[1] + 1, 516 - 308, 300)
    check(len(pixels(shot, origin, comments, lambda c: c == COMMENT_TEXT)) > 100 and
          len(pixels(shot, origin, comments, lambda c: c == SAVE_AUTHOR)) > 20,
          "the comments are listed, the save's author's name in light red")

    # Favourite, then a comment.
    run.click(*PREVIEW_FAV)
    favs = service.wait_for_request(calls("/Browse/Favourite.json", ID=str(chosen)), 5)
    check(len(favs) == 1 and "Mode" not in favs[0]["query"], "Fav favourites the save once: %d" % len(favs))
    run.click(*COMMENT_BOX)
    run.type("A fine moat would help")
    run.click(*SUBMIT)
    posted = service.wait_for_request(calls("/Browse/Comments.json", "POST", ID=str(chosen)), 5)
    check([r["parts"].get("Comment") for r in posted] == [b"A fine moat would help"],
          "Submit posts the typed comment: %r" % [r["parts"].get("Comment") for r in posted])
    reloaded = service.wait_for_count(calls("/Browse/Comments.json", "GET", ID=str(chosen)), len(asked) + 1, 5)
    check(len(reloaded) > len(asked), "the comments are fetched again after posting")
    run.move(*REST)
    own = lambda s: len(pixels(s, origin, comments, lambda c: c == OWN_NAME))
    # The fake service's avatars are 8 x 8 and blue: one beside each of the three comments.
    avatars = lambda s: len(pixels(s, origin, comments, lambda c: c == AVATAR_BLUE))
    shot = look("online-commented", lambda s: own(s) > 20 and avatars(s) == 3 * 64, 5)
    check(own(shot) > 20, "the new comment is listed under the user's name in yellow")
    check(avatars(shot) == 3 * 64, "each comment shows its author's avatar (%d pixels)" % avatars(shot))

    # Open: the walls of the save stand in the field.
    run.click(*PREVIEW_OPEN)
    run.move(*REST)
    walls = (80, 80, 80, 40)
    shot = look("online-opened",
                    lambda s: len(pixels(s, origin, walls, lit)) > 2000 and game_screen_shown(s, origin), 10)
    check(len(pixels(shot, origin, walls, lit)) > 2000 and game_screen_shown(shot, origin),
          "Open puts the save's walls in the field (%d pixels)" % len(pixels(shot, origin, walls, lit)))

    # A tag, from the bar's tag button; Return in the input adds it.
    run.click(*TAGS_BUTTON)
    time.sleep(0.5)
    run.click(TAG_INPUT[0] + 40, TAG_INPUT[1] + 8)
    run.type("fortress")
    run.key("Return")
    tagged = service.wait_for_request(calls("/Browse/EditTag.json", ID=str(chosen), Op="add", Tag="fortress"), 5)
    check(len(tagged) == 1, "Return in the tag editor adds the tag")
    run.move(*REST)
    first_tag = (TAGS_VIEW[0] + 35, TAGS_VIEW[1] + 35, 120, 16)
    shot = look("online-tagged", lambda s: len(pixels(s, origin, first_tag, lambda c: c == WHITE)) > 20, 5)
    check(len(pixels(shot, origin, first_tag, lambda c: c == WHITE)) > 20, "the editor lists the service's tags")

    # The service refuses the next tag: its message is shown, and the typed tag stays.
    service.reply_once("/Browse/EditTag.json", json.dumps({"Status": 0, "Error": "Tags are closed for today"}))
    run.click(TAG_INPUT[0] + 40, TAG_INPUT[1] + 8)
    run.type("towers")
    box = (TAG_INPUT[0] + 2, TAG_INPUT[1] + 2, TAG_INPUT[2] - 4, TAG_INPUT[3] - 4)
    typed = text_extent(snap("online-tag-typed"), origin, box)
    run.key("Return")
    run.move(*REST)
    shot = look("online-tag-refused", lambda s: error_shown(s, origin), 5)
    check(error_shown(shot, origin), "a refused tag shows the service's message")
    run.key("Return")
    shot = look("online-tag-kept", lambda s: not error_shown(s, origin), 5)
    kept = text_extent(shot, origin, box)
    check(typed is not None and kept is not None and abs(kept[1] - typed[1]) <= 3,
          "the refused tag stays in the input: %s, then %s" % (typed, kept))
    run.click(*TAGS_CLOSE)
    run.move(*REST)

    # A vote up, twice: one request, and the button turns dark green.
    run.click(*UP_VOTE)
    run.move(*REST)
    time.sleep(0.5)
    run.click(*UP_VOTE)
    run.move(*REST)
    voted = service.wait_for_request(calls("/Vote.api"), 5)
    time.sleep(0.5)
    voted = [r for r in service.requests() if calls("/Vote.api")(r)]
    check([(r["parts"].get("ID"), r["parts"].get("Action")) for r in voted] == [(str(chosen).encode(), b"Up")],
          "voting up twice sends one vote: %r" % [(r["parts"].get("ID"), r["parts"].get("Action")) for r in voted])
    vote_box = (188, BAR_Y, 15, 15)
    shot = look("online-voted",
                    lambda s: len(pixels(s, origin, vote_box, lambda c: c == DARK_GREEN)) > 50, 5)
    check(len(pixels(shot, origin, vote_box, lambda c: c == DARK_GREEN)) > 50, "the vote-up button turns dark green")

    # Saved back online under a new name through the dialog (the save is somebody else's).
    run.click(*SAVE_NEW_NAME)
    time.sleep(0.5)
    run.click(*SERVER_SAVE_NAME)
    run.key("ctrl+a")
    run.type("My castle")
    snap("online-save-dialog")
    run.click(*SERVER_SAVE_OKAY)
    uploads = service.wait_for_request(calls("/Save.api", "POST"), 10)
    check([r["parts"].get("Name") for r in uploads] == [b"My castle"] and
          uploads[0]["parts"].get("Data", b"")[:3] in (b"ZRX", b"OPS"),
          "the dialog uploads the world under the typed name: %r" % [r["parts"].get("Name") for r in uploads])
    run.move(*REST)
    snap("online-saved")
    run.click(*SAVE_ID_OKAY)
    time.sleep(0.3)

    # Signing out: the login screen's "Sign Out"; the bar shows "[sign in]" again.
    run.click(*LOGIN_BUTTON)
    time.sleep(0.5)
    snap("online-sign-out")
    run.click(*SIGN_OUT)
    run.move(*REST)
    shot = look("online-signed-out", lambda s: login_area(s) == signed_out, 5)
    check(login_area(shot) == signed_out, "Sign Out signs out: the bar shows the login button as at the start")
    check(run.stop() == 0, "the online run stops cleanly")

def scenario_save_link(display, program, work, shots):
    """A save link opens the online save from the service the preferences name (no proxy): a box
    says it is loading, then the save's walls stand in the field; the erase button clears them
    and Ctrl+Z brings them back. A link to a save the service lacks shows "Invalid save link",
    and the program runs on."""
    service_folder = os.path.join(work, "link-service")
    os.mkdir(service_folder)
    service = FakeService(service_folder, 120)
    try:
        service.add_save(id=4321, name="Walled garden", user="builder", data=walled_save((20, 20, 20, 10)).hex())
        hosts = {"ServiceHost": "127.0.0.1:%d" % service.service_port,
                 "StaticHost": "127.0.0.1:%d" % service.static_port}
        # A slow service, so the loading box stays up long enough to be seen.
        service.set("delay", 1500)
        run = Program(display, program, ["ddir", data_folder(work, "link", hosts), "vtsave", "vtsave:4321#Walled garden"],
                      work)
        if not check(run.geometry is not None, "the window came up for the save link"):
            run.stop()
            return
        window, origin = (run.origin[0], run.origin[1], WIDTH, HEIGHT), (0, 0)
        loading_box = (WIDTH // 2 - 100, HEIGHT // 2 - 25, 200, 50)
        loading = lambda s: len(pixels(s, origin, loading_box, lambda c: c == INFORMATION_TITLE)) > 20
        shot = wait_for(display, shots, "link-loading", loading, 3, window)
        check(loading(shot), "\"Loading save...\" is shown while the save is fetched")
        walls = (80, 80, 80, 40)
        walled = lambda s: len(pixels(s, origin, walls, lit)) > 2000
        shot = wait_for(display, shots, "link-opened", walled, 15, window)
        check(walled(shot) and service.wait_for_request(calls("/Browse/View.json", ID="4321"), 1),
              "the link's save, fetched from the service the preferences name, stands in the field")
        service.set("delay", 0)
        make_still(run)
        run.click(*ERASE_BUTTON)
        run.move(*REST)
        shot = wait_for(display, shots, "link-erased", lambda s: not walled(s), 5, window)
        check(not walled(shot), "the erase button clears the save's walls")
        run.key("ctrl+z")
        shot = wait_for(display, shots, "link-erase-undone", walled, 5, window)
        check(walled(shot), "Ctrl+Z after erasing brings the walls back")
        check(run.stop() == 0, "the save link run stops cleanly")

        run = Program(display, program, ["ddir", data_folder(work, "bad-link", hosts), "vtsave", "vtsave:999"], work)
        if not check(run.geometry is not None, "the window came up for the bad save link"):
            run.stop()
            return
        window = (run.origin[0], run.origin[1], WIDTH, HEIGHT)
        shot = wait_for(display, shots, "link-invalid", lambda s: error_shown(s, origin), 15, window)
        check(error_shown(shot, origin), "a link to a save the service lacks shows an error")
        run.move(*REST)
        run.key("Return")
        shot = wait_for(display, shots, "link-invalid-dismissed", lambda s: intro_shown(s, origin) and not
                        error_shown(s, origin), 10, window)
        check(intro_shown(shot, origin) and not error_shown(shot, origin), "dismissed, the game screen runs on")
        check(run.stop() == 0, "the bad save link run stops cleanly")
    finally:
        service.close()

# }==== The online flow ====


def scenario_scale_and_kiosk(display, program, work, shots):
    """The still game screen at scale 1, which the doubled window and kiosk mode must show."""
    run = game_screen_run(display, program, work, shots, "scale1")
    if not run:
        return
    still = window_image(display.screenshot(shots, "scale1"), run.origin)
    check(run.stop() == 0, "the scale 1 run stops cleanly")
    scale_two(display, program, work, shots, still)
    kiosk(display, program, work, shots, still)


def scale_two(display, program, work, shots, still):
    # A remembered place where the doubled window does not fit: it is centred instead.
    data = data_folder(work, "scale2", {"WindowX": "64", "WindowY": "32"})
    run = Program(display, program, ["ddir", data, "scale:2"], work)
    geometry = ((SCREEN_W - 2 * WIDTH) // 2, (SCREEN_H - 2 * HEIGHT) // 2, 2 * WIDTH, 2 * HEIGHT)
    check(run.geometry == geometry, "scale:2 opens a centred 1258 x 848 window: %s" % (run.geometry,))
    if run.geometry:
        run.scale = 2
        make_still(run)
        expected = [bytes(b for x in range(WIDTH) for b in row[3 * x:3 * x + 3] * 2) for row in still for _ in range(2)]
        shot = wait_for(display, shots, "scale2", lambda s: window_image(s, run.origin, scale=2) == expected)
        check(window_image(shot, run.origin, scale=2) == expected, "every pixel is doubled into a 2 x 2 block")
    check(run.stop() == 0, "scale 2 stops cleanly")
    prefs = read_prefs(data) or {}
    check(prefs.get("Scale") == "2", "scale:2 is stored: %r" % prefs.get("Scale"))


def scenario_remembered_place(display, program, work, shots):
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


def kiosk(display, program, work, shots, still):
    data = data_folder(work, "kiosk")
    run = Program(display, program, ["ddir", data, "kiosk"], work)
    # The picture sits at the centre of the full screen.
    run.origin = ((SCREEN_W - WIDTH) // 2, (SCREEN_H - HEIGHT) // 2)
    if run.geometry:
        make_still(run)
    full = lambda s: bounding_box(s, WHITE) == (0, 0, SCREEN_W, SCREEN_H) and window_image(s, run.origin) == still
    shot = wait_for(display, shots, "kiosk", full)
    check(bounding_box(shot, WHITE) == (0, 0, SCREEN_W, SCREEN_H), "kiosk covers the whole screen")
    check(window_image(shot, run.origin) == still, "with the game screen at its centre")
    check(run.stop() == 0, "kiosk stops cleanly")
    prefs = read_prefs(data) or {}
    check(prefs.get("Fullscreen") is True, "kiosk stores full screen: %r" % prefs.get("Fullscreen"))


def scenario_no_display(display, program, work, shots):
    # Only the X11 driver: SDL would otherwise fall back to drawing in the terminal.
    env = dict(os.environ, DISPLAY=":65000", SDL_VIDEODRIVER="x11")
    try:
        result = subprocess.run([program, "ddir", work], env=env, capture_output=True, timeout=30)
    except subprocess.TimeoutExpired:
        check(False, "without a display the program stops instead of running unseen")
        return
    check(result.returncode == 1 and b"Initializing SDL" in result.stdout + result.stderr,
          "without a display the program says so and stops (status %s)" % result.returncode)


def scenario_unset_display(display, program, work, shots):
    # No DISPLAY at all: SDL's own fallback drew the game as text in the terminal until killed.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "SDL_VIDEODRIVER")}
    started = time.time()
    try:
        result = subprocess.run([program, "ddir", work], env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=10)
    except subprocess.TimeoutExpired:
        check(False, "with DISPLAY unset the program stops instead of drawing in the terminal")
        return
    took, output = time.time() - started, result.stdout + result.stderr
    check(result.returncode != 0 and b"DISPLAY is not set" in output and b"\x1b" not in output and took < 5,
          "with DISPLAY unset the program says so and stops at once (status %s, %.1f s): %r"
          % (result.returncode, took, output[:200]))


def scenario_crash_screen(display, program, work, shots):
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


SCENARIOS = {name[len("scenario_"):].replace("_", "-"): function
             for name, function in list(globals().items()) if name.startswith("scenario_")}


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(sorted(SCENARIOS)))
        return 0
    if len(sys.argv) != 4 or sys.argv[3] not in SCENARIOS:
        print("usage: window_test.py PROGRAM SCREENSHOT_FOLDER SCENARIO, a scenario of: " + " ".join(sorted(SCENARIOS)))
        return 2
    program, name = os.path.abspath(sys.argv[1]), sys.argv[3]
    shots = os.path.join(os.path.abspath(sys.argv[2]), name)
    missing = [tool for tool in ("Xvfb", "xdotool", "import", "xclip") if not shutil.which(tool)]
    if missing:
        print("missing " + ", ".join(missing) + " (scripts/setup.sh installs them)")
        return 1
    os.makedirs(shots, exist_ok=True)
    display = Display()
    work = tempfile.mkdtemp(prefix="vantorel-window-")
    started = time.time()
    try:
        SCENARIOS[name](display, program, work, shots)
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

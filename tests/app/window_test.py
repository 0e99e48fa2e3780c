#!/usr/bin/env python3
"""The program in a real window: starts the built vantorel under a private Xvfb display as the
README's run command does, takes screenshots of the X screen and checks what a person would
see: the window's size and place, the first window, typing and a click, the clipboard both
ways, scale 2, kiosk mode, the crash screen, and a clean stop on SIGTERM that writes the
preferences into the "ddir" folder.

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
SCREEN_W, SCREEN_H = 1280, 1024
# Where the first window draws its text field and the line its button shows (raster pixels).
FIELD_X, FIELD_Y, FIELD_W, SHOWN_Y = 20, 70, 300, 120
TITLE_COLOUR = (140, 140, 255)
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
# The crash screen's fill, (17, 114, 169) at alpha 210 over black.
CRASH_COLOUR = (17 * 210 >> 8, 114 * 210 >> 8, 169 * 210 >> 8)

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

    def click(self, x, y):
        gx, gy = self.geometry[:2]
        self.display.tool("xdotool", "mousemove", str(gx + x), str(gy + y), "click", "1")

    def clipboard(self):
        return self.display.tool("xclip", "-o", "-selection", "clipboard").stdout.decode()


# }==== The display and the program ====

def window_image(shot, x, y, scale=1):
    return shot.crop(x, y, WIDTH * scale, HEIGHT * scale)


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


def field_text(shot, origin):
    return shot.crop(origin[0] + FIELD_X + 2, origin[1] + FIELD_Y + 2, FIELD_W - 4, 12)


def shown_text(shot, origin):
    return shot.crop(origin[0] + FIELD_X + 2, origin[1] + SHOWN_Y + 2, FIELD_W - 4, 12)


def blank(area):
    return all(byte == 0 for row in area for byte in row)


def wait_for(display, folder, name, condition, seconds=30):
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


def write_prefs(folder, prefs):
    with open(os.path.join(folder, "vantorel.pref"), "w") as f:
        json.dump(prefs, f)


def shows_first_window(shot, origin):
    x, y = origin
    title = any(shot.pixel(x + FIELD_X + i, y + 20 + j) == TITLE_COLOUR for i in range(50) for j in range(10))
    border = all(shot.pixel(x + FIELD_X + i, y + FIELD_Y) == WHITE for i in range(FIELD_W))
    return title and border


def test_window_typing_clipboard_and_stop(display, program, work, shots):
    data = os.path.join(work, "data")
    os.mkdir(data)
    # Started from another folder: "ddir" decides where the preferences go.
    run = Program(display, program, ["ddir", data, "--no-such-option", "proxy:127.0.0.1:9"], work)
    if not check(run.geometry is not None, "the window came up"):
        run.stop()
        return None
    centre = ((SCREEN_W - WIDTH) // 2, (SCREEN_H - HEIGHT) // 2)
    check(run.geometry == centre + (WIDTH, HEIGHT), "629 x 424 window centred on the screen: %s" % (run.geometry,))
    origin = run.geometry[:2]
    shot = wait_for(display, shots, "first-window", lambda s: shows_first_window(s, origin))
    check(shows_first_window(shot, origin), "the first window shows its title and text field")
    check(bounding_box(shot, WHITE) == (origin[0], origin[1], origin[0] + WIDTH, origin[1] + HEIGHT),
          "nothing but the window is drawn on the screen: %s" % (bounding_box(shot, WHITE),))
    check(blank(shown_text(shot, origin)), "nothing is shown before the button is pressed")
    first_window = window_image(shot, *origin)

    # Typing reaches the field; the button shows exactly the field's text below it.
    display.tool("xdotool", "mousemove", str(origin[0] + 100), str(origin[1] + 200))
    run.type("Hello sand")
    shot = wait_for(display, shots, "typed", lambda s: not blank(field_text(s, origin)))
    check(not blank(field_text(shot, origin)), "the typed text shows in the field")
    check(blank(shown_text(shot, origin)), "typing alone shows nothing below")
    run.click(FIELD_X + FIELD_W + 10 + 30, FIELD_Y + 8)
    shot = wait_for(display, shots, "shown", lambda s: shown_text(s, origin) == field_text(s, origin))
    check(shown_text(shot, origin) == field_text(shot, origin), "the click shows the field's text below it")
    typed = field_text(shot, origin)

    # The clipboard both ways: copied here, read by xclip; set by xclip, pasted here.
    run.key("ctrl+c")
    time.sleep(0.3)
    check(run.clipboard() == "Hello sand", "text copied here pastes in another program: %r" % run.clipboard())
    display.offer_clipboard(b" and water")
    time.sleep(0.3)
    run.key("ctrl+v", "Return")
    shot = wait_for(display, shots, "pasted", lambda s: shown_text(s, origin) not in (typed, None) and
                    shown_text(s, origin) == field_text(s, origin))
    check(shown_text(shot, origin) == field_text(shot, origin) and field_text(shot, origin) != typed,
          "another program's text pastes here")
    run.key("ctrl+c")
    time.sleep(0.3)
    check(run.clipboard() == "Hello sand and water", "the pasted text is in the field: %r" % run.clipboard())

    status = run.stop(signal.SIGTERM)
    check(status == 0, "SIGTERM ends the program cleanly (status %s)" % status)
    prefs = read_prefs(data)
    check(prefs is not None, "the preferences are written into the ddir folder")
    check(read_prefs(work) is None, "and not into the folder it was started from")
    if prefs:
        check(prefs.get("Proxy") == "127.0.0.1:9", "proxy: is stored: %r" % prefs.get("Proxy"))
        check((prefs.get("WindowX"), prefs.get("WindowY")) == ("%x" % centre[0], "%x" % centre[1]),
              "the window's place is remembered: %r" % ((prefs.get("WindowX"), prefs.get("WindowY")),))
    return first_window


def test_scale_two(display, program, work, shots, first_window):
    data = os.path.join(work, "scale2")
    os.mkdir(data)
    # A remembered place where the doubled window does not fit: it is centred instead.
    write_prefs(data, {"WindowX": "64", "WindowY": "32"})
    run = Program(display, program, ["ddir", data, "scale:2"], work)
    geometry = ((SCREEN_W - 2 * WIDTH) // 2, (SCREEN_H - 2 * HEIGHT) // 2, 2 * WIDTH, 2 * HEIGHT)
    check(run.geometry == geometry, "scale:2 opens a centred 1258 x 848 window: %s" % (run.geometry,))
    if run.geometry and first_window:
        origin = run.geometry[:2]
        expected = [bytes(b for x in range(WIDTH) for b in row[3 * x:3 * x + 3] * 2) for row in first_window
                    for _ in range(2)]
        shot = wait_for(display, shots, "scale2", lambda s: window_image(s, *origin, scale=2) == expected)
        check(window_image(shot, *origin, scale=2) == expected, "every pixel is doubled into a 2 x 2 block")
    check(run.stop() == 0, "scale 2 stops cleanly")
    prefs = read_prefs(data) or {}
    check(prefs.get("Scale") == "2", "scale:2 is stored: %r" % prefs.get("Scale"))


def test_remembered_place(display, program, work, shots):
    data = os.path.join(work, "place")
    os.mkdir(data)
    write_prefs(data, {"WindowX": "64", "WindowY": "32"})
    run = Program(display, program, ["ddir", data, "scale:7"], work)
    check(run.geometry == (100, 50, WIDTH, HEIGHT), "the remembered place (100, 50) is used, at scale 1 "
          "for a stored 7: %s" % (run.geometry,))
    check(run.stop() == 0, "stops cleanly")
    prefs = read_prefs(data) or {}
    check(prefs.get("Scale") == "7", "scale:7 is stored as given: %r" % prefs.get("Scale"))


def test_kiosk(display, program, work, shots, first_window):
    data = os.path.join(work, "kiosk")
    os.mkdir(data)
    run = Program(display, program, ["ddir", data, "kiosk"], work)
    centre = ((SCREEN_W - WIDTH) // 2, (SCREEN_H - HEIGHT) // 2)
    full = lambda s: bounding_box(s, WHITE) == (0, 0, SCREEN_W, SCREEN_H) and window_image(s, *centre) == first_window
    shot = wait_for(display, shots, "kiosk", full)
    check(bounding_box(shot, WHITE) == (0, 0, SCREEN_W, SCREEN_H), "kiosk covers the whole screen")
    check(first_window is None or window_image(shot, *centre) == first_window, "with the first window at its centre")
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
    data = os.path.join(work, "crash")
    os.mkdir(data)
    run = Program(display, program, ["ddir", data], work)
    if not check(run.geometry is not None, "the window came up for the crash test"):
        run.stop()
        return
    origin = run.geometry[:2]
    wait_for(display, shots, "before-crash", lambda s: shows_first_window(s, origin))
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
    try:
        first_window = test_window_typing_clipboard_and_stop(display, program, work, shots)
        test_scale_two(display, program, work, shots, first_window)
        test_remembered_place(display, program, work, shots)
        test_kiosk(display, program, work, shots, first_window)
        test_crash_screen(display, program, work, shots)
        test_no_display(program, work)
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    print("screenshots in " + shots)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("every window check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

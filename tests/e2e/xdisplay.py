"""The window console under a virtual X display: Xvfb (Debian's xvfb) as the
desktop, xdotool for keys, clicks and finding the window, ImageMagick's
`import` for screenshots, and the reference pictures drawn by
quentaro-vga-reference from the headless console's frames.

    with xdisplay.Xvfb() as x:
        ref = xdisplay.reference(folder, ["key:Enter", "click:4,22"])
        w = x.window(args=["--date", "10-04-1993"], cwd=folder2)
        w.wait_picture(ref.before_step(0))
        w.step("key:Enter")

A missing tool is a failure, never a skip.
"""

import ctypes
import ctypes.util
import json
import os
import shutil
import subprocess
import tempfile
import time

import harness

_XDOTOOL_KEYS = {
    "Enter": "Return", "Esc": "Escape", "Tab": "Tab", "Backspace": "BackSpace",
    "PgUp": "Prior", "PgDn": "Next", "Ins": "Insert", "Del": "Delete",
}
CELL_W, CELL_H = 9, 16
WIDTH, HEIGHT = 80 * CELL_W, 25 * CELL_H


def _need(tool, package):
    if shutil.which(tool) is None:
        raise AssertionError("%s is not installed (apt-get install %s)" % (tool, package))


def read_ppm(data):
    """(width, height, RGB bytes) of a binary PPM (P6, 8 bits)."""
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            i = data.index(b"\n", i)
            continue
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    if fields[0] != b"P6" or fields[3] != b"255":
        raise AssertionError("not an 8-bit PPM: %r" % fields)
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[i + 1:i + 1 + w * h * 3]


class Picture:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.width, self.height, self.rgb = read_ppm(f.read())


class Frame:
    """One frame the headless console was shown: its pictures in every blink
    phase it can show, its text and how many script events came before it."""

    def __init__(self, entry):
        self.stem = entry["stem"]
        self.consumed = entry["consumed"]
        self.last = entry["last"]
        self.rows = entry["rows"]
        self.pointer = entry["pointer"]  # [row, col] or None
        phases = ["00", "01", "10", "11"] if entry["blinks"] else ["11"]
        self.pictures = [Picture("%s-%s.ppm" % (self.stem, p)) for p in phases]

    def text(self, row, col, length):
        return self.rows[row - 1][col - 1:col - 1 + length]


def step_events(step):
    kind, _, arg = step.partition(":")
    return {"key": 1, "click": 2}.get(kind, len(arg))


class Reference:
    def __init__(self, steps, frames):
        self.steps = steps
        self.frames = frames

    def before_step(self, k):
        """The frame on the screen when the program reads step k's first
        event (k = len(steps): the screen the script ends on)."""
        events = sum(step_events(s) for s in self.steps[:k])
        return [f for f in self.frames if f.consumed <= events][-1]

    def final(self):
        return self.frames[-1]


def reference(steps, date="10-04-1993", tail=""):
    """Runs the script on the headless console in its own play folder."""
    out = tempfile.mkdtemp(prefix="quentaro-vga-")
    harness._folders.append(out)
    folder = harness.play_folder()
    tool = harness._env_path("QUENTARO_VGA_REFERENCE")
    cmd = [tool, "--folder", folder, "--out", out, "--date", date, "--tail", tail, "--"] + list(steps)
    subprocess.run(cmd, check=True)
    with open(os.path.join(out, "frames.json")) as f:
        frames = [Frame(e) for e in json.load(f)]
    return Reference(list(steps), frames)


def diff_cells(rgb, picture):
    """The cells (row, col) where a screenshot differs from a picture."""
    cells = set()
    for k in range(0, min(len(rgb), len(picture.rgb)), 3):
        if rgb[k:k + 3] != picture.rgb[k:k + 3]:
            p = k // 3
            cells.add((p // WIDTH // CELL_H + 1, p % WIDTH // CELL_W + 1))
    return sorted(cells)


SCREEN_W, SCREEN_H = 1600, 840


class Xvfb:
    """A virtual X display of 1600 x 840: the window opens at scale 1 (twice
    the size is too high with a title bar) and full screen is scale 2. The
    pointer is parked in its corner, outside the window."""

    def __init__(self, window_manager=False, depth=24):
        """window_manager: run openbox (Debian's openbox) on the display, for
        what only a window manager does, such as full screen; depth: its
        bits per pixel (8: colours from a palette)."""
        _need("Xvfb", "xvfb")
        _need("xdotool", "xdotool")
        _need("import", "imagemagick")
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx%d" % (SCREEN_W, SCREEN_H, depth), "-nolisten", "tcp",
             # never reset when the last client leaves: a window starting
             # just then finds no display
             "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        with os.fdopen(r, "rb") as f:
            while not number.endswith(b"\n"):
                c = f.read(1)
                if not c:
                    raise AssertionError("Xvfb did not start")
                number += c
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.xdotool("mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1))
        self.windows = []
        self.wm = None
        if window_manager:
            _need("openbox", "openbox")
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            end = time.monotonic() + 10
            # openbox is up once it has claimed the screen's window manager selection
            while subprocess.run(["xdotool", "search", "--name", "^Openbox$"], env=self.env,
                                 capture_output=True).returncode != 0 and time.monotonic() < end:
                time.sleep(0.1)
            time.sleep(0.5)

    def xdotool(self, *args):
        r = subprocess.run(["xdotool"] + list(args), env=self.env, check=True,
                           capture_output=True, text=True, timeout=30)
        return r.stdout

    def window(self, args, cwd, env=None, prefix=()):
        w = Window(self, args, cwd, env, prefix)
        self.windows.append(w)
        return w

    def close(self):
        for w in self.windows:
            w.close()
        if self.wm is not None:
            self.wm.terminate()
            self.wm.wait(timeout=10)
        self.proc.terminate()
        self.proc.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Window:
    """quentaro --window on the display, found by its title, started as a
    shell starts it (every signal at its default); prefix: a command that
    runs it (prlimit ... --)."""

    def __init__(self, x, args, cwd, env=None, prefix=()):
        self.x = x
        e = harness._clean_env("xterm-256color", env)
        e["DISPLAY"] = x.display
        e.pop("WAYLAND_DISPLAY", None)
        binary = harness._env_path("QUENTARO_BIN")
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(list(prefix) + [binary, "--window"] + list(args), cwd=cwd,
                                     env=e, stdin=subprocess.DEVNULL, stdout=self.log,
                                     stderr=self.log, preexec_fn=harness.default_signals)
        end = time.monotonic() + 20
        self.id = None
        while self.id is None:
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^QUENTARO$"],
                               env=x.env, capture_output=True, text=True)
            ids = r.stdout.split()
            if ids:
                self.id = ids[0]
            elif self.proc.poll() is not None or time.monotonic() > end:
                raise AssertionError("no window came up: %s" % self.output())
            else:
                time.sleep(0.1)
        self.last_shot = None

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def geometry(self):
        out = self.x.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self):
        r = subprocess.run(["import", "-window", self.id, "-depth", "8", "ppm:-"], env=self.x.env,
                           capture_output=True, timeout=30)
        if r.returncode != 0:
            raise AssertionError("import failed: %s" % r.stderr.decode(errors="replace"))
        w, h, rgb = read_ppm(r.stdout)
        self.last_shot = (w, h, rgb)
        return w, h, rgb

    def wait_picture(self, frame, timeout=15):
        """Waits until the window shows the frame pixel for pixel (in any of
        its blink phases)."""
        end = time.monotonic() + timeout
        while True:
            if self.proc.poll() is not None:
                raise AssertionError("the window's program ended (status %d) before it showed %s: %s"
                                     % (self.proc.returncode, frame.stem, self.output()))
            w, h, rgb = self.screenshot()
            if (w, h) == (WIDTH, HEIGHT) and any(rgb == p.rgb for p in frame.pictures):
                return
            if time.monotonic() > end:
                size = "%d x %d" % (w, h)
                cells = diff_cells(rgb, frame.pictures[-1]) if (w, h) == (WIDTH, HEIGHT) else []
                path = tempfile.mktemp(prefix="quentaro-shot-", suffix=".ppm")
                with open(path, "wb") as f:
                    f.write(b"P6\n%d %d\n255\n" % (w, h) + rgb)
                raise AssertionError(
                    "the window (%s) never showed %s; cells that differ: %s%s; the last screenshot "
                    "is %s; the frame's text:\n%s"
                    % (size, frame.stem, cells[:12], " ..." if len(cells) > 12 else "", path,
                       "\n".join(frame.rows)))
            time.sleep(0.05)

    def focus(self):
        self.x.xdotool("windowfocus", "--sync", self.id)

    def step(self, step):
        """One step of a reference script, done as a user does it."""
        kind, _, arg = step.partition(":")
        if kind == "key":
            self.focus()
            self.x.xdotool("key", _XDOTOOL_KEYS.get(arg, arg))
        elif kind == "type":
            self.focus()
            self.x.xdotool("type", "--delay", "30", arg)
        elif kind == "click":
            row, col, *button = [int(v) for v in arg.split(",")]
            self.move_to(row, col)
            self.x.xdotool("click", str(button[0] if button else 1))
        else:
            raise ValueError(step)

    def move_to(self, row, col):
        """The X pointer to the middle of a cell (scale 1)."""
        self.x.xdotool("mousemove", "--window", self.id, str((col - 1) * CELL_W + 4),
                       str((row - 1) * CELL_H + 8))

    def close_button(self):
        """What a window manager sends when the close button is clicked."""
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        dpy = x11.XOpenDisplay(self.x.display.encode())
        if not dpy:
            raise AssertionError("cannot open the display %s" % self.x.display)
        ev = Event()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = int(self.id)
        ev.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, int(self.id), 0, 0, ctypes.byref(ev))
        x11.XFlush(dpy)
        x11.XCloseDisplay(dpy)

    def wait_exit(self, timeout=15):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the window's program did not end: %s" % self.output())

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

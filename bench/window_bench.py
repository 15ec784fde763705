"""The window's benchmark: `quentaro --window --sound off` under Xvfb beside
`xterm -e dialog` (its menu) on the same kind of display:

  - start to first frame: from the start of the process to the first
    picture on the display (the window's title screen; dialog's blue screen
    inside xterm), median of interleaved runs;
  - at the week prompt (a Tuesday's, where nothing blinks): threads, resident
    memory and private memory written (/proc/PID/smaps_rollup), the GL, EGL,
    DRI and LLVM libraries mapped (/proc/PID/maps);
  - the main thread's wake-ups in 10 s at that week prompt, and at a Monday's,
    where "Monday" blinks (the text changes phase 70.09 / 16 times a second);
  - the bytes sent to the display for one key (Up or Down at the week prompt,
    Down in dialog's menu): written to the X server's socket with MIT-SHM,
    and on a display without MIT-SHM, where every pixel sent travels there.

    /usr/bin/python3 bench/window_bench.py BUILD_DIR
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1600, 840
STILL_DATE, BLINK_DATE = "10-05-1993", "10-04-1993"  # a Tuesday's week prompt, a Monday's
TEXT_BLINKS_PER_SECOND = 28.322e6 / (900.0 * 449.0) / 16
DIALOG = ["dialog", "--menu", "Choose a section", "15", "50", "4",
          "F1", "Data Section", "F2", "Game Selection Section",
          "F3", "Run This Weeks Games", "F4", "The Week In Review"]
# What a GL stack brings: libGL/EGL/GLX and their dispatch, Mesa's DRI
# drivers, gallium and LLVM.
GL_LIBRARY = re.compile(r"/(lib(E?GL|GLX|GLdispatch|GLES|glapi|LLVM|gallium)[^/]*"
                        r"|[^/]*_dri\.so[^/]*|dri/[^/]*)$")
# The kernel's DRM and Mesa's buffer manager, which Debian's SDL2 links for
# its KMS driver: mapped with it, never used by a window on X11.
DRM_LIBRARY = re.compile(r"/lib(drm|gbm)[^/]*$")


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Display:
    """Reads the root window's pixels (Xlib through ctypes): the display has
    no compositor, so the root shows every window as it was drawn."""

    def __init__(self, name):
        x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open the display " + name)
        self.root = x.XDefaultRootWindow(self.dpy)

    def pixels(self, area):
        """The pixels of an area (left, top, width, height) as 4 bytes each,
        blue, green, red and a pad byte of 0."""
        img = self.x.XGetImage(self.dpy, self.root, *area, 0xFFFFFF, 2)
        try:
            im = img.contents
            return ctypes.string_at(im.data, im.bytes_per_line * im.height)
        finally:
            self.x.XDestroyImage(img)

    def close(self):
        self.x.XCloseDisplay(self.dpy)


class Xvfb:
    def __init__(self, *extra):
        r, w = os.pipe()
        # -br: a black root, so that any picture drawn is seen as one
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-nolisten", "tcp", "-noreset", "-br"] + list(extra),
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r, "rb") as f:
            number = f.readline().decode().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
        self.env.update(DISPLAY=self.name, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.display = Display(self.name)
        self.xdotool("mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1))

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout

    def close(self):
        self.display.close()
        self.proc.terminate()
        self.proc.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def season_folder(build):
    folder = tempfile.mkdtemp(prefix="quentaro-wbench-")
    for name in ("FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"):
        shutil.copyfile(os.path.join(build, "data", name), os.path.join(folder, name))
    return folder


# Where each opens on a display without a window manager, the top of each
# (the title's box; dialog's blue): the window centred, xterm's 80 x 24 at
# the top left. A small area, read often, keeps the display free for them.
WINDOW_AREA = ((SCREEN_W - 720) // 2, (SCREEN_H - 400) // 2, 720, 80)
XTERM_AREA = (0, 0, 640, 80)
BLACK = None


def drawn(pixels):
    global BLACK
    if BLACK is None or len(BLACK) != len(pixels):
        BLACK = bytes(len(pixels))
    return pixels != BLACK


def dialog_blue(pixels):
    # xterm's colour 4 (blue2), which dialog's screen is filled with; eight
    # pixels in a row, aligned, so that no other colour's bytes match
    k = pixels.find(b"\xee\x00\x00\x00" * 8)
    return k >= 0


class Program:
    """One of the two programs on the display, and what /proc says of it."""

    def __init__(self, x, argv, cwd, area, shown):
        self.x = x
        self.t0 = time.perf_counter()
        self.proc = subprocess.Popen(argv, cwd=cwd, env=x.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.proc.pid
        end = time.monotonic() + 20
        while not shown(x.display.pixels(area)):
            if self.proc.poll() is not None or time.monotonic() > end:
                raise RuntimeError("%s showed nothing" % argv[0])
            time.sleep(0.0005)  # the display's time is the programs' too
        self.first_frame_ms = (time.perf_counter() - self.t0) * 1000.0

    def status(self, field, task=None):
        path = "/proc/%d/task/%d/status" % (self.pid, task) if task else "/proc/%d/status" % self.pid
        with open(path) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def rollup(self, field):
        with open("/proc/%d/smaps_rollup" % self.pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def libraries(self, pattern):
        names = set()
        with open("/proc/%d/maps" % self.pid) as f:
            for line in f:
                parts = line.split(None, 5)
                if len(parts) == 6 and pattern.search(parts[5].strip()):
                    names.add(os.path.basename(parts[5].strip()))
        return sorted(names)

    def written(self):
        with open("/proc/%d/io" % self.pid) as f:
            for line in f:
                if line.startswith("wchar:"):
                    return int(line.split()[1])
        return 0

    def main_thread_wakeups(self, seconds=10.0):
        before = self.status("voluntary_ctxt_switches", self.pid)
        time.sleep(seconds)
        return self.status("voluntary_ctxt_switches", self.pid) - before

    def window_id(self, name):
        ids = self.x.xdotool("search", "--onlyvisible", "--pid", str(self.pid), "--name", name)
        return ids.split()[0]

    def bytes_per_key(self, name, keys, rounds=6):
        """The bytes the program writes (to the X server: it writes nothing
        else) for each key, the mean over `rounds` keys."""
        wid = self.window_id(name)
        self.x.xdotool("windowfocus", "--sync", wid)
        time.sleep(0.5)
        sent = []
        for k in range(rounds):
            before = self.written()
            self.x.xdotool("key", keys[k % len(keys)])
            time.sleep(0.4)
            sent.append(self.written() - before)
        return statistics.mean(sent)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


def quentaro(x, build, folder, date):
    binary = os.path.abspath(os.path.join(build, "quentaro"))
    return Program(x, [binary, "--window", "--sound", "off", "--date", date, "/S"], folder,
                   WINDOW_AREA, drawn)


def xterm(x, folder):
    return Program(x, ["xterm", "-e"] + DIALOG, folder, XTERM_AREA, dialog_blue)


def settle(seconds=5.0):
    time.sleep(seconds)  # the title's pause over, the week prompt drawn


def first_frames(build, runs=7):
    """Start to first frame (ms), median of interleaved runs, for each."""
    folder = season_folder(build)
    mine, theirs = [], []
    try:
        with Xvfb() as x:
            for _ in range(runs):
                for times, start in ((mine, lambda: quentaro(x, build, folder, STILL_DATE)),
                                     (theirs, lambda: xterm(x, folder))):
                    p = start()
                    times.append(p.first_frame_ms)
                    p.close()
                    time.sleep(0.3)  # the window gone, the root black again
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return statistics.median(mine), statistics.median(theirs)


def at_rest(build):
    """Threads, memory, GL libraries and wake-ups of both at rest, and the
    window's wake-ups at a week prompt that blinks."""
    folder = season_folder(build)
    try:
        with Xvfb() as x:
            os.sync()  # files just written would count as the program's dirty pages
            figures = {}
            for name, start in (("quentaro", lambda: quentaro(x, build, folder, STILL_DATE)),
                                ("xterm", lambda: xterm(x, folder))):
                p = start()
                try:
                    settle()
                    figures[name] = dict(threads=p.status("Threads"), rss=p.rollup("Rss"),
                                         dirty=p.rollup("Private_Dirty"), gl=p.libraries(GL_LIBRARY),
                                         drm=p.libraries(DRM_LIBRARY),
                                         wakeups=p.main_thread_wakeups())
                finally:
                    p.close()
            p = quentaro(x, build, folder, BLINK_DATE)
            try:
                settle()
                figures["quentaro"]["blink_wakeups"] = p.main_thread_wakeups()
            finally:
                p.close()
            return figures
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def per_key(build, *xvfb_args):
    folder = season_folder(build)
    try:
        with Xvfb(*xvfb_args) as x:
            p = quentaro(x, build, folder, STILL_DATE)
            try:
                settle()
                mine = p.bytes_per_key("^QUENTARO$", ["Up", "Down"])
            finally:
                p.close()
            p = xterm(x, folder)
            try:
                settle(1.0)
                theirs = p.bytes_per_key("xterm", ["Down", "Up"])
            finally:
                p.close()
            return mine, theirs
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run(build):
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("xterm", "xterm"),
                          ("dialog", "dialog")):
        if shutil.which(tool) is None:
            raise SystemExit("%s is not installed (tools/ensure-deps.sh bench installs %s)"
                             % (tool, package))
    start, xterm_start = first_frames(build)
    rest = at_rest(build)
    shm_key, xterm_shm_key = per_key(build)
    pixel_key, xterm_pixel_key = per_key(build, "-extension", "MIT-SHM")
    q, t = rest["quentaro"], rest["xterm"]
    blinks = TEXT_BLINKS_PER_SECOND * 10
    rows = [
        ("start to first frame, median of 7 interleaved runs (ms)",
         "%.1f" % start, "%.1f" % xterm_start),
        ("threads at the week prompt, --sound off", str(q["threads"]), str(t["threads"])),
        ("resident memory at the week prompt (KiB)", str(q["rss"]), str(t["rss"])),
        ("private memory written at the week prompt (KiB)", str(q["dirty"]), str(t["dirty"])),
        ("GL, EGL, DRI and LLVM libraries mapped", str(len(q["gl"])), str(len(t["gl"]))),
        ("DRM and GBM libraries mapped (linked by SDL2 itself)", str(len(q["drm"])),
         str(len(t["drm"]))),
        ("main-thread wake-ups in 10 s, week prompt at rest", str(q["wakeups"]), str(t["wakeups"])),
        ("main-thread wake-ups in 10 s, \"Monday\" blinking (%.0f phase changes)" % blinks,
         str(q["blink_wakeups"]), "-"),
        ("bytes sent to the display per key, MIT-SHM", "%.0f" % shm_key, "%.0f" % xterm_shm_key),
        ("bytes sent to the display per key, no MIT-SHM (every pixel)",
         "%.0f" % pixel_key, "%.0f" % xterm_pixel_key),
    ]
    w = max(len(r[0]) for r in rows)
    print("%-*s  %12s  %10s" % (w, "the window (measure)", "quentaro", "xterm"))
    print("%s  %s  %s" % ("-" * w, "-" * 12, "-" * 10))
    for name, a, b in rows:
        print("%-*s  %12s  %10s" % (w, name, a, b))
    goals = [
        ("no GL, EGL, DRI or LLVM library mapped", not q["gl"]),
        ("at most 2 threads with --sound off", q["threads"] <= 2),
        ("private memory written at most xterm's", q["dirty"] <= t["dirty"]),
        ("resident memory at most 1.5 times xterm's", q["rss"] <= 1.5 * t["rss"]),
        ("no main-thread wake-up in 10 s at rest", q["wakeups"] == 0),
        # each phase change: the wake-up for it and the display's answer
        # to the pixels sent (SDL waits for it)
        ("blink wake-ups at most 2 for each phase change", 0 < q["blink_wakeups"] <= 2 * blinks + 2),
        ("start to first frame at most xterm's", start <= xterm_start),
    ]
    for name, ok in goals:
        print("%-50s %s" % (name, "met" if ok else "NOT MET"))
    if q["gl"] or q["drm"]:
        print("mapped: " + " ".join(q["gl"] + q["drm"]))


if __name__ == "__main__":
    run(sys.argv[1] if len(sys.argv) > 1 else "build")

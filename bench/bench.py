"""QUENTARO's terminal benchmark, beside Debian's `dialog` showing a menu in
the same kind of pseudo-terminal:

  - while nobody types, over the same 30 s: the wake-ups per second
    (voluntary context switches, from /proc/PID/status) and the CPU used, in
    % of one core, on the main menu, on a statistics form (which shows the
    clock), on the main menu with a mouse button held down (seen on every
    timer tick: 18.2 a second) and for dialog's menu;
  - the time from a key written to the pty to the first byte of the screen's
    answer (median over 50 keys);
  - the bytes written for an unchanged screen, a small change (one key at the
    week prompt) and a full redraw (after a resize);
  - the bytes written by a scripted tour of the screens (start-up, the menus,
    the spread chart on both pages, a team's schedule), in all and for the
    largest single update, beside a full redraw;
  - the resident memory of the running program;
  - the start: `quentaro -V` beside `dialog --version` (whole process,
    median of interleaved runs), and the libraries `ldd` names for the
    program (none of the window's or the sound card's: SDL, X11, Wayland,
    the sound servers);
  - the private memory written (Private_Dirty of /proc/PID/smaps_rollup) at
    the main menu with --sound off, beside dialog's at its menu;
  - then the window (window_bench.py): `quentaro --window` under Xvfb beside
    `xterm -e dialog` on the same kind of display.

    /usr/bin/python3 bench/bench.py BUILD_DIR
"""

import os
import pty
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

import window_bench

UP = b"\x1b[A"
DOWN = b"\x1b[B"
F1, F2, F3, F10 = b"\x1bOP", b"\x1bOQ", b"\x1bOR", b"\x1b[21~"
ENTER, ESC = b"\r", b"\x1b"
PRESS_AT_20_2, RELEASE_AT_20_2 = b"\x1b[<0;2;20M", b"\x1b[<0;2;20m"  # off every key box


class Pty:
    def __init__(self, argv, cwd, rows=25, cols=80):
        env = dict(os.environ)
        env.pop("COLORTERM", None)
        env.update(TERM="xterm-256color", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        pid, fd = pty.fork()
        if pid == 0:
            # every signal at its default, as a shell starts a program
            for sig in (signal.SIGPIPE, signal.SIGXFSZ):
                signal.signal(sig, signal.SIG_DFL)
            os.chdir(cwd)
            try:
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.size(rows, cols)
        self.out = b""

    def size(self, rows, cols):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        os.kill(self.pid, signal.SIGWINCH)

    def drain(self, quiet=0.3, limit=30.0):
        """Reads until the program has been silent for `quiet` seconds."""
        got = b""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            r, _, _ = select.select([self.fd], [], [], quiet)
            if not r:
                break
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                break
            got += data
        self.out += got
        return got

    def wait_for(self, text, limit=30.0):
        end = time.monotonic() + limit
        while text not in self.out and time.monotonic() < end:
            r, _, _ = select.select([self.fd], [], [], 0.1)
            if r:
                self.out += os.read(self.fd, 65536)
        if text not in self.out:
            raise RuntimeError("never saw %r" % text)

    def cpu_seconds(self):
        try:  # nanoseconds on the CPU, where the kernel keeps them
            with open("/proc/%d/schedstat" % self.pid) as f:
                return int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            pass
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks

    def wakeups(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
        return 0

    def key_latency(self, keys, count=50):
        times = []
        for i in range(count):
            self.drain(quiet=0.15)
            key = keys[i % len(keys)]
            t0 = time.perf_counter()
            os.write(self.fd, key)
            r, _, _ = select.select([self.fd], [], [], 2.0)
            t1 = time.perf_counter()
            if r:
                self.out += os.read(self.fd, 65536)
                times.append((t1 - t0) * 1000.0)
        return statistics.median(times) if times else float("nan"), len(times)

    def rss_kib(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


def idle(ptys, seconds=30.0):
    """Wake-ups per second and CPU (% of one core) of each program over the
    same stretch of time, while nobody types (what they write is read)."""
    for p in ptys:
        p.drain()
    start = [(p.wakeups(), p.cpu_seconds()) for p in ptys]
    t0 = time.monotonic()
    end = t0 + seconds
    while time.monotonic() < end:
        r, _, _ = select.select([p.fd for p in ptys], [], [], max(end - time.monotonic(), 0))
        for fd in r:
            os.read(fd, 65536)
    t = time.monotonic() - t0
    out = []
    for p, (w0, c0) in zip(ptys, start):
        out.append(((p.wakeups() - w0) / t, 100.0 * (p.cpu_seconds() - c0) / t))
    return out


def season_folder(build):
    data = os.path.join(build, "data")
    folder = tempfile.mkdtemp(prefix="quentaro-bench-")
    for name in ("FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"):
        shutil.copyfile(os.path.join(data, name), os.path.join(folder, name))
    return folder


def to_main_menu(p):
    p.wait_for(b"Please Enter Last Sunday")
    p.drain()
    for key in (ENTER, ENTER, ENTER, ENTER):  # week, yes, 0 %, previous year: yes
        os.write(p.fd, key)
        p.drain(quiet=0.3)
    p.wait_for(b"The Week In Review")


def to_statistics_form(p):
    to_main_menu(p)
    for key, shows in ((F1, b"Data Entry"), (F1, b"Weekly Data"),
                       (ENTER, b"Choose A Team"), (b"a", b"Yards Rushing Offense")):
        os.write(p.fd, key)
        p.wait_for(shows)
        p.drain(quiet=0.3)


def bench_idle(build):
    """The wake-ups and CPU of a waiting program: QUENTARO on its main menu
    and on a statistics form, and dialog's menu, side by side."""
    binary = os.path.abspath(os.path.join(build, "quentaro"))
    folders = [season_folder(build), season_folder(build), season_folder(build)]
    runs = []
    try:
        menu = Pty([binary, "--date", "10-04-1993", "/s"], folders[0])
        runs.append(menu)
        form = Pty([binary, "--date", "10-04-1993", "/s"], folders[1])
        runs.append(form)
        held = Pty([binary, "--date", "10-04-1993", "/s"], folders[2])
        runs.append(held)
        to_main_menu(menu)
        to_statistics_form(form)
        to_main_menu(held)
        os.write(held.fd, PRESS_AT_20_2)
        d = None
        if shutil.which("dialog") is not None:
            d = Pty(["dialog", "--menu", "Choose a section", "15", "50", "4",
                     "F1", "Data Section", "F2", "Game Selection Section",
                     "F3", "Run This Weeks Games", "F4", "The Week In Review"], folders[0])
            runs.append(d)
            d.wait_for(b"Choose a section")
        figures = idle(runs)
        os.write(held.fd, RELEASE_AT_20_2)
        return dict(menu=figures[0], form=figures[1], held=figures[2],
                    dialog=figures[3] if d else None)
    finally:
        for p in runs:
            p.close()
        for f in folders:
            shutil.rmtree(f, ignore_errors=True)


def bench_quentaro(build):
    binary = os.path.abspath(os.path.join(build, "quentaro"))
    folder = season_folder(build)
    try:
        p = Pty([binary, "--date", "10-04-1993", "/s"], folder)
        try:
            p.wait_for(b"Please Enter Last Sunday")
            p.drain()
            before = len(p.out)
            time.sleep(1.0)
            unchanged = len(p.drain(quiet=0.2))
            os.write(p.fd, UP)
            small = len(p.drain(quiet=0.3))
            os.write(p.fd, DOWN)
            p.drain(quiet=0.3)
            latency, n = p.key_latency([UP, DOWN])
            p.size(24, 80)
            p.drain(quiet=0.3)
            p.size(25, 80)
            full = len(p.drain(quiet=0.3))
            tour_total, tour_max, tour_ratio, steps = tour(p)
            rss = p.rss_kib()
            return dict(latency=latency, keys=n, unchanged=unchanged, small=small, full=full,
                        tour_total=tour_total, tour_max=tour_max, tour_ratio=tour_ratio,
                        tour_steps=steps, rss=rss)
        finally:
            p.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)



# From the week prompt to the main menu, through the Data Section's screens
# and back; each step is one key and the screen's whole answer to it.
TOUR = [ENTER, ENTER, ENTER, ENTER,       # week, yes, 0 %, previous year: yes
        F1,                               # Data Section
        F2, ENTER, ENTER, ENTER,          # spread chart: introduction, NFC, AFC, NFC
        b"C",                             # back to the Data Section
        F3, ENTER, b"B", b"N", b"2", ESC,  # schedules: Chicago, the grid, Kansas City, back
        ESC,                              # main menu
        F2, ESC]                          # game selection introduction and back


def updates(p, quiet=0.6, gap=0.005):
    """Reads the screen's answer to a key as separate updates: bursts of
    output apart by more than `gap` seconds (a flash's pause parts them;
    a pause that ends within `gap` joins its two frames into one)."""
    bursts, current = [], 0
    end = time.monotonic() + 30.0
    while time.monotonic() < end:
        r, _, _ = select.select([p.fd], [], [], gap)
        if r:
            data = os.read(p.fd, 65536)
            p.out += data
            current += len(data)
            continue
        if current:
            bursts.append(current)
            current = 0
        r, _, _ = select.select([p.fd], [], [], quiet)
        if not r:
            break
    if current:
        bursts.append(current)
    return bursts


FLASH_BYTES = 64  # the most a key box's flash (a recolour of a few cells) writes


def full_redraw(p):
    """Bytes of a full redraw of the screen as it stands (a resize away and back)."""
    p.size(24, 80)
    p.drain(quiet=0.3)
    p.size(25, 80)
    return len(p.drain(quiet=0.3))


def tour(p):
    """Bytes of the tour: in all, and the worst update against a full redraw
    of the screen it led to."""
    total, worst, worst_ratio = 0, 0, 0.0
    for key in TOUR:
        os.write(p.fd, key)
        bursts = updates(p)
        total += sum(bursts)
        if bursts:
            full = full_redraw(p)
            # A key box's one-tick flash can end within `gap` of the new
            # screen, and its few bytes then count with that screen's frame.
            ratio = max(max(bursts) - FLASH_BYTES, 0) / full if full else 0.0
            if ratio > worst_ratio:
                worst, worst_ratio = max(bursts), ratio
    return total, worst, worst_ratio, len(TOUR)


def bench_dialog():
    if shutil.which("dialog") is None:
        return None
    folder = tempfile.mkdtemp(prefix="quentaro-bench-")
    try:
        p = Pty(["dialog", "--menu", "Choose a section", "15", "50", "4",
                 "F1", "Data Section", "F2", "Game Selection Section",
                 "F3", "Run This Weeks Games", "F4", "The Week In Review"], folder)
        try:
            p.wait_for(b"Choose a section")
            p.drain()
            time.sleep(1.0)
            unchanged = len(p.drain(quiet=0.2))
            # ncurses asks for application cursor keys: send them as a terminal would
            keys = [b"\x1bOB", b"\x1bOA"] if b"\x1b[?1h" in p.out else [DOWN, UP]
            latency, n = p.key_latency(keys)
            return dict(latency=latency, keys=n, unchanged=unchanged, rss=p.rss_kib())
        finally:
            p.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


DIALOG_MENU = ["dialog", "--menu", "Choose a section", "15", "50", "4",
               "F1", "Data Section", "F2", "Game Selection Section",
               "F3", "Run This Weeks Games", "F4", "The Week In Review"]

# The libraries of the window and the sound card, which the program loads
# only with its plugin.
DESKTOP_LIBRARIES = re.compile(r"lib(SDL|X11|X[a-z]|xcb|wayland|pulse|asound|decor)", re.I)


def start_times(build, runs=200):
    """Median wall time (ms) of a whole `quentaro -V` and `dialog --version`,
    run in turns so that both see the same machine."""
    binary = os.path.abspath(os.path.join(build, "quentaro"))
    argvs = [[binary, "-V"]] + ([["dialog", "--version"]] if shutil.which("dialog") else [])
    times = [[] for _ in argvs]
    for _ in range(runs):
        for argv, t in zip(argvs, times):
            t0 = time.perf_counter()
            subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            t.append((time.perf_counter() - t0) * 1000.0)
    medians = [statistics.median(t) for t in times]
    return medians[0], medians[1] if len(medians) > 1 else None


def linked_libraries(build):
    """The libraries ldd names for the program, and those of them that belong
    to the window or the sound card."""
    out = subprocess.run(["ldd", os.path.join(build, "quentaro")], capture_output=True,
                         text=True, check=True).stdout
    names = [line.split()[0] for line in out.splitlines() if line.strip()]
    return names, [n for n in names if DESKTOP_LIBRARIES.search(n)]


def private_dirty_kib(pid):
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            if line.startswith("Private_Dirty:"):
                return int(line.split()[1])
    return 0


def bench_dirty(build):
    """Private memory written (KiB) by QUENTARO at its main menu with
    --sound off, and by dialog at its menu."""
    # A file just written (a fresh link) is dirty in the page cache, and its
    # mapped pages would count as the program's own: write them out first.
    os.sync()
    binary = os.path.abspath(os.path.join(build, "quentaro"))
    folder = season_folder(build)
    try:
        p = Pty([binary, "--date", "10-04-1993", "--sound", "off", "/s"], folder)
        try:
            to_main_menu(p)
            p.drain(quiet=0.5)
            mine = private_dirty_kib(p.pid)
        finally:
            p.close()
        theirs = None
        if shutil.which("dialog") is not None:
            d = Pty(DIALOG_MENU, folder)
            try:
                d.wait_for(b"Choose a section")
                d.drain(quiet=0.5)
                theirs = private_dirty_kib(d.pid)
            finally:
                d.close()
        return mine, theirs
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    idle_figures = bench_idle(build)
    q = bench_quentaro(build)
    d = bench_dialog()
    start, dialog_start = start_times(build)
    libraries, desktop = linked_libraries(build)
    dirty, dialog_dirty = bench_dirty(build)

    def col(v, fmt):
        return fmt % v if v is not None else "-"

    menu, form, dw = idle_figures["menu"], idle_figures["form"], idle_figures["dialog"]
    held = idle_figures["held"]
    rows = [
        ("wake-ups per second, main menu, 30 s (dialog: its menu)",
         "%.2f" % menu[0], col(dw and dw[0], "%.2f")),
        ("wake-ups per second, statistics form with the clock, 30 s", "%.2f" % form[0], "-"),
        ("wake-ups per second, main menu, a mouse button held, 30 s", "%.2f" % held[0], "-"),
        ("CPU while nobody types, main menu, 30 s (% of one core)",
         "%.3f" % menu[1], col(dw and dw[1], "%.3f")),
        ("CPU while nobody types, statistics form, 30 s (% of one core)", "%.3f" % form[1], "-"),
        ("key to the screen's answer, median of %d (ms)" % q["keys"], col(q["latency"], "%.2f"),
         col(d and d["latency"], "%.2f")),
        ("bytes written, unchanged screen for 1 s", str(q["unchanged"]),
         col(d and d["unchanged"], "%d")),
        ("bytes written, a small change (one key)", str(q["small"]), "-"),
        ("bytes written, a full redraw (after a resize)", str(q["full"]), "-"),
        ("bytes written, a tour of %d screens in all" % q["tour_steps"], str(q["tour_total"]), "-"),
        ("bytes written, the tour's largest update (less a joined flash) / full redraw",
         "%d (%.0f %%)" % (q["tour_max"], 100 * q["tour_ratio"]), "-"),
        ("resident memory (KiB)", str(q["rss"]), col(d and d["rss"], "%d")),
        ("start to end of -V / --version, median of interleaved runs (ms)", "%.2f" % start,
         col(dialog_start, "%.2f")),
        ("private memory written at the main menu, --sound off (KiB; dialog: its menu)",
         str(dirty), col(dialog_dirty, "%d")),
        ("libraries ldd names (of them the window's and the sound card's)",
         "%d (%d)" % (len(libraries), len(desktop)), "-"),
    ]
    w = max(len(r[0]) for r in rows)
    print("%-*s  %12s  %10s" % (w, "measure", "quentaro", "dialog"))
    print("%s  %s  %s" % ("-" * w, "-" * 12, "-" * 10))
    for name, a, b in rows:
        print("%-*s  %12s  %10s" % (w, name, a, b))
    if d is None:
        print("(dialog is not installed: apt-get install dialog)")
    targets = [("idle screen under 1 % of a core", max(menu[1], form[1]) < 1.0),
               ("no wake-up on a screen without the clock", menu[0] < 0.1),
               ("a held button seen on every tick", held[0] >= 17.0),
               ("a key answered in under 2 ms", q["latency"] < 2.0),
               ("no update larger than a full redraw", q["tour_ratio"] <= 1.0),
               ("no window or sound library linked", not desktop)]
    if dialog_start is not None:
        targets.append(("-V within 1.5 times dialog --version", start <= 1.5 * dialog_start))
    if dialog_dirty is not None:
        targets.append(("private memory at the menu no more than dialog's",
                        dirty <= dialog_dirty))
    for name, ok in targets:
        print("%-50s %s" % (name, "met" if ok else "NOT MET"))
    if desktop:
        print("linked: " + " ".join(desktop))
    print()
    window_bench.run(build)


if __name__ == "__main__":
    main()

"""End-to-end harness: runs the real QUENTARO binary in a pseudo-terminal
whose screen is emulated by pyte (or, for a second emulator, inside tmux),
sends keys as a terminal sends them and reads the rendered screen back.

Environment (set by ctest): QUENTARO_BIN, QUENTARO_DUMP, QUENTARO_DATA,
QUENTARO_SOURCE.

    import harness
    folder = harness.play_folder()
    t = harness.Term(args=["--date", "10-04-1993"], cwd=folder)
    t.wait_text(3, 27, "QUENTARO")
    t.key("F10"); t.wait_exit()

The runners (Term: pyte in a pty; Tmux: a tmux pane) share the readers:
    text(row, col, length)  row(row)  rows()  dump()  cursor() -> (row, col, visible)
    cell(row, col) -> .char .fg .bg .bold .blink .reverse .bright
    dos_attr(row, col)  attrs(row, col, length)
    wait_text(row, col, text, timeout)  wait_gone(...)  wait_for(pred, timeout)
    expect(read, expected): waits for read(t) == expected, for an assertion
    on a screen the program may still be drawing
and the senders: send(bytes)  key(name, times)  type(text)  resize(rows, cols)
signal(sig)  wait_exit(timeout)  close(). Term adds click/press/release/move
(SGR mouse reports), quiet(seconds), watch(name, pred)/wait_seen(name) for
what shows only a moment, output_bytes, tty_modes() and poll_exit().

A missing emulator is a failure, never a skip: importing this module fails
when pyte is not installed, and harness.tmux() fails when tmux is missing.
Run scripts with harness.main(): a failure exits non-zero and shows the
screens of the terminals the failing test made.
"""

import atexit
import errno
import fcntl
import os
import pty
import select
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
from collections import namedtuple

try:
    import pyte
    from pyte import graphics as _g
except ImportError:  # a missing emulator fails the test run
    sys.stderr.write("harness: python3-pyte is not installed (apt-get install python3-pyte)\n")
    raise

DATA_FILES = ("FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT")


def _env_path(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError("harness: %s is not set (run the test through ctest)" % name)
    return value


# ---------------------------------------------------------------- folders --

_folders = []


@atexit.register
def _remove_folders():
    for f in _folders:
        shutil.rmtree(f, ignore_errors=True)


def play_folder(files=DATA_FILES):
    """A new temporary folder with a fresh copy of the season's data files
    (removed when the test program ends)."""
    data = _env_path("QUENTARO_DATA")
    folder = tempfile.mkdtemp(prefix="quentaro-e2e-")
    _folders.append(folder)
    for name in files:
        shutil.copyfile(os.path.join(data, name), os.path.join(folder, name))
    return folder


def dump(path):
    """The text the data-file dump tool prints for a file."""
    tool = _env_path("QUENTARO_DUMP")
    return subprocess.run([tool, path], check=True, capture_output=True, text=True).stdout


# ------------------------------------------------------------------- keys --

# The bytes xterm sends for each key (normal cursor-key mode).
KEYS = {
    "F1": b"\x1bOP", "F2": b"\x1bOQ", "F3": b"\x1bOR", "F4": b"\x1bOS",
    "F5": b"\x1b[15~", "F6": b"\x1b[17~", "F7": b"\x1b[18~", "F8": b"\x1b[19~",
    "F9": b"\x1b[20~", "F10": b"\x1b[21~", "F11": b"\x1b[23~", "F12": b"\x1b[24~",
    "Up": b"\x1b[A", "Down": b"\x1b[B", "Right": b"\x1b[C", "Left": b"\x1b[D",
    "Home": b"\x1b[H", "End": b"\x1b[F", "PgUp": b"\x1b[5~", "PgDn": b"\x1b[6~",
    "Ins": b"\x1b[2~", "Del": b"\x1b[3~",
    "Enter": b"\r", "Esc": b"\x1b", "Tab": b"\t", "Backspace": b"\x7f",
}

# tmux's names for the same keys.
TMUX_KEYS = {
    "Enter": "Enter", "Esc": "Escape", "Tab": "Tab", "Backspace": "BSpace",
    "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right",
    "Home": "Home", "End": "End", "PgUp": "PPage", "PgDn": "NPage",
    "Ins": "IC", "Del": "DC",
}


def sgr_mouse(row, col, button=1, release=False, motion=False):
    """An SGR (1006) mouse report for a 1-based cell."""
    code = {1: 0, 2: 2, 3: 1, 0: 3}[button]
    if motion:
        code += 32
    return b"\x1b[<%d;%d;%d%s" % (code, col, row, b"m" if release else b"M")


# ------------------------------------------------------------ the screen --

_NAMES = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "white"]
# ANSI colour name (pyte's) -> DOS colour number 0-7
_ANSI_TO_DOS = {name: dos for dos, name in enumerate(_NAMES)}
# The DOS palette as direct colours (hex, as pyte keeps them) -> DOS colour
_PALETTE = ["000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
            "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff"]
_HEX_TO_DOS = {h: n for n, h in enumerate(_PALETTE)}


class _Char(namedtuple("_Char", pyte.screens.Char._fields + ("blink", "bright"))):
    """pyte's cell with the blink bit and the bright (90-97) colours kept."""
    __slots__ = ()

    def __new__(cls, data, fg="default", bg="default", bold=False, italics=False,
                underscore=False, strikethrough=False, reverse=False, blink=False,
                bright=False):
        return super().__new__(cls, data, fg, bg, bold, italics, underscore,
                               strikethrough, reverse, blink, bright)


class _Screen(pyte.Screen):
    """pyte keeps neither blink nor the difference between a bright colour
    (SGR 90-97) and bold; this screen keeps both."""

    @property
    def default_char(self):
        reverse = pyte.modes.DECSCNM in self.mode
        return _Char(data=" ", fg="default", bg="default", reverse=reverse)

    def reset(self):
        super().reset()
        self.cursor.attrs = self.default_char

    def select_graphic_rendition(self, *attrs):
        plain = []
        extra = {}
        for a in attrs:
            if a == 0:
                extra.update(blink=False, bright=False)
                plain.append(a)
            elif a in (5, 6):
                extra["blink"] = True
            elif a == 25:
                extra["blink"] = False
            elif 90 <= a <= 97:
                plain.append(a - 60)
                extra["bright"] = True
            elif 30 <= a <= 39:
                plain.append(a)
                extra["bright"] = False
            elif 100 <= a <= 107:
                plain.append(a - 60)
            else:
                plain.append(a)
        if plain:
            super().select_graphic_rendition(*plain)
        elif not attrs:
            super().select_graphic_rendition()
            extra.update(blink=False, bright=False)
        attrs_now = self.cursor.attrs
        if not isinstance(attrs_now, _Char):
            attrs_now = _Char(*attrs_now)
        self.cursor.attrs = attrs_now._replace(**extra) if extra else attrs_now


Cell = namedtuple("Cell", "char fg bg bold blink reverse bright")


def _cell_of(screen, row, col):
    c = screen.buffer[row - 1][col - 1]
    return Cell(c.data, c.fg, c.bg, c.bold, getattr(c, "blink", False), c.reverse,
                getattr(c, "bright", False))


def dos_attr_of(cell):
    """The DOS attribute a cell's colours stand for: foreground 0-15 (a bright
    colour or bold counts as the bright half), background 0-7, blink bit."""
    def colour(value, default):
        if value == "default":
            return default
        if value in _ANSI_TO_DOS:
            return _ANSI_TO_DOS[value]
        if value in _HEX_TO_DOS:
            return _HEX_TO_DOS[value]
        raise ValueError("colour %r is not one QUENTARO sends" % (value,))
    fg, bg = cell.fg, cell.bg
    if cell.reverse:
        fg, bg = bg, fg
    f = colour(fg, 7)
    b = colour(bg, 0)
    if (cell.bright or cell.bold) and f < 8:
        f += 8
    attr = (b & 7) * 16 + f
    if cell.blink:
        attr += 128
    return attr


class _ScreenReader:
    """Reading helpers shared by the pyte and the tmux runners (rows and
    columns are 1-based)."""

    def _screen(self):
        raise NotImplementedError

    def text(self, row, col, length):
        s = self._screen()
        line = s.buffer[row - 1]
        return "".join(line[c].data for c in range(col - 1, col - 1 + length))

    def row(self, row):
        s = self._screen()
        return self.text(row, 1, s.columns)

    def rows(self):
        s = self._screen()
        return [self.row(r) for r in range(1, s.lines + 1)]

    def dump(self):
        lines = self.rows()
        width = len(lines[0]) if lines else 0
        out = ["    +" + "-" * width + "+"]
        out += ["%3d |%s|" % (i + 1, l) for i, l in enumerate(lines)]
        out.append("    +" + "-" * width + "+")
        return "\n".join(out)

    def cell(self, row, col):
        return _cell_of(self._screen(), row, col)

    def dos_attr(self, row, col):
        return dos_attr_of(self.cell(row, col))

    def attrs(self, row, col, length):
        return [self.dos_attr(row, c) for c in range(col, col + length)]

    def cursor(self):
        """(row, col, visible), 1-based."""
        s = self._screen()
        return s.cursor.y + 1, s.cursor.x + 1, not s.cursor.hidden

    def wait_for(self, predicate, timeout=10, what="condition"):
        end = time.monotonic() + timeout
        while True:
            try:
                if predicate(self):
                    return
            except IndexError:
                pass
            if time.monotonic() > end:
                raise AssertionError("timed out after %ss waiting for %s\n%s"
                                     % (timeout, what, self.dump()))
            time.sleep(0.02)

    def expect(self, read, expected, timeout=10, what="the screen"):
        """Waits until read(self) == expected, as an assertion does once: the
        program may still be drawing when the first part of a screen shows."""
        try:
            self.wait_for(lambda t: read(t) == expected, timeout, what)
        except AssertionError:
            raise AssertionError("%s is %r, expected %r\n%s"
                                 % (what, read(self), expected, self.dump())) from None

    def wait_text(self, row, col, text, timeout=10):
        self.wait_for(lambda t: t.text(row, col, len(text)) == text, timeout,
                      "%r at row %d, column %d" % (text, row, col))

    def wait_gone(self, row, col, text, timeout=10):
        self.wait_for(lambda t: t.text(row, col, len(text)) != text, timeout,
                      "%r to leave row %d, column %d" % (text, row, col))


class _Snapshot(_ScreenReader):
    """A copy of a screen at one moment, read like a Term."""

    def __init__(self, screen):
        copy = _Screen(screen.columns, screen.lines)
        for y in range(screen.lines):
            line = screen.buffer[y]
            for x in range(screen.columns):
                copy.buffer[y][x] = line[x]
        copy.cursor.x, copy.cursor.y = screen.cursor.x, screen.cursor.y
        copy.cursor.hidden = screen.cursor.hidden
        self.screen = copy

    def _screen(self):
        return self.screen


# ------------------------------------------------------------ pyte runner --

def _clean_env(term, env):
    e = {k: v for k, v in os.environ.items()
         if k not in ("COLORTERM", "TMUX", "STY", "COLUMNS", "LINES")}
    e["TERM"] = term
    e.setdefault("LANG", "C.UTF-8")
    e["LC_ALL"] = e.get("LC_ALL") or "C.UTF-8"
    # No sound device, the same on every machine: the speaker answers with
    # the terminal bell, as without a sound card. The speaker's own tests
    # choose SDL's disk driver (recorded_tones).
    e["SDL_AUDIODRIVER"] = "no-sound-device"
    e.pop("SDL_DISKAUDIOFILE", None)
    if env:
        for k, v in env.items():
            if v is None:
                e.pop(k, None)
            else:
                e[k] = v
    return e


def terminfo(cap, term="xterm-256color", *params):
    """A string capability of a terminal type's terminfo entry, as bytes
    (b"" when the entry has none), with its parameters filled in."""
    r = subprocess.run(["tput", "-T", term, cap] + [str(p) for p in params],
                       capture_output=True)
    return r.stdout if r.returncode == 0 else b""


def default_signals():
    """Every signal back to its default action and none blocked, as a shell
    starts a program. Python itself ignores SIGPIPE and SIGXFSZ, and its
    children would inherit that; call this in a child before exec (or pass
    it as preexec_fn)."""
    for sig in range(1, signal.NSIG):
        try:
            signal.signal(sig, signal.SIG_DFL)
        except (OSError, ValueError, RuntimeError):
            pass  # SIGKILL, SIGSTOP and the real-time ones Python keeps
    signal.pthread_sigmask(signal.SIG_SETMASK, [])


def _set_size(fd, rows, cols):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))


class Term(_ScreenReader):
    """The binary in a pseudo-terminal of rows x cols, its output fed to a
    pyte screen by a reader thread. Every byte written is in output_bytes."""

    def __init__(self, args=(), cwd=None, rows=25, cols=80, term="xterm-256color",
                 env=None, binary=None, stderr=None):
        """stderr: a file path that gets the program's standard error instead
        of the terminal."""
        self.binary = binary or _env_path("QUENTARO_BIN")
        self.args = list(args)
        self.rows_, self.cols_ = rows, cols
        self.screen = _Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.lock = threading.Lock()
        self.output_bytes = b""
        self.status = None
        self._watches = {}
        self._seen = {}
        e = _clean_env(term, env)
        argv = [self.binary] + self.args
        pid, fd = pty.fork()
        if pid == 0:  # the child: the pty is its controlling terminal
            try:
                default_signals()
                if cwd:
                    os.chdir(cwd)
                if stderr:
                    err = os.open(stderr, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                    os.dup2(err, 2)
                    os.close(err)
                os.execve(argv[0], argv, e)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        _set_size(fd, rows, cols)
        os.kill(pid, signal.SIGWINCH)
        self._closed = False
        _created.append(self)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    # -- output
    def _read(self):
        while True:
            try:
                r, _, _ = select.select([self.fd], [], [], 0.2)
                if not r:
                    if self._closed:
                        return
                    continue
                data = os.read(self.fd, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.output_bytes += data
                if not self._watches:
                    self.stream.feed(data)
                    continue
                # Several of the program's writes may come in one read: look
                # at the screen before each escape sequence, so that what was
                # shown only for a moment is not missed.
                start = 0
                while True:
                    nxt = data.find(b"\x1b", start + 1)
                    if nxt < 0:
                        self.stream.feed(data[start:])
                        self._check_watches()
                        break
                    self.stream.feed(data[start:nxt])
                    self._check_watches()
                    start = nxt

    def _check_watches(self):
        for name, pred in list(self._watches.items()):
            try:
                hit = pred(self)
            except IndexError:
                hit = False
            if hit:
                self._seen[name] = _Snapshot(self.screen)
                del self._watches[name]

    def watch(self, name, predicate):
        """Checks the predicate after every piece of output, from now on; the
        first time it holds, the screen is kept as snapshot `name`. For what
        shows only for a moment (a flash, a message before the next screen).
        The screen is looked at before every escape sequence, so a watch may
        see a frame half drawn: let the predicate test the last cells the
        frame draws (frames are drawn top to bottom, left to right)."""
        with self.lock:
            self._watches[name] = predicate
            self._check_watches()

    def wait_seen(self, name, timeout=10):
        """The snapshot of a watch (see watch), waiting for it to be taken."""
        end = time.monotonic() + timeout
        while name not in self._seen:
            if time.monotonic() > end:
                raise AssertionError("timed out after %ss waiting for watch %r\n%s"
                                     % (timeout, name, self.dump()))
            time.sleep(0.02)
        return self._seen[name]

    def _screen(self):
        return self.screen

    def wait_for(self, predicate, timeout=10, what="condition"):
        def locked(t):
            with self.lock:
                return predicate(t)
        super().wait_for(locked, timeout, what)

    def quiet(self, seconds=0.3, timeout=10):
        """Waits until the program has written nothing for `seconds`."""
        end = time.monotonic() + timeout
        last = len(self.output_bytes)
        since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.02)
            n = len(self.output_bytes)
            if n != last:
                last, since = n, time.monotonic()
            elif time.monotonic() - since >= seconds:
                return
        raise AssertionError("the program kept writing\n" + self.dump())

    # -- input
    def send(self, data):
        if isinstance(data, str):
            data = data.encode()
        os.write(self.fd, data)

    def key(self, name, times=1):
        for _ in range(times):
            self.send(KEYS[name])
            time.sleep(0.005)

    def type(self, text):
        self.send(text.encode())

    def click(self, row, col, button=1):
        self.send(sgr_mouse(row, col, button) + sgr_mouse(row, col, button, release=True))

    def press(self, row, col, button=1):
        self.send(sgr_mouse(row, col, button))

    def release(self, row, col, button=1):
        self.send(sgr_mouse(row, col, button, release=True))

    def move(self, row, col):
        self.send(sgr_mouse(row, col, 0, motion=True))

    # -- the process
    def resize(self, rows, cols):
        with self.lock:
            self.screen.resize(rows, cols)
        self.rows_, self.cols_ = rows, cols
        _set_size(self.fd, rows, cols)
        try:
            os.kill(self.pid, signal.SIGWINCH)
        except ProcessLookupError:
            pass

    def signal(self, sig):
        os.kill(self.pid, sig)

    def poll_exit(self):
        if self.status is None:
            pid, st = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = st
        return self.status

    def wait_exit(self, timeout=10):
        """The exit status (a negative number: killed by that signal)."""
        end = time.monotonic() + timeout
        while self.poll_exit() is None:
            if time.monotonic() > end:
                raise AssertionError("the program did not end within %ss\n%s"
                                     % (timeout, self.dump()))
            time.sleep(0.02)
        self._reader.join(2)
        st = self.status
        if os.WIFSIGNALED(st):
            return -os.WTERMSIG(st)
        return os.WEXITSTATUS(st)

    def tty_modes(self):
        """The pty's termios flags as the program left them (lflag, iflag)."""
        attrs = termios.tcgetattr(self.fd)
        return attrs[3], attrs[0]

    def close(self):
        if self.poll_exit() is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                os.waitpid(self.pid, 0)
            except ChildProcessError:
                pass
        self._closed = True
        self._reader.join(2)
        try:
            os.close(self.fd)
        except OSError:
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# ------------------------------------------------------------ tmux runner --

_tmux_count = [0]


class Tmux(_ScreenReader):
    """The binary in a tmux pane of rows x cols on a private tmux server.
    Keys go in with send-keys; the screen comes back with capture-pane -e,
    which is replayed on a pyte screen to read characters and colours.
    `default_terminal` is the TERM the program sees inside tmux
    ("tmux-256color" for 256 colours, "screen" for 8)."""

    def __init__(self, args=(), cwd=None, rows=25, cols=80, default_terminal="tmux-256color",
                 escape_time=10, env=None, binary=None):
        if shutil.which("tmux") is None:
            raise RuntimeError("harness: tmux is not installed (apt-get install tmux)")
        self.binary = binary or _env_path("QUENTARO_BIN")
        _tmux_count[0] += 1
        self.socket = "quentaro-e2e-%d-%d" % (os.getpid(), _tmux_count[0])
        self.rows_, self.cols_ = rows, cols
        e = _clean_env("xterm-256color", env)
        self.env = e
        cmd = " ".join(shlex.quote(a) for a in [self.binary] + list(args))
        cmd = "cd %s && exec %s" % (shlex.quote(cwd or os.getcwd()), cmd)
        self._tmux("-f", "/dev/null", "start-server", ";",
                   "set-option", "-s", "escape-time", str(escape_time), ";",
                   "set-option", "-g", "default-terminal", default_terminal, ";",
                   "set-option", "-g", "remain-on-exit", "on", ";",
                   "set-option", "-g", "status", "off", ";",
                   "new-session", "-d", "-x", str(cols), "-y", str(rows), "-s", "q",
                   "sh", "-c", cmd, check=True)
        self._resize(rows, cols)
        self._last = None
        _created.append(self)

    def _tmux(self, *args, check=False, capture=False):
        r = subprocess.run(["tmux", "-L", self.socket] + list(args), env=self.env,
                           capture_output=True, text=True, preexec_fn=default_signals)
        if check and r.returncode != 0:
            raise RuntimeError("tmux %s failed: %s" % (" ".join(args), r.stderr))
        return r.stdout

    def _resize(self, rows, cols):
        self._tmux("resize-window", "-t", "q", "-x", str(cols), "-y", str(rows))

    def resize(self, rows, cols):
        self.rows_, self.cols_ = rows, cols
        self._resize(rows, cols)

    def _screen(self):
        raw = self._tmux("capture-pane", "-p", "-e", "-N", "-t", "q")
        lines = raw.split("\n")[: self.rows_]
        s = _Screen(self.cols_, self.rows_)
        st = pyte.ByteStream(s)
        for i, line in enumerate(lines):
            st.feed(b"\x1b[0m\x1b[%d;1H" % (i + 1) + line.encode())
        info = self._tmux("display", "-p", "-t", "q",
                          "#{cursor_y} #{cursor_x} #{cursor_flag}").split()
        if len(info) == 3:
            s.cursor.y, s.cursor.x = int(info[0]), int(info[1])
            s.cursor.hidden = info[2] != "1"
        self._last = s
        return s

    def send_keys(self, *names):
        """tmux key names (F1, Escape, Up, BSpace, C-c...) or harness names."""
        self._tmux("send-keys", "-t", "q", *[TMUX_KEYS.get(n, n) for n in names])

    def key(self, name, times=1):
        for _ in range(times):
            self.send_keys(name)

    def type(self, text):
        self._tmux("send-keys", "-t", "q", "-l", text)

    def send(self, data):
        if isinstance(data, str):
            data = data.encode()
        self._tmux("send-keys", "-t", "q", "-H", *["%02x" % b for b in data])

    def pane_pid(self):
        return int(self._tmux("display", "-p", "-t", "q", "#{pane_pid}").strip() or 0)

    def signal(self, sig):
        os.kill(self.pane_pid(), sig)

    def wait_exit(self, timeout=10):
        end = time.monotonic() + timeout
        while True:
            out = self._tmux("display", "-p", "-t", "q",
                             "#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}").strip().split(":")
            if out and out[0] == "1":
                if len(out) > 2 and out[2] not in ("", "0"):
                    return -int(out[2])
                return int(out[1]) if len(out) > 1 and out[1] else 0
            if time.monotonic() > end:
                raise AssertionError("the program did not end within %ss\n%s"
                                     % (timeout, self.dump()))
            time.sleep(0.05)

    def close(self):
        self._tmux("kill-server")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def tmux(args=(), cwd=None, rows=25, cols=80, default_terminal="tmux-256color",
         escape_time=10, env=None, binary=None):
    """The binary inside tmux (see Tmux)."""
    return Tmux(args=args, cwd=cwd, rows=rows, cols=cols, default_terminal=default_terminal,
                escape_time=escape_time, env=env, binary=binary)


# --------------------------------------------------------------- running --

_created = []  # the runners made by the test now running


def main():
    """unittest.main() that exits non-zero on any failure and shows, with
    each failure, the screens of the terminals the failing test made."""
    import unittest

    class Result(unittest.TextTestResult):
        def startTest(self, test):
            del _created[:]
            super().startTest(test)

        def _with_screens(self, err):
            exc_type, value, tb = err
            screens = []
            for r in _created:
                try:
                    screens.append(r.dump())
                except Exception as e:  # a tmux server already gone
                    screens.append("(screen unavailable: %s)" % e)
            if screens and not any(d in str(value) for d in screens):
                value = exc_type("%s\n\nThe screen%s at the failure:\n%s"
                                 % (value, "s" if len(screens) > 1 else "", "\n".join(screens)))
            return exc_type, value, tb

        def addFailure(self, test, err):
            super().addFailure(test, self._with_screens(err))

        def addError(self, test, err):
            super().addError(test, self._with_screens(err))

        def addSubTest(self, test, subtest, err):
            if err is not None:
                err = self._with_screens(err)
            super().addSubTest(test, subtest, err)

    runner = unittest.TextTestRunner(verbosity=2, resultclass=Result)
    unittest.main(verbosity=2, testRunner=runner)

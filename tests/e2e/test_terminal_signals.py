"""The real binary in a terminal, started as a shell starts it (every
signal at its default): every way out by a signal puts the terminal back
(line mode, echo, colours, cursor, mouse reporting off) and ends the program
by that signal; a suspend puts it back too and the continue redraws the
screen; a save beyond the file-size limit is the save error, not a death,
and so is the sound card's library sizing its shared memory at the start.
"""

import os
import random
import shutil
import signal
import termios
import time
import unittest

import harness
import season_steps
import sound_server
import startup

WEEK_PROMPT = "Please Enter Last Sunday's Week Number"


def start_program(test):
    folder = harness.play_folder()
    t = harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder)
    test.addCleanup(t.close)
    return t


def wait_week_prompt(test, t):
    t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
    t.quiet(0.2)
    return t


# The signals whose default action ends a program, beyond the usual ones.
OTHER_ENDING_SIGNALS = [signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM,
                        signal.SIGVTALRM, signal.SIGPROF, signal.SIGXCPU, signal.SIGSYS,
                        signal.SIGTRAP, signal.SIGPWR, getattr(signal, "SIGSTKFLT", 16),
                        signal.SIGIO, signal.SIGBUS, signal.SIGFPE, signal.SIGILL,
                        signal.SIGRTMIN, signal.SIGRTMIN + 5, signal.SIGRTMAX]


def process_state(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


class Signals(unittest.TestCase):
    def assert_put_back(self, t):
        lflag, _ = t.tty_modes()
        self.assertTrue(lflag & termios.ICANON, "line mode not restored")
        self.assertTrue(lflag & termios.ECHO, "echo not restored")
        self.assertTrue(lflag & termios.ISIG)
        # The last bytes written turn the modes off: after the program's last
        # hiding of the cursor and its last switching on of the mouse.
        out = t.output_bytes
        last_on = max(out.rfind(b"\x1b[?25l"), out.rfind(b"\x1b[?1006h"))
        tail = out[last_on:]
        for mode in (harness.terminfo("sgr0"), b"\x1b[?1000l", b"\x1b[?1003l", b"\x1b[?1006l",
                     harness.terminfo("smam"), harness.terminfo("cnorm")):
            self.assertIn(mode, tail)
        self.assertFalse(t.screen.cursor.hidden)

    def test_terminating_signals(self):
        for sig, how in ((signal.SIGTERM, "kill"), (signal.SIGHUP, "kill"),
                         (signal.SIGINT, "ctrl-c"), (signal.SIGSEGV, "kill"),
                         (signal.SIGABRT, "kill")):
            with self.subTest(signal=sig.name):
                t = startup.at_week_prompt(self)
                if how == "ctrl-c":
                    t.send(b"\x03")
                else:
                    t.signal(sig)
                self.assertEqual(t.wait_exit(), -sig)
                t.quiet(0.1)
                self.assert_put_back(t)
                # the last screen is still there
                t.expect(lambda t: t.text(5, 20, len(WEEK_PROMPT)), WEEK_PROMPT, what="t.text(5, 20, len(WEEK_PROMPT))")

    def test_every_other_signal_that_ends_the_program(self):
        # one program for each signal, started side by side
        runs = [(sig, start_program(self)) for sig in OTHER_ENDING_SIGNALS]
        for sig, t in runs:
            name = signal.Signals(sig).name if sig in signal.Signals._value2member_map_ else str(sig)
            with self.subTest(signal=name):
                wait_week_prompt(self, t)
                t.signal(sig)
                self.assertEqual(t.wait_exit(), -sig)
                t.quiet(0.1)
                self.assert_put_back(t)
                t.expect(lambda t: t.text(5, 20, len(WEEK_PROMPT)), WEEK_PROMPT, what="t.text(5, 20, len(WEEK_PROMPT))")

    def test_suspend_puts_the_terminal_back_and_continue_redraws(self):
        t = startup.at_week_prompt(self)
        t.send(b"\x1a")  # Ctrl-Z
        t.wait_for(lambda t: process_state(t.pid) == "T", what="the program to stop")
        t.quiet(0.1)
        self.assert_put_back(t)
        # something else draws on the terminal meanwhile
        with t.lock:
            t.stream.feed(b"\x1b[0m\x1b[H\x1b[2Jshell output")
        os.kill(t.pid, signal.SIGCONT)
        t.wait_text(5, 20, WEEK_PROMPT)
        t.expect(lambda t: t.text(8, 28, 3), "╔══", what="t.text(8, 28, 3)")
        lflag, _ = t.tty_modes()
        self.assertFalse(lflag & termios.ICANON)
        self.assertFalse(lflag & termios.ECHO)
        t.key("Up")
        t.wait_text(11, 33, "6")
        t.key("F10")
        self.assertEqual(t.wait_exit(), 0)

    def test_a_flood_of_interrupts_quits_and_suspends(self):
        # Stopped by ^Z, then ^C and ^\ while stopped: once continued, the
        # first of them ends the program, its handler never run inside
        # another's.
        t = startup.at_week_prompt(self)
        t.send(b"\x1a")
        t.wait_for(lambda t: process_state(t.pid) == "T", what="the program to stop")
        os.kill(t.pid, signal.SIGINT)
        os.kill(t.pid, signal.SIGQUIT)
        os.kill(t.pid, signal.SIGCONT)
        self.assertEqual(t.wait_exit(), -signal.SIGINT)
        t.quiet(0.1)
        self.assert_put_back(t)

        # A flood of all three, continued whenever it stops: it ends by one
        # of the two that end it, with the terminal put back.
        for seed in range(3):
            with self.subTest(seed=seed):
                t = startup.at_week_prompt(self)
                rng = random.Random(seed)
                flood = [signal.SIGINT, signal.SIGQUIT, signal.SIGTSTP] * 100
                rng.shuffle(flood)
                for sig in flood:
                    try:
                        os.kill(t.pid, sig)
                    except ProcessLookupError:
                        break
                end = time.monotonic() + 10
                while t.poll_exit() is None and time.monotonic() < end:
                    try:
                        if process_state(t.pid) == "T":
                            os.kill(t.pid, signal.SIGCONT)
                    except (FileNotFoundError, ProcessLookupError):
                        pass
                    time.sleep(0.02)
                self.assertIn(t.wait_exit(), (-signal.SIGINT, -signal.SIGQUIT))
                t.quiet(0.1)
                self.assert_put_back(t)



class FileSizeLimit(unittest.TestCase):
    def test_save_beyond_the_file_size_limit_is_the_save_error(self):
        prlimit = shutil.which("prlimit")
        self.assertIsNotNone(prlimit, "prlimit (util-linux) is missing")
        folder = harness.play_folder()
        before = open(os.path.join(folder, "FOOTBALL.DAT"), "rb").read()
        self.assertGreater(len(before), 1000)
        with harness.Term(binary=prlimit,
                          args=["--fsize=1000", "--", os.environ["QUENTARO_BIN"],
                                "--date", "09-05-1993", "/s"], cwd=folder) as t:
            startup.to_main_menu(t, week=1, date="09/05/93", which="This", vigorish=0,
                                 previous_year=True)
            season_steps.to_weekly_picker(t)
            season_steps.enter_team(t, 1, [120, 200, 90, 180, 21, 14])
            t.wait_text(11, 25, "ERROR: Cannot Save FOOTBALL.DAT", timeout=5)
            t.key("Enter")
            self.assertEqual(t.wait_exit(), 1)
        self.assertEqual(open(os.path.join(folder, "FOOTBALL.DAT"), "rb").read(), before)
        leftovers = [n for n in os.listdir(folder) if n.startswith(".FOOTBALL.DAT")]
        self.assertEqual(leftovers, [])

    def test_the_sound_cards_library_under_the_limit_is_no_death(self):
        # The audio client library sizes a shared-memory file while the
        # sound card opens: beyond the limit that is its error (it goes on
        # without shared memory), not the end of the program.
        prlimit = shutil.which("prlimit")
        self.assertIsNotNone(prlimit, "prlimit (util-linux) is missing")
        folder = harness.play_folder()
        with sound_server.PulseServer() as pulse:
            with harness.Term(binary=prlimit,
                              args=["--fsize=1000", "--", os.environ["QUENTARO_BIN"],
                                    "--date", "09-01-1993", "/S"],
                              cwd=folder, env=pulse.env()) as t:
                t.wait_for(lambda t: t.poll_exit() is not None or
                           t.text(5, 20, 12) == "Please Enter", timeout=15, what="the week prompt")
                if t.poll_exit() is not None:
                    self.fail("the program ended with %d before any screen" % t.wait_exit())
                t.key("F10")
                self.assertEqual(t.wait_exit(), 0)
            # The server logs a client's leaving a moment after it has gone.
            name = os.path.basename(os.environ["QUENTARO_BIN"])
            end = time.monotonic() + 5
            while name not in pulse.clients() and time.monotonic() < end:
                time.sleep(0.05)
            self.assertIn(name, pulse.clients(), pulse.log())


if __name__ == "__main__":
    harness.main()

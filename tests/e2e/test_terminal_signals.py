"""The real binary in a terminal: every way out by a signal puts the
terminal back (line mode, echo, colours, cursor, mouse reporting off), a
suspend puts it back too and the continue redraws the screen."""

import os
import signal
import termios
import time
import unittest

import harness
import startup

WEEK_PROMPT = "Please Enter Last Sunday's Week Number"


def process_state(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


class Signals(unittest.TestCase):
    def assert_put_back(self, t):
        lflag, _ = t.tty_modes()
        self.assertTrue(lflag & termios.ICANON, "line mode not restored")
        self.assertTrue(lflag & termios.ECHO, "echo not restored")
        self.assertTrue(lflag & termios.ISIG)
        tail = t.output_bytes[-200:]
        for mode in (b"\x1b[0m", b"\x1b[?1003l", b"\x1b[?1006l", b"\x1b[?7h", b"\x1b[?25h"):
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
                self.assertEqual(t.text(5, 20, len(WEEK_PROMPT)), WEEK_PROMPT)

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
        self.assertEqual(t.text(8, 28, 3), "╔══")
        lflag, _ = t.tty_modes()
        self.assertFalse(lflag & termios.ICANON)
        self.assertFalse(lflag & termios.ECHO)
        t.key("Up")
        t.wait_text(11, 33, "6")
        t.key("F10")
        self.assertEqual(t.wait_exit(), 0)


if __name__ == "__main__":
    harness.main()

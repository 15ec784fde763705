"""The real binary in a terminal: the title screen's texts and colours, and
both ways out leaving the terminal put back with the last screen shown."""

import termios
import unittest

import harness

WEEK_PROMPT = "Please Enter Last Sunday's Week Number"


class TitleScreen(unittest.TestCase):
    def test_title_texts_and_colours_at_their_places(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            # the panel's frame ends with its shadow's last cell
            t.watch("panel", lambda t: t.text(18, 13, 16) == "SUPER BOWL XXVII"
                    and t.dos_attr(23, 34) == 0)
            t.wait_text(3, 27, "     QUENTARO  1993 SEASON    ")
            # the title box: a single line frame, white on red, with a shadow
            t.expect(lambda t: t.text(2, 26, 32), "┌" + "─" * 30 + "┐", what="t.text(2, 26, 32)")
            t.expect(lambda t: t.text(4, 26, 32), "└" + "─" * 30 + "┘", what="t.text(4, 26, 32)")
            t.expect(lambda t: t.text(3, 26, 1), "│", what="t.text(3, 26, 1)")
            t.expect(lambda t: t.text(3, 57, 1), "│", what="t.text(3, 57, 1)")
            for row in (2, 3, 4):
                t.expect(lambda t: set(t.attrs(row, 26, 32)), {71}, what="set(t.attrs(row, 26, 32))")
            t.expect(lambda t: t.attrs(3, 58, 2), [0, 0], what="t.attrs(3, 58, 2)")
            t.expect(lambda t: set(t.attrs(5, 28, 32)), {0}, what="set(t.attrs(5, 28, 32))")
            # rows 1-24 blue, row 25 black on cyan
            t.expect(lambda t: t.dos_attr(1, 1), 23, what="t.dos_attr(1, 1)")
            t.expect(lambda t: t.dos_attr(24, 80), 23, what="t.dos_attr(24, 80)")
            t.expect(lambda t: set(t.attrs(25, 1, 80)), {48}, what="set(t.attrs(25, 1, 80))")

            snap = t.wait_seen("panel", timeout=15)
            self.assertEqual(snap.text(18, 13, 16), "SUPER BOWL XXVII")
            self.assertEqual(set(snap.attrs(18, 10, 22)), {112})
            self.assertEqual(snap.text(17, 9, 24), "╔" + "═" * 22 + "╗")
            self.assertEqual(snap.text(19, 9, 24), "╟" + "─" * 22 + "╢")
            self.assertEqual(snap.text(20, 11, 20), "Buffalo Bills     17")
            self.assertEqual(snap.text(21, 11, 20), "Dallas Cowboys    52")
            self.assertEqual(snap.attrs(18, 33, 2), [0, 0])
            self.assertEqual(set(snap.attrs(23, 11, 24)), {0})
            self.assertEqual(snap.text(3, 27, 30), "     QUENTARO  1993 SEASON    ")
            self.assertEqual(set(snap.attrs(25, 1, 80)), {48})

            t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

    def test_loading_message_shows_while_start_up_reads(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            t.watch("loading", lambda t: t.text(20, 50, 15) == "Loading Data...")
            t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
            snap = t.wait_seen("loading", timeout=1)
            self.assertEqual(set(snap.attrs(20, 50, 15)), {23})
            self.assertEqual(snap.text(18, 13, 16), "SUPER BOWL XXVII")


class WaysOut(unittest.TestCase):
    def assert_put_back(self, t, row=24):
        """row: where the cursor is left, 24 unless lines for the shell
        followed the last screen."""
        lflag, iflag = t.tty_modes()
        self.assertTrue(lflag & termios.ICANON, "line mode not restored")
        self.assertTrue(lflag & termios.ECHO, "echo not restored")
        at = t.cursor()
        self.assertEqual(at, (row, 1, True), t.dump())
        attrs = t.screen.cursor.attrs
        self.assertEqual((attrs.fg, attrs.bg, attrs.bold), ("default", "default", False))
        tail = t.output_bytes.split(b"quentaro: ")[0][-200:]
        for mode in (b"\x1b[?1003l", b"\x1b[?1006l", b"\x1b[?1000l", b"\x1b[?7h", b"\x1b[?25h"):
            self.assertIn(mode, tail)

    def test_quit_with_f10_leaves_the_last_screen(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
            t.quiet(0.2)
            t.expect(lambda t: t.text(5, 20, len(WEEK_PROMPT)), WEEK_PROMPT, what="t.text(5, 20, len(WEEK_PROMPT))")
            t.expect(lambda t: t.text(11, 20, 6), "Monday", what="t.text(11, 20, 6)")
            self.assert_put_back(t)

    def test_error_exit_message_stays_readable(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "01-01-1993", "/s"], cwd=folder) as t:
            self.assertEqual(t.wait_exit(timeout=20), 1)
            t.quiet(0.2)
            t.wait_for(lambda t: any("Please Correct DOS System Date" in r for r in t.rows()), what="any('Please Correct DOS System Date' in r for r in t.rows())")
            # The line for the shell follows the last screen, which scrolls up
            # by what it needs and stays readable above it.
            rows = t.rows()
            self.assertTrue(any("     QUENTARO  1993 SEASON    " in r for r in rows[:3]), t.dump())
            shell = "".join(rows[21:]).replace("  ", "")
            self.assertIn("quentaro: the date 01-01-1993 is before 9 May 1993", shell, t.dump())
            self.assert_put_back(t, row=25)

    def test_bad_date_option_is_a_usage_error(self):
        with harness.Term(args=["--date", "13-45-1993"]) as t:
            self.assertEqual(t.wait_exit(), 2)
            t.quiet(0.2)
            self.assertIn("MM-DD-YYYY", "\n".join(t.rows()))

    def test_version_and_help(self):
        with harness.Term(args=["--version"]) as t:
            self.assertEqual(t.wait_exit(), 0)
            t.quiet(0.1)
            self.assertRegex(t.row(1), r"^quentaro \d+\.\d+\.\d+")
        with harness.Term(args=["--help"]) as t:
            self.assertEqual(t.wait_exit(), 0)
            t.quiet(0.1)
            self.assertIn("--printer", "\n".join(t.rows()))


if __name__ == "__main__":
    harness.main()

"""The real binary in a terminal: the screen at the terminal's top left, a
terminal too small and resized back, colours with 16 and with 8 colours,
glyphs and their ASCII look-alikes, only changed cells drawn, and the
terminal's terminfo entry: its strings and keys (the Linux console's), and a
terminal type that is unknown or cannot address the cursor refused."""

import os
import time
import unittest

import harness
import startup

WEEK_PROMPT = "Please Enter Last Sunday's Week Number"


class Resize(unittest.TestCase):
    def test_too_small_says_so_keys_wait_and_the_screen_comes_back(self):
        t = startup.at_week_prompt(self)
        t.expect(lambda t: t.text(11, 33, 1), "5", what="t.text(11, 33, 1)")
        t.resize(20, 70)
        t.wait_text(1, 1, "Needs 80 x 25, not 70 x 20 (F10 quits)")
        t.expect(lambda t: t.row(2).strip(), "", what="t.row(2).strip()")
        t.key("Up")  # waits unread while the terminal is too small
        time.sleep(0.5)
        t.wait_for(lambda t: t.row(1).startswith("Needs 80 x 25"), what="the message still there")
        t.resize(25, 80)
        t.wait_text(5, 20, WEEK_PROMPT)
        t.wait_text(11, 33, "6")
        t.expect(lambda t: t.text(8, 28, 3), "╔══", what="t.text(8, 28, 3)")
        t.expect(lambda t: t.dos_attr(11, 20), 143, what="t.dos_attr(11, 20)")
        t.expect(lambda t: t.dos_attr(8, 28), 71, what="t.dos_attr(8, 28)")

    def test_f10_ends_the_program_while_too_small(self):
        # F10 ends the program (exit 0, nothing on standard error) whatever
        # screen waits behind the message, the week prompt or a form with
        # the clock; a key typed before it is never read.
        for where in ("week prompt", "form"):
            with self.subTest(where):
                folder = harness.play_folder()
                err = os.path.join(folder, "stderr.txt")
                with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder,
                                  stderr=err) as t:
                    t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
                    if where == "form":
                        startup.to_main_menu(t, week=5, date="10/03/93", which="Last")
                        t.key("F1")
                        t.wait_text(3, 32, "Data   Section")
                        t.key("F1")
                        t.wait_text(11, 24, "Select Data Type To Be Entered")
                        t.key("Enter")
                        t.wait_text(2, 20, "* * * *  D A T A   E N T R Y  * * * *")
                    t.quiet(0.3)
                    t.resize(20, 70)
                    t.wait_text(1, 1, "Needs 80 x 25, not 70 x 20 (F10 quits)")
                    t.key("Up")
                    t.key("F10")
                    self.assertEqual(t.wait_exit(), 0, t.dump())
                with open(err) as f:
                    self.assertEqual(f.read(), "")

    def test_clock_goes_on_while_too_small(self):
        folder = harness.play_folder()
        t = harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder)
        self.addCleanup(t.close)
        startup.to_main_menu(t, week=5, date="10/03/93", which="Last")
        t.key("F1")
        t.wait_text(3, 32, "Data   Section")
        t.key("F1")
        t.wait_text(11, 24, "Select Data Type To Be Entered")
        t.key("Enter")
        t.wait_text(2, 20, "* * * *  D A T A   E N T R Y  * * * *")
        t.wait_for(lambda t: t.text(23, 70, 1) == ":", what="the clock")

        def seconds(text):
            h, m, s = int(text[0:2]), int(text[3:5]), int(text[6:8])
            return h * 3600 + m * 60 + s

        before = seconds(t.text(23, 68, 8))
        t.resize(24, 80)
        t.wait_text(1, 1, "Needs 80 x 25, not 80 x 24 (F10 quits)")
        time.sleep(3.2)
        t.resize(25, 80)
        t.wait_text(2, 20, "* * * *  D A T A   E N T R Y  * * * *")
        t.quiet(0.2)
        after = seconds(t.text(23, 68, 8))
        self.assertGreaterEqual((after - before) % 43200, 3, t.dump())

    def test_narrower_terminal_than_the_message(self):
        t = startup.at_week_prompt(self)
        t.resize(25, 30)
        t.wait_text(1, 1, "Needs 80 x 25, not 30 x 25 (F1")
        t.resize(25, 80)
        t.wait_text(5, 20, WEEK_PROMPT)

    def test_larger_terminal_keeps_the_screen_at_the_top_left(self):
        t = startup.at_week_prompt(self)
        t.resize(40, 120)
        t.wait_text(5, 20, WEEK_PROMPT)
        t.quiet(0.3)
        t.expect(lambda t: t.text(8, 28, 3), "╔══", what="t.text(8, 28, 3)")
        t.expect(lambda t: t.row(30).strip(), "", what="t.row(30).strip()")
        t.expect(lambda t: t.text(5, 81, 40).strip(), "", what="t.text(5, 81, 40).strip()")


class Colours(unittest.TestCase):
    def test_sixteen_colours_bright_is_the_bright_colour(self):
        t = startup.at_week_prompt(self, term="xterm-256color")
        c = t.cell(11, 20)  # "Monday": blinking bright white on black
        self.assertEqual((c.fg, c.bg, c.bright, c.bold, c.blink), ("white", "black", True, False, True))
        t.expect(lambda t: t.dos_attr(11, 20), 143, what="t.dos_attr(11, 20)")
        t.expect(lambda t: t.dos_attr(8, 28), 71, what="t.dos_attr(8, 28)")
        t.expect(lambda t: t.dos_attr(5, 20), 7, what="t.dos_attr(5, 20)")
        self.assertNotIn(b"\x1b[0;1;", t.output_bytes)

    def test_eight_colours_bright_is_bold(self):
        t = startup.at_week_prompt(self, term="xterm")
        c = t.cell(11, 20)
        self.assertEqual((c.fg, c.bg, c.bright, c.bold, c.blink), ("white", "black", False, True, True))
        t.expect(lambda t: t.dos_attr(11, 20), 143, what="t.dos_attr(11, 20)")
        t.expect(lambda t: t.dos_attr(8, 28), 71, what="t.dos_attr(8, 28)")
        self.assertNotIn(b"\x1b[0;9", t.output_bytes)

    def test_eight_colour_terminal_inside_tmux(self):
        folder = harness.play_folder()
        with harness.tmux(args=["--date", "10-04-1993", "/s"], cwd=folder,
                          default_terminal="screen") as m:
            m.wait_text(5, 20, WEEK_PROMPT, timeout=15)
            c = m.cell(11, 20)
            self.assertTrue(c.bold, m.dump())
            self.assertEqual(m.dos_attr(11, 20), 143)
            self.assertEqual(m.dos_attr(8, 28), 71)
            self.assertEqual(m.text(8, 28, 3), "╔══")

    def test_direct_colour_when_colorterm_says_truecolor(self):
        t = startup.at_week_prompt(self, env={"COLORTERM": "truecolor"})
        t.expect(lambda t: t.cell(8, 28).bg, "aa0000", what="t.cell(8, 28).bg")
        t.expect(lambda t: t.dos_attr(11, 20), 143, what="t.dos_attr(11, 20)")
        t.expect(lambda t: t.dos_attr(8, 28), 71, what="t.dos_attr(8, 28)")


class Glyphs(unittest.TestCase):
    def test_code_page_437_glyphs(self):
        t = startup.at_week_prompt(self)
        t.expect(lambda t: t.text(8, 28, 10), "╔════════╤", what="t.text(8, 28, 10)")
        t.expect(lambda t: t.text(9, 55, 1), "↑", what="t.text(9, 55, 1)")
        t.expect(lambda t: t.text(11, 55, 1), "↓", what="t.text(11, 55, 1)")
        t.expect(lambda t: t.text(22, 27, 3), "◄─┘", what="t.text(22, 27, 3)")

    def test_locale_without_utf8_gets_ascii_lookalikes(self):
        t = startup.at_week_prompt(self, env={"LC_ALL": "C", "LANG": "C"})
        t.expect(lambda t: t.text(8, 28, 10), "+========+", what="t.text(8, 28, 10)")
        t.expect(lambda t: t.text(9, 55, 1), "^", what="t.text(9, 55, 1)")
        t.expect(lambda t: t.text(11, 55, 1), "v", what="t.text(11, 55, 1)")
        t.expect(lambda t: t.text(22, 27, 3), "<-+", what="t.text(22, 27, 3)")
        self.assertTrue(all(b < 0x80 for b in t.output_bytes), "a byte beyond ASCII was sent")


class ChangedCellsOnly(unittest.TestCase):
    def test_unchanged_screen_writes_nothing_and_a_small_change_little(self):
        t = startup.at_week_prompt(self)
        before = len(t.output_bytes)
        time.sleep(1.0)
        self.assertEqual(len(t.output_bytes), before, "an idle screen wrote bytes")
        t.key("Up")
        t.wait_text(11, 33, "6")
        t.quiet(0.3)
        changed = len(t.output_bytes) - before
        self.assertLess(changed, 120, t.output_bytes[before:])
        before = len(t.output_bytes)
        t.resize(25, 80)  # same size: nothing to redraw
        time.sleep(0.3)
        self.assertEqual(len(t.output_bytes), before, "a resize to the same size redrew")
        t.resize(24, 80)
        t.wait_text(1, 1, "Needs 80 x 25, not 80 x 24")
        t.resize(25, 80)
        t.wait_text(5, 20, WEEK_PROMPT)
        t.quiet(0.3)
        self.assertGreater(len(t.output_bytes) - before, 2000)


class TerminalType(unittest.TestCase):
    def test_linux_console_strings_and_keys(self):
        t = startup.at_week_prompt(self, term="linux")
        civis = harness.terminfo("civis", "linux")
        self.assertEqual(civis, b"\x1b[?25l\x1b[?1c")
        self.assertIn(civis, t.output_bytes)
        t.expect(lambda t: t.dos_attr(8, 28), 71, what="t.dos_attr(8, 28)")
        for key in ("\x1b[A", "\x1b[B", "\x1b[A"):  # Up, Down, Up as the console sends them
            t.send(key)
        t.wait_text(11, 33, "6")
        for _ in range(3):
            t.send(b"\r")
            time.sleep(0.3)
        t.wait_text(11, 32, "Previous Year's")
        t.send(b"\r")
        t.wait_text(4, 31, "      Data Section       ")
        t.send(b"\x1b[[A")  # the console's F1
        t.wait_text(3, 28, "    Data   Section    ")
        t.send(b"\x1b[21~")  # F10
        self.assertEqual(t.wait_exit(), 0)

    def test_terminal_without_cursor_addressing_or_unknown_is_refused(self):
        for term, says in (("dumb", "cannot move the cursor"), ("no-such-term", "not known")):
            with self.subTest(term=term):
                folder = harness.play_folder()
                with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder,
                                  term=term) as t:
                    self.assertEqual(t.wait_exit(), 1)
                    out = t.output_bytes.decode()
                    self.assertIn("quentaro: the terminal type '%s' " % term, out)
                    self.assertIn(says, out)
                    self.assertNotIn("\x1b", out)  # the terminal is left as it was


if __name__ == "__main__":
    harness.main()

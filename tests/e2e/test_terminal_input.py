"""The real binary in a terminal: keys as terminals send them (a lone Esc
in a plain terminal and inside tmux, several keys in one read) and the
mouse (a quick click, the pointer drawn inverted, --no-mouse, a button held
down on a screen without the clock and on one with it)."""

import time
import unittest

import harness
import season_steps
import startup

WEEK_PROMPT = "Please Enter Last Sunday's Week Number"
MAIN_MENU_F1 = (4, 37, "Data Section")
DATA_SECTION = (3, 32, "Data   Section")


def to_main_menu(t):
    """Started on 10-04-1993: week 5 as proposed, the rest as the screens
    open."""
    startup.to_main_menu(t, week=5, date="10/03/93", which="Last")


class Keys(unittest.TestCase):
    def test_lone_esc_leaves_the_data_section(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            to_main_menu(t)
            t.key("F1")
            t.wait_text(*DATA_SECTION)
            start = time.monotonic()
            t.key("Esc")
            t.wait_text(*MAIN_MENU_F1)
            # At once, not when the next key comes (a loaded machine may be slow).
            self.assertLess(time.monotonic() - start, 3.0)
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

    def test_lone_esc_inside_tmux_with_a_short_escape_time(self):
        folder = harness.play_folder()
        with harness.tmux(args=["--date", "10-04-1993", "/s"], cwd=folder, escape_time=10) as m:
            to_main_menu(m)
            m.key("F1")
            m.wait_text(*DATA_SECTION)
            m.key("Esc")
            m.wait_text(*MAIN_MENU_F1)
            m.key("F10")
            self.assertEqual(m.wait_exit(), 0)

    def test_several_keys_in_one_read_are_all_taken_in_order(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
            t.send(harness.KEYS["Up"] * 3 + harness.KEYS["Down"] + b"\x1b[1;2A")
            t.wait_text(11, 33, "8")
            t.quiet(0.3)
            t.send(b"\x1b[99~" + harness.KEYS["Down"])  # an unknown sequence is dropped
            t.wait_text(11, 33, "7")
            t.quiet(0.3)
            t.expect(lambda t: t.text(11, 33, 1), "7", what="t.text(11, 33, 1)")

    def test_refused_key_rings_the_terminal_bell(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
            t.quiet(0.2)
            # The week selection ignores a key it has no use for, silently.
            before = len(t.output_bytes)
            t.type("x")
            t.quiet(0.5)
            self.assertNotIn(b"\x07", t.output_bytes[before:])
            to_main_menu(t)
            # The main menu refuses it with the bell.
            before = len(t.output_bytes)
            t.type("x")
            t.wait_for(lambda t: b"\x07" in t.output_bytes[before:], what="the bell")
            t.quiet(0.3)
            self.assertEqual(t.output_bytes[before:].count(b"\x07"), 1)

    def test_type_ahead_keeps_fifteen_keys_and_drops_the_rest_with_one_bell(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "12-26-1993", "/s"], cwd=folder) as t:
            t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=15)
            t.wait_text(11, 32, "17")
            t.send(harness.KEYS["Down"] * 15)
            t.wait_text(11, 32, " 2")
            t.quiet(0.3)
            before = len(t.output_bytes)
            t.send(harness.KEYS["Up"] * 18)  # 18 keys in one write, the buffer holds 15
            t.wait_text(11, 32, "17")
            t.quiet(0.3)
            t.expect(lambda t: t.text(11, 32, 2), "17", what="t.text(11, 32, 2)")
            self.assertEqual(t.output_bytes[before:].count(b"\x07"), 1)

    def test_a_paste_never_leaves_the_program_deaf(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            to_main_menu(t)
            t.quiet(0.2)
            before = len(t.output_bytes)
            t.send(b"x" * 3000)  # each key the menu reads is refused with its beep
            t.quiet(0.4, timeout=20)  # the fifteen kept keys take about 4 s
            # Fifteen refused keys, and one bell for the keys dropped from each
            # burst the terminal hands over while the buffer is full: the paste
            # may come in a few bursts, never a bell for each of its keys.
            bells = t.output_bytes[before:].count(b"\x07")
            self.assertGreaterEqual(bells, 16)
            self.assertLessEqual(bells, 30)
            start = time.monotonic()
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=10), 0)
            self.assertLess(time.monotonic() - start, 10.0)  # not the paste's 3000 refusals

    def test_keys_typed_during_the_title_are_discarded(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            t.wait_text(3, 32, "QUENTARO")
            t.send(harness.KEYS["Up"] * 3 + b"\x1b")
            t.wait_text(5, 20, WEEK_PROMPT, timeout=15)
            t.quiet(0.3)
            t.expect(lambda t: t.text(11, 33, 1), "5", what="t.text(11, 33, 1)")


class Mouse(unittest.TestCase):
    def test_quick_click_in_one_read_chooses_the_zone(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            to_main_menu(t)
            self.assertIn(b"\x1b[?1006h", t.output_bytes)
            t.click(4, 22)  # on the F1 key box: press and release in one write
            t.wait_text(*DATA_SECTION)

    def test_pointer_is_the_cell_with_both_colours_inverted(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder) as t:
            to_main_menu(t)
            t.quiet(0.2)
            normal = t.dos_attr(14, 40)
            t.move(14, 40)
            inverted = ((((normal >> 4) & 7) ^ 7) << 4) | (((normal & 15) ^ 7) & 7)
            t.wait_for(lambda t: t.dos_attr(14, 40) == inverted, what="the pointer at 14,40")
            t.move(15, 40)
            t.wait_for(lambda t: t.dos_attr(14, 40) == normal, what="the pointer to leave 14,40")

    def test_no_mouse_option(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "--no-mouse", "/s"], cwd=folder) as t:
            to_main_menu(t)
            self.assertNotIn(b"\x1b[?1000h", t.output_bytes)
            self.assertNotIn(b"\x1b[?1006h", t.output_bytes)
            t.click(4, 22)
            time.sleep(0.5)
            t.expect(lambda t: t.text(*MAIN_MENU_F1[:2], len(MAIN_MENU_F1[2])), MAIN_MENU_F1[2], what="t.text(*MAIN_MENU_F1[:2], len(MAIN_MENU_F1[2]))")
            t.key("F1")
            t.wait_text(*DATA_SECTION)


class HeldButton(unittest.TestCase):
    """A button held down is reported on every poll, so it repeats at the
    pace of the screen's loop (its flash, then the next tick's look) on every
    screen, whether or not the clock's redraw wakes the program."""

    HOLD = 2.5  # seconds

    def test_held_on_the_week_prompts_arrow_the_week_steps_on(self):
        t = startup.at_week_prompt(self, args=("--date", "09-05-1993", "/s"),
                                   prompt="Please Enter This Sunday's Week Number")
        t.expect(lambda t: t.text(11, 32, 2), " 1", what="the week proposed")
        t.press(9, 55)  # the up arrow
        time.sleep(self.HOLD)
        t.release(9, 55)
        t.quiet(0.5)
        # Four ticks lit and one to look: about ten steps in 2.5 s (never
        # more than one each four ticks); once (to week 2) if the button
        # were seen only as it went down.
        week = int(t.text(11, 32, 2))
        self.assertTrue(6 <= week <= 14, t.dump())
        time.sleep(0.5)
        self.assertEqual(int(t.text(11, 32, 2)), week, "the release ends the steps")

    def test_held_on_the_keypad_of_the_form_with_the_clock_digits_keep_coming(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "09-05-1993", "/s"], cwd=folder) as t:
            startup.to_main_menu(t, week=1, date="09/05/93", which="This", vigorish=0,
                                 previous_year=True)
            season_steps.to_weekly_picker(t)
            t.type(season_steps.TEAM_KEYS[0].lower())
            t.wait_text(7, 42, "►    ◄")
            t.wait_for(lambda t: t.text(23, 70, 1) == ":", what="the clock")
            t.quiet(0.2)
            before = len(t.output_bytes)
            t.press(*season_steps.KEYPAD["1"])
            time.sleep(self.HOLD)
            t.release(*season_steps.KEYPAD["1"])
            t.quiet(0.5)
            # Five ticks lit and one to look: seven or eight digits in 2.5 s,
            # so the four-digit field ran over (the error beep, the field
            # cleared) at least once; a digit only at each second's redraw
            # of the clock would have been four at most.
            bells = t.output_bytes[before:].count(b"\x07")
            self.assertGreaterEqual(bells, 1, t.dump())
            digits = t.text(7, 43, 4).strip()
            self.assertEqual(digits, "1" * len(digits), t.dump())


if __name__ == "__main__":
    harness.main()

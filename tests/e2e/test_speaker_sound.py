"""The speaker through the sound card: the opening tune recorded by SDL's
disk audio driver and measured tone by tone; the error beep as tones in
place of the bell; the bell when no audio device opens and with --sound
bell; silence with --sound off."""

import unittest

import harness
import recorded_tones
import startup

WEEK_PROMPT = "Please Enter Last Sunday's Week Number"
TUNE = [(400, 4), (470, 4), (600, 4), (700, 8), (600, 5), (700, 10)]
ERROR_BEEP = [(659, 1), (523, 1), (659, 1), (523, 1)]



class OpeningTune(unittest.TestCase):
    def test_the_six_tones_of_the_tune_at_their_frequencies_and_lengths(self):
        folder = harness.play_folder()
        with recorded_tones.Recording() as rec:
            with harness.Term(args=["--date", "10-04-1993"], cwd=folder, env=rec.env()) as t:
                t.wait_text(5, 20, WEEK_PROMPT, timeout=20)
                startup.to_main_menu(t, week=5, date="10/03/93")
                t.quiet(0.3)
                before = len(t.output_bytes)
                t.type("x")  # refused: the error beep
                t.quiet(0.5)
                self.assertNotIn(b"\x07", t.output_bytes[before:], "tones, not the bell")
                t.key("F10")
                self.assertEqual(t.wait_exit(), 0)
            found = rec.tones()
            recorded_tones.assert_tones(self, found, TUNE + ERROR_BEEP)
            self.assertEqual(len(found), len(TUNE + ERROR_BEEP), found)

    def test_the_tail_s_keeps_the_tune_silent(self):
        folder = harness.play_folder()
        with recorded_tones.Recording() as rec:
            with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder, env=rec.env()) as t:
                t.wait_text(5, 20, WEEK_PROMPT, timeout=20)
                t.key("F10")
                self.assertEqual(t.wait_exit(), 0)
            self.assertTrue(rec.exists(), "the sound card was opened")
            self.assertEqual(rec.tones(), [])


class BellAndSilence(unittest.TestCase):
    def refused_key(self, args, env):
        """The bells a refused key at the main menu rings."""
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993"] + args + ["/s"], cwd=folder, env=env) as t:
            t.wait_text(5, 20, WEEK_PROMPT, timeout=20)
            startup.to_main_menu(t, week=5, date="10/03/93")
            t.quiet(0.2)
            before = len(t.output_bytes)
            t.type("x")
            t.quiet(0.6)
            bells = t.output_bytes[before:].count(b"\x07")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
            return bells

    def test_the_bell_answers_without_a_sound_card_and_when_asked_for(self):
        to_nothing = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}
        cases = [
            ("no audio device opens", [], {"SDL_AUDIODRIVER": "no-such-driver"}, 1),
            ("a sound card", [], to_nothing, 0),
            ("--sound bell with a sound card", ["--sound", "bell"], to_nothing, 1),
            ("--sound off", ["--sound", "off"], None, 0),
        ]
        for name, args, env, bells in cases:
            with self.subTest(name):
                self.assertEqual(self.refused_key(args, env), bells)

    def test_bell_and_off_leave_the_sound_card_alone(self):
        for mode in ("bell", "off"):
            with self.subTest(mode), recorded_tones.Recording() as rec:
                folder = harness.play_folder()
                with harness.Term(args=["--date", "10-04-1993", "--sound", mode], cwd=folder,
                                  env=rec.env()) as t:
                    t.wait_text(5, 20, WEEK_PROMPT, timeout=20)
                    t.key("F10")
                    self.assertEqual(t.wait_exit(), 0)
                self.assertFalse(rec.exists(), "no audio device was opened")


if __name__ == "__main__":
    harness.main()

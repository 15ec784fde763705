"""quentaro --window under a virtual X display: the title screen, the week
questions and the main menu pixel for pixel as the cell renderer draws the
headless console's frames of the same script, a click on a key box opening
its section, whole-number scales and full screen, the tune through the
sound card, the close button as F10; and the refusals before any screen:
no display, a file that is no console font, a missing font."""

import os
import re
import shutil
import time
import unittest

import harness
import recorded_tones
import sound_server
import xdisplay

TUNE = [(400, 4), (470, 4), (600, 4), (700, 8), (600, 5), (700, 10)]
# From the week prompt to the main menu (week 5, YES, 10 %, YES), then a
# click on the main menu's F1 key box.
STEPS = ["key:Enter", "key:Enter", "key:Tab", "key:Enter", "key:Enter", "click:4,22"]


def upscaled_matches(shot, picture, scale, left=0, top=0):
    """Whether the screenshot shows the picture at a whole scale from (left, top)."""
    w, _, rgb = shot
    for y in range(picture.height):
        row = rgb[((top + y * scale) * w + left) * 3:((top + y * scale) * w + left + picture.width * scale) * 3]
        step = 3 * scale
        sampled = b"".join(row[i:i + 3] for i in range(0, len(row), step))
        if sampled != picture.rgb[y * picture.width * 3:(y + 1) * picture.width * 3]:
            return False
    return True


class WindowConsole(unittest.TestCase):
    def test_screens_pixel_for_pixel_a_click_scales_the_tune_and_the_close_button(self):
        ref = xdisplay.reference(STEPS)
        title = ref.frames[0]
        self.assertEqual(title.text(3, 32, 21), "QUENTARO  1993 SEASON")
        panel = [f for f in ref.frames if f.text(18, 13, 16) == "SUPER BOWL XXVII"][0]
        menu = ref.before_step(5)
        self.assertEqual(menu.text(4, 31, 25), "      Data Section       ")
        section = ref.final()
        self.assertEqual(section.text(3, 28, 22), "    Data   Section    ")

        with xdisplay.Xvfb() as x, recorded_tones.Recording() as rec:
            w = x.window(["--date", "10-04-1993"], cwd=harness.play_folder(), env=rec.env())
            self.assertEqual(w.geometry(), (720, 400), "scale 1: twice is too high for the desktop")
            w.wait_picture(title)
            w.wait_picture(panel)
            for k, step in enumerate(STEPS):
                w.wait_picture(ref.before_step(k))  # the week prompt, the questions, the menu
                w.step(step)
            w.wait_picture(section)

            # Twice the size: every pixel a 2 x 2 block.
            x.xdotool("windowmove", w.id, "0", "0")
            x.xdotool("windowsize", w.id, "1440", "800")
            self.wait_for(lambda: w.screenshot()[:2] == (1440, 800)
                          and upscaled_matches(w.last_shot, section.pictures[-1], 2), "the 2x picture")
            # A size between: the largest whole scale, centred, black around.
            x.xdotool("windowsize", w.id, "1000", "700")
            self.wait_for(lambda: w.screenshot()[:2] == (1000, 700)
                          and upscaled_matches(w.last_shot, section.pictures[-1], 1, 140, 150)
                          and w.last_shot[2][:3] == b"\0\0\0", "the centred picture")

            w.close_button()
            self.assertEqual(w.wait_exit(), 0, w.output())
            recorded_tones.assert_tones(self, rec.tones(), TUNE)

    def test_the_window_draws_with_no_gl_in_one_thread_and_a_key_repaints_its_row(self):
        ref = xdisplay.reference(["key:Up"], date="10-05-1993")  # a week prompt that never blinks
        prompt, after = ref.before_step(0), ref.final()
        self.assertNotEqual(prompt.rows[10], after.rows[10])
        with xdisplay.Xvfb() as x:
            w = x.window(["--date", "10-05-1993", "--sound", "off", "/S"], cwd=harness.play_folder())
            w.wait_picture(prompt)
            with open("/proc/%d/maps" % w.proc.pid) as f:
                mapped = {line.split()[-1] for line in f if "/" in line}
            gl = [m for m in mapped if re.search(r"/(lib(E?GL|GLX|glapi|LLVM)[^/]*|[^/]*_dri\.so)", m)]
            self.assertEqual(gl, [], "the window needs no GL")
            with open("/proc/%d/status" % w.proc.pid) as f:
                threads = [line for line in f if line.startswith("Threads:")][0].split()[1]
            self.assertEqual(threads, "1", "--sound off: the program's thread alone")

            # At twice the size, the key's row is painted again and sent, the
            # rest of the picture stays as it was.
            x.xdotool("windowmove", w.id, "0", "0")
            x.xdotool("windowsize", w.id, "1440", "800")
            self.wait_for(lambda: w.screenshot()[:2] == (1440, 800)
                          and upscaled_matches(w.last_shot, prompt.pictures[-1], 2), "the 2x prompt")
            w.step("key:Up")
            self.wait_for(lambda: upscaled_matches(w.screenshot(), after.pictures[-1], 2),
                          "the 2x prompt after Up")
            w.step("key:F10")
            self.assertEqual(w.wait_exit(), 0, w.output())

    def test_alt_enter_is_full_screen_at_the_desktops_whole_scale_and_back(self):
        ref = xdisplay.reference([])
        prompt = ref.final()
        self.assertIn("Please Enter Last Sunday's Week Number", prompt.rows[4])
        with xdisplay.Xvfb(window_manager=True) as x:
            w = x.window(["--date", "10-04-1993", "/S"], cwd=harness.play_folder())
            w.wait_picture(prompt)
            # Full screen puts the parked pointer inside the window: put it
            # where the full-screen picture has the pointer's cell.
            row, col = prompt.pointer
            x.xdotool("mousemove", str(80 + (col - 1) * 18 + 9), str(20 + (row - 1) * 32 + 16))
            w.focus()
            x.xdotool("key", "alt+Return")
            self.wait_for(lambda: w.screenshot()[:2] == (1600, 840)
                          and any(upscaled_matches(w.last_shot, p, 2, 80, 20) for p in prompt.pictures),
                          "full screen at scale 2")
            x.xdotool("key", "alt+Return")
            self.wait_for(lambda: w.screenshot()[:2] == (720, 400), "the window again")
            w.move_to(row, col)  # the pointer may have crossed the window on the way back
            w.wait_picture(prompt)
            w.step("key:F10")
            self.assertEqual(w.wait_exit(), 0, w.output())

    def test_the_close_button_during_the_title_ends_the_program(self):
        # The title clears the type-ahead before the files are read: the
        # close button's F10 must outlive that.
        title = xdisplay.reference([]).frames[0]
        with xdisplay.Xvfb() as x:
            w = x.window(["--date", "10-04-1993"], cwd=harness.play_folder())
            w.wait_picture(title)
            w.close_button()
            self.assertEqual(w.wait_exit(), 0, w.output())

    def test_alt_enter_held_past_the_key_repeat_types_no_enter(self):
        ref = xdisplay.reference([])
        prompt = ref.final()
        with xdisplay.Xvfb(window_manager=True) as x:
            w = x.window(["--date", "10-04-1993", "/S"], cwd=harness.play_folder())
            w.wait_picture(prompt)
            w.focus()
            # Held for a second, then Alt let go a moment before Enter (as
            # xdotool does): Enter repeats on its own in between.
            x.xdotool("keydown", "alt+Return")
            time.sleep(1.2)
            x.xdotool("keyup", "alt+Return")
            time.sleep(0.5)
            w.focus()
            x.xdotool("key", "alt+Return")
            self.wait_for(lambda: w.screenshot()[:2] == (720, 400), "the window again")
            w.move_to(*prompt.pointer)  # full screen put the pointer inside the window
            w.wait_picture(prompt)  # an Enter would have taken week 5 and asked on
            w.step("key:F10")
            self.assertEqual(w.wait_exit(), 0, w.output())

    def test_a_write_beyond_the_file_size_limit_is_no_death(self):
        # As in the terminal: the sound card's library that cannot size its
        # shared memory goes on without, the ledger that cannot be written
        # is left out, the program goes on and ends as asked.
        prlimit = shutil.which("prlimit")
        self.assertIsNotNone(prlimit, "prlimit (util-linux) is missing")
        ref = xdisplay.reference([])
        folder = harness.play_folder()
        before = open(os.path.join(folder, "FOOTBALL.DAT"), "rb").read()
        with xdisplay.Xvfb() as x, sound_server.PulseServer() as pulse:
            w = x.window(["--date", "10-04-1993", "/S"], cwd=folder, env=pulse.env(),
                         prefix=[prlimit, "--fsize=1000", "--"])
            w.wait_picture(ref.final())  # the week prompt
            w.step("key:F10")
            self.assertEqual(w.wait_exit(), 0, w.output())
            self.assertIn(os.path.basename(os.environ["QUENTARO_BIN"]), pulse.clients(),
                          pulse.log())
        self.assertEqual(open(os.path.join(folder, "FOOTBALL.DAT"), "rb").read(), before)

    def test_a_full_type_ahead_beeps_once_through_the_sound_card(self):
        ref = xdisplay.reference(STEPS[:5])
        with xdisplay.Xvfb() as x, recorded_tones.Recording() as rec:
            w = x.window(["--date", "10-04-1993"], cwd=harness.play_folder(), env=rec.env())
            for k, step in enumerate(STEPS[:5]):
                w.wait_picture(ref.before_step(k))
                w.step(step)
            w.wait_picture(ref.final())  # the main menu
            # Forty keys at once: the menu refuses each one it reads with the
            # error beep, fifteen wait, the rest are lost with one short beep.
            w.focus()
            x.xdotool("type", "--delay", "1", "x" * 40)
            time.sleep(16 * 0.3)
            w.close_button()  # its F10 comes after the keys that wait
            self.assertEqual(w.wait_exit(), 0, w.output())
            tones = rec.tones()
            beeps = [n for hz, n in tones if abs(hz - 800) < 12]
            refusals = len([n for hz, n in tones if abs(hz - 659) < 10]) // 2  # two tones each
            # Fifteen waited; each key the menu took while the keys still came
            # let one more in, and the next one lost beeps again.
            self.assertTrue(15 <= refusals < 40, tones)
            self.assertTrue(1 <= len(beeps) <= refusals - 14, tones)
            for n in beeps:
                self.assertAlmostEqual(n, recorded_tones.tick_samples(1), delta=150, msg=tones)

    def wait_for(self, predicate, what, timeout=10):
        import time
        end = time.monotonic() + timeout
        while not predicate():
            if time.monotonic() > end:
                self.fail("timed out waiting for %s" % what)
            time.sleep(0.1)


class RefusedBeforeAnyScreen(unittest.TestCase):
    def refused(self, args, env=None):
        """The program's output in a terminal and its exit status."""
        folder = harness.play_folder()
        e = {"DISPLAY": None, "WAYLAND_DISPLAY": None}
        e.update(env or {})
        with harness.Term(args=["--date", "10-04-1993", "--window"] + args, cwd=folder, env=e) as t:
            status = t.wait_exit()
            t.quiet(0.2)
            out = t.output_bytes.decode(errors="replace")
            self.assertNotIn("\x1b", out, "nothing drawn")
            return status, out.strip()

    def test_no_display_a_file_that_is_no_font_and_a_missing_font(self):
        folder = harness.play_folder()
        not_a_font = folder + "/FOOTBALL.DAT"
        cases = [
            ("no display", [], None, "needs a desktop display (X11 or Wayland)"),
            ("an X display that does not answer", [], {"DISPLAY": ":99999"}, "needs a desktop display"),
            ("not a font", ["--font", not_a_font], None, not_a_font + " is not a PSF console font"),
            ("missing font", ["--font", folder + "/gone.psf.gz"], None, folder + "/gone.psf.gz is missing"),
        ]
        for name, args, env, says in cases:
            with self.subTest(name):
                status, out = self.refused(args, env)
                self.assertEqual(status, 1, out)
                self.assertIn(says, out)
                self.assertTrue(out.startswith("quentaro: "), out)

    def test_a_display_of_palette_colours_is_refused_in_one_line(self):
        # The window draws into the display's own pixels, without OpenGL: a
        # display that offers none it can draw (8 bits a pixel, a palette)
        # ends the start with one line, before any screen.
        with xdisplay.Xvfb(depth=8) as x:
            status, out = self.refused([], {"DISPLAY": x.display})
        self.assertEqual(status, 1, out)
        self.assertEqual(len(out.splitlines()), 1, out)
        self.assertTrue(out.startswith("quentaro: cannot open the window: the display takes no picture "
                                       "that the window can draw without OpenGL"), out)


if __name__ == "__main__":
    harness.main()

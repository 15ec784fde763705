"""The program starts lean: ldd of the built binary names none of the
window's or the sound card's libraries (SDL, X11, Wayland, the sound
servers), which the SDL plugin beside it brings only when it is loaded; and
a copy of the binary in a folder without the plugin still runs: the sound
card falls back to the bell, --window ends with its message and status 1."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import harness
import recorded_tones
import startup

WEEK_PROMPT = "Please Enter Last Sunday's Week Number"
DESKTOP = re.compile(r"lib(SDL|X11|X[a-z]|xcb|wayland|pulse|asound|decor)", re.I)


def libraries(path):
    out = subprocess.run(["ldd", path], capture_output=True, text=True, check=True).stdout
    return [line.split()[0] for line in out.splitlines() if line.strip()]


class Linkage(unittest.TestCase):
    def test_the_program_links_no_window_or_sound_library_and_the_plugin_does(self):
        binary = os.environ["QUENTARO_BIN"]
        names = libraries(binary)
        self.assertTrue(any(n.startswith("libsqlite3") for n in names), names)
        self.assertEqual([n for n in names if DESKTOP.search(n)], [], names)
        plugin = libraries(os.path.join(os.path.dirname(binary), "quentaro-sdl.so"))
        self.assertTrue(any(n.startswith("libSDL2") for n in plugin), plugin)


class WithoutThePlugin(unittest.TestCase):
    def setUp(self):
        bare = tempfile.mkdtemp(prefix="quentaro-bare-")
        self.addCleanup(shutil.rmtree, bare, True)
        shutil.copy2(os.environ["QUENTARO_BIN"], bare)
        self.binary = os.path.join(bare, "quentaro")

    def test_the_sound_card_falls_back_to_the_bell(self):
        folder = harness.play_folder()
        with recorded_tones.Recording() as rec:
            with harness.Term(args=["--date", "10-04-1993", "/s"], cwd=folder, env=rec.env(),
                              binary=self.binary) as t:
                t.wait_text(5, 20, WEEK_PROMPT, timeout=20)
                startup.to_main_menu(t, week=5, date="10/03/93")
                t.quiet(0.2)
                before = len(t.output_bytes)
                t.type("x")  # refused: the error beep, as the bell
                t.quiet(0.6)
                self.assertEqual(t.output_bytes[before:].count(b"\x07"), 1)
                t.key("F10")
                self.assertEqual(t.wait_exit(), 0)
            self.assertFalse(rec.exists(), "no sound card opened")

    def test_the_window_says_it_cannot_open(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993", "--window"], cwd=folder,
                          env={"DISPLAY": ":0"}, binary=self.binary) as t:
            status = t.wait_exit()
            t.quiet(0.2)
            out = t.output_bytes.decode(errors="replace").strip()
        self.assertEqual(status, 1, out)
        self.assertNotIn("\x1b", out, "nothing drawn")
        self.assertTrue(out.startswith("quentaro: cannot open the window: quentaro-sdl.so, "), out)
        self.assertIn("is not in", out)


if __name__ == "__main__":
    harness.main()

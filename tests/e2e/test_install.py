"""Installation: `cmake --install` puts the program, the dump tool,
quentaro-newseason, the manual, the manual page and the season's files under
a prefix; quentaro-newseason makes a play folder and never overwrites a
FOOTBALL.DAT; the installed program starts there and quits. The installed
program finds its SDL plugin in the installed library folder: the sound card
plays the opening tune and --window gets as far as looking for a display."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

import harness
import recorded_tones


class Install(unittest.TestCase):
    def setUp(self):
        self.build = os.path.dirname(os.environ["QUENTARO_BIN"])
        self.prefix = tempfile.mkdtemp(prefix="quentaro-prefix-")
        self.addCleanup(shutil.rmtree, self.prefix, True)
        subprocess.run(["cmake", "--install", self.build, "--prefix", self.prefix],
                       check=True, stdout=subprocess.DEVNULL)

    def test_installed_files_and_a_new_season(self):
        p = self.prefix
        for rel in ("bin/quentaro", "bin/quentaro-dump", "bin/quentaro-newseason",
                    "share/quentaro/season/FOOTBALL.DAT", "share/quentaro/season/SCHEDULE.93",
                    "share/quentaro/season/1992STAT.DAT", "share/doc/quentaro/QUENTAR5.DOC",
                    "share/man/man1/quentaro.1", "share/man/man1/quentaro-dump.1",
                    "share/man/man1/quentaro-newseason.1"):
            self.assertTrue(os.path.isfile(os.path.join(p, rel)), rel)

        version = subprocess.run([os.path.join(p, "bin/quentaro"), "--version"],
                                 capture_output=True, text=True, check=True).stdout
        self.assertTrue(version.startswith("quentaro "), version)
        usage = subprocess.run([os.path.join(p, "bin/quentaro"), "--help"],
                               capture_output=True, text=True, check=True).stdout
        for option in ("--date", "--printer", "--no-mouse", "--dir"):
            self.assertIn(option, usage)

        # The manual page reads the same from the source tree and installed;
        # the installed one carries the version, neither an unfilled field.
        source = os.environ["QUENTARO_SOURCE"]
        with open(os.path.join(source, "doc/quentaro.1")) as f:
            page = f.read()
        with open(os.path.join(p, "share/man/man1/quentaro.1")) as f:
            installed = f.read()
        self.assertNotRegex(page, r"@[A-Z_]+@")
        self.assertNotRegex(installed, r"@[A-Z_]+@")
        self.assertIn('"QUENTARO %s"' % version.split()[1], installed.splitlines()[0])
        for section in (".SH ENVIRONMENT", ".SH FILES", ".SH SEE ALSO", "QUENTARO.LCK"):
            self.assertIn(section, page)
        # Every page's SEE ALSO names each command with its section, and the
        # import's and the report's pages say which files they use.
        files = {"quentaro-import": ("FOOTBALL.DAT", "SEASON.DB", "IMPORT.LCK"),
                 "quentaro-report": ("SEASON.DB", "1992STAT.DAT", "FOOTBALL.DAT")}
        for name in ("quentaro", "quentaro-dump", "quentaro-import", "quentaro-newseason",
                     "quentaro-report"):
            with open(os.path.join(p, "share/man/man1/%s.1" % name)) as f:
                text = f.read()
            see_also = text.split(".SH SEE ALSO", 1)[1].split(".SH", 1)[0]
            entries = [line for line in see_also.splitlines()
                       if line.startswith(".BR ") and "QUENTAR5.DOC" not in line]
            self.assertTrue(entries, name)
            for line in entries:
                self.assertRegex(line, r"^\.BR \S+ \(\d\)[,.]?$", name)
            for needed in files.get(name, ()):
                self.assertIn(needed, text.split(".SH FILES", 1)[1].split(".SH SEE ALSO")[0], name)

        play = os.path.join(tempfile.mkdtemp(prefix="quentaro-play-"), "season")
        self.addCleanup(shutil.rmtree, os.path.dirname(play), True)
        newseason = os.path.join(p, "bin/quentaro-newseason")
        subprocess.run([newseason, play], check=True, stdout=subprocess.DEVNULL)
        season = os.path.join(p, "share/quentaro/season")
        for name in ("FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"):
            with open(os.path.join(play, name), "rb") as a, open(os.path.join(season, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)
        self.assertTrue(os.path.isfile(os.path.join(play, "QUENTAR5.DOC")))

        # A season already there is never overwritten.
        with open(os.path.join(play, "FOOTBALL.DAT"), "r+b") as f:
            f.write(b"MINE")
        again = subprocess.run([newseason, play], capture_output=True, text=True)
        self.assertNotEqual(again.returncode, 0)
        self.assertIn("already exists", again.stderr)
        with open(os.path.join(play, "FOOTBALL.DAT"), "rb") as f:
            self.assertEqual(f.read(4), b"MINE")
        os.remove(os.path.join(play, "FOOTBALL.DAT"))
        subprocess.run([newseason, play], check=True, stdout=subprocess.DEVNULL)

        # The installed program runs in the new folder: title, start-up, the week.
        t = harness.Term(args=["--date", "09-05-1993", "/s"], cwd=play,
                         binary=os.path.join(p, "bin/quentaro"))
        try:
            t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=20)
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=10), 0)
        finally:
            t.close()

        manual = open(os.path.join(p, "share/doc/quentaro/QUENTAR5.DOC"), encoding="ascii").read()
        pages = manual.split("\f")
        self.assertGreaterEqual(len(pages), 7)
        self.assertIn("VIGORISH", pages[4])
        self.assertIn("PLAYOFF", pages[6])

    def test_the_installed_program_loads_its_plugin(self):
        p = self.prefix
        # lib/ or, for a /usr prefix, Debian's lib/<architecture>/
        found = glob.glob(os.path.join(p, "lib*/**/quentaro/quentaro-sdl.so"), recursive=True)
        self.assertEqual(len(found), 1, found)
        self.assertFalse(os.path.exists(os.path.join(p, "bin/quentaro-sdl.so")))
        binary = os.path.join(p, "bin/quentaro")
        with recorded_tones.Recording() as rec:
            with harness.Term(args=["--date", "09-05-1993"], cwd=harness.play_folder(),
                              env=rec.env(), binary=binary) as t:
                t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=20)
                t.key("F10")
                self.assertEqual(t.wait_exit(timeout=10), 0)
            self.assertEqual(len(rec.tones()), 6, "the opening tune")
        with harness.Term(args=["--window"], cwd=harness.play_folder(),
                          env={"DISPLAY": None, "WAYLAND_DISPLAY": None}, binary=binary) as t:
            self.assertEqual(t.wait_exit(), 1)
            t.quiet(0.2)
            self.assertIn("needs a desktop display", t.output_bytes.decode(errors="replace"))


if __name__ == "__main__":
    unittest.main()

"""The season folder from the shell's side: start-up errors also on standard
error, one QUENTARO per folder, the leftovers of an interrupted save removed,
--dir, and the options -h, -V and an unknown one."""

import os
import shutil
import subprocess
import tempfile
import unittest

import harness


def run_plain(args, cwd=None):
    """The binary without a terminal, every signal at its default."""
    return subprocess.run([os.environ["QUENTARO_BIN"]] + args, cwd=cwd, capture_output=True,
                          text=True, stdin=subprocess.DEVNULL, preexec_fn=harness.default_signals,
                          timeout=30)


def read(path):
    with open(path) as f:
        return f.read()


class Folder(unittest.TestCase):
    def setUp(self):
        self.logs = tempfile.mkdtemp(prefix="quentaro-e2e-err-")
        self.addCleanup(shutil.rmtree, self.logs, True)

    def log(self, name):
        return os.path.join(self.logs, name)

    def test_start_in_an_empty_folder_tells_the_shell(self):
        folder = os.path.realpath(harness.play_folder(files=()))
        err = self.log("empty")
        with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder, stderr=err) as t:
            t.wait_text(20, 38, "ERROR: File `FOOTBALL.DAT' Is Not Found.", timeout=20)
            self.assertEqual(t.wait_exit(), 1)
            # Written after the terminal was put back, once, and not to the screen.
            self.assertNotIn(b"not found in", t.output_bytes)
        self.assertEqual(read(err), "quentaro: FOOTBALL.DAT not found in %s (make a season folder "
                                    "with: quentaro-newseason %s)\n" % (folder, folder))

    def test_second_start_in_an_open_folder_is_refused(self):
        folder = harness.play_folder()
        with open(os.path.join(folder, "QUENTARO.LCK"), "w") as f:
            f.write("left by a crashed run")  # a stale lock file never blocks
        with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder) as first:
            first.wait_text(11, 32, " 5", timeout=20)
            first.quiet()  # the prompt shows before the rest of the screen is drawn
            screen = first.rows()
            err = self.log("second")
            with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder, stderr=err) as second:
                self.assertEqual(second.wait_exit(), 1)
                self.assertEqual(second.output_bytes, b"", "the screen was touched")
            self.assertEqual(read(err), "quentaro: the season in %s is already open in another "
                                        "QUENTARO (end that one first)\n" % os.path.realpath(folder))
            # The first one runs on untouched.
            first.quiet()
            self.assertEqual(first.rows(), screen)
            self.assertIsNone(first.poll_exit())
            first.key("Up")
            first.wait_text(11, 32, " 6")
            first.key("F10")
            self.assertEqual(first.wait_exit(), 0)
        # Its end releases the folder; the lock file stays.
        self.assertTrue(os.path.isfile(os.path.join(folder, "QUENTARO.LCK")))
        with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder) as again:
            again.wait_text(11, 32, " 5", timeout=20)
            again.key("F10")
            self.assertEqual(again.wait_exit(), 0)

    def test_leftover_of_an_interrupted_save_is_removed(self):
        folder = harness.play_folder()
        outside = harness.play_folder(files=())
        leftover = os.path.join(folder, ".FOOTBALL.DAT.new-Ab12Cd")
        with open(leftover, "wb") as f:
            f.write(b"\0" * 700)  # half a save
        target = os.path.join(outside, "precious")
        with open(target, "w") as f:
            f.write("keep")
        link = os.path.join(folder, ".FOOTBALL.DAT.new-Lnk001")
        os.symlink(target, link)
        other = os.path.join(folder, ".FOOTBALL.DAT.new-short")
        with open(other, "w") as f:
            f.write("not one of ours")
        with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder) as t:
            t.wait_text(11, 32, " 5", timeout=20)
            self.assertFalse(os.path.lexists(leftover))
            self.assertTrue(os.path.islink(link))
            self.assertEqual(read(target), "keep")
            self.assertTrue(os.path.exists(other))
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

    def test_dir_names_the_season_folder(self):
        folder = harness.play_folder()
        elsewhere = harness.play_folder(files=())
        with harness.Term(args=["--dir", folder, "--date", "10-04-1993", "/S"], cwd=elsewhere) as t:
            t.wait_text(11, 32, " 5", timeout=20)
            self.assertTrue(os.path.isfile(os.path.join(folder, "QUENTARO.LCK")))
            self.assertEqual(os.listdir(elsewhere), [])
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

        # A folder that is not there: a usage error before anything else.
        missing = os.path.join(elsewhere, "no-such")
        r = run_plain(["--dir", missing])
        self.assertEqual(r.returncode, 2)
        self.assertEqual(r.stderr, "quentaro: --dir %s: no such folder\nTry 'quentaro --help'.\n"
                         % missing)
        self.assertFalse(os.path.exists(missing))

        # A file in place of the folder: the start-up's message and the line.
        afile = os.path.join(folder, "SCHEDULE.93")
        err = self.log("file")
        with harness.Term(args=["--dir", afile, "--date", "10-04-1993", "/S"], cwd=elsewhere,
                          stderr=err) as t:
            t.wait_text(20, 38, "ERROR: File `FOOTBALL.DAT' Is Not Found.", timeout=20)
            self.assertEqual(t.wait_exit(), 1)
        self.assertEqual(read(err), "quentaro: FOOTBALL.DAT not found in %s (that is not a folder: "
                                    "give --dir the season folder)\n" % afile)

    def test_help_version_and_an_unknown_option(self):
        for args in (["-h"], ["--help"]):
            r = run_plain(args)
            self.assertEqual(r.returncode, 0)
            self.assertTrue(r.stdout.startswith("usage: quentaro [options] [command tail]\n"),
                            r.stdout)
            self.assertIn("--dir DIR", r.stdout)
            self.assertEqual(r.stderr, "")
        for args in (["-V"], ["--version"]):
            r = run_plain(args)
            self.assertEqual(r.returncode, 0)
            self.assertRegex(r.stdout, r"^quentaro \d+\.\d+\.\d+\n$")
        for args, first in ((["-x"], "unknown option -x"), (["--x-ray"], "unknown option --x-ray"),
                            (["--dir"], "option --dir needs a value"),
                            (["--font", "my.psf", "/S"],
                             "--font is for the window: give --window too")):
            r = run_plain(args)
            self.assertEqual(r.returncode, 2, args)
            self.assertEqual(r.stdout, "")
            self.assertEqual(r.stderr.splitlines(),
                             ["quentaro: " + first, "Try 'quentaro --help'."])


if __name__ == "__main__":
    harness.main()

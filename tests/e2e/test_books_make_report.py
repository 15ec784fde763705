"""`make report` on a fresh clone: with a ledger in ./play it prints the text
report and writes ./play/report.html; on a play folder without games it has
nothing to report. Then `cmake --install` puts both tools and their manual
pages under a prefix, and the installed report runs."""

import os
import shutil
import subprocess
import tempfile
import unittest

import books_fixture as books
import harness


class MakeReport(unittest.TestCase):
    def test_make_report_on_a_fresh_clone(self):
        source = os.environ["QUENTARO_SOURCE"]
        top = tempfile.mkdtemp(prefix="quentaro-clone-")
        self.addCleanup(shutil.rmtree, top, True)
        clone = os.path.join(top, "quentaro")
        subprocess.run(["git", "clone", "-q", source, clone], check=True)
        play = os.path.join(clone, "play")
        os.makedirs(play)
        books.empty_ledger(os.path.join(play, "SEASON.DB"))

        empty = subprocess.run(["make", "report"], cwd=clone, capture_output=True, text=True,
                               timeout=1800)
        self.assertEqual(empty.returncode, 0, empty.stdout + empty.stderr)
        self.assertIn("nothing to report", empty.stdout)
        self.assertFalse(os.path.exists(os.path.join(play, "report.html")))

        os.remove(os.path.join(play, "SEASON.DB"))
        books.write_ledger(os.path.join(play, "SEASON.DB"))
        done = subprocess.run(["make", "report"], cwd=clone, capture_output=True, text=True,
                              timeout=600)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("QUENTARO 1993 - the season's books (play/SEASON.DB)", done.stdout)
        self.assertIn("BEST WEEK:  week 1 (1993-09-05) +$45.00", done.stdout)
        html = open(os.path.join(play, "report.html"), encoding="utf-8").read()
        self.assertIn('<tr data-week="2" data-pl="40.00" data-cumulative="85.00"', html)

        prefix = os.path.join(top, "prefix")
        subprocess.run(["cmake", "--install", os.path.join(clone, "build"), "--prefix", prefix],
                       check=True, stdout=subprocess.DEVNULL)
        for rel in ("bin/quentaro-import", "bin/quentaro-report",
                    "share/man/man1/quentaro-import.1", "share/man/man1/quentaro-report.1"):
            self.assertTrue(os.path.isfile(os.path.join(prefix, rel)), rel)
        page = subprocess.run(["man", "-l", os.path.join(prefix, "share/man/man1/quentaro-report.1")],
                              capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
        if page.returncode == 0:  # man itself is optional on a build machine
            self.assertIn("quentaro-report", page.stdout)
        installed = subprocess.run([os.path.join(prefix, "bin/quentaro-report"), "--dir", play],
                                   capture_output=True, text=True)
        self.assertEqual(installed.returncode, 0, installed.stderr)
        self.assertIn("+$85.00", installed.stdout)


if __name__ == "__main__":
    harness.main()

"""`make run` on a fresh clone of the repository: it builds the program,
prepares ./play with the season's data files, and starts QUENTARO there on
the season's first Sunday; the title, "Loading Data..." and the start-up
follow in a real terminal emulator. A second `make run` keeps the season
played in ./play, and once a week is saved `make run` goes on with the next
week."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import harness
from slate_fixture import UNUSED_RECORD, record_start


# make as a user runs it from a shell, not as a sub-make of make test's
# (whose JOBS it keeps).
AS_A_USER = {"MAKELEVEL": None, "MAKEFLAGS": None, "MFLAGS": None}
_jobs = re.search(r"(?:^| )JOBS=(\d+)", os.environ.get("MAKEFLAGS", ""))
if _jobs:
    AS_A_USER["JOBS"] = _jobs.group(1)


def make_lines(t):
    """What make wrote before the program's first bytes, without colours."""
    text = re.sub(rb"\x1b\[[0-9;]*m", b"", t.output_bytes)
    return text.split(b"\x1b", 1)[0].decode("utf-8", "replace")


class MakeRun(unittest.TestCase):
    def test_fresh_clone(self):
        source = os.environ["QUENTARO_SOURCE"]
        top = tempfile.mkdtemp(prefix="quentaro-clone-")
        self.addCleanup(shutil.rmtree, top, True)
        clone = os.path.join(top, "quentaro")
        subprocess.run(["git", "clone", "-q", source, clone], check=True)

        with harness.Term(binary=shutil.which("make"), args=["run"], cwd=clone,
                         env=AS_A_USER) as t:
            t.watch("loading", lambda t: t.text(20, 50, 15) == "Loading Data...")
            t.wait_text(3, 32, "QUENTARO  1993 SEASON", timeout=900)
            t.wait_seen("loading", timeout=30)
            # Started on 09-05-1993: week 1 is this Sunday's week.
            t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=30)
            t.wait_text(11, 39, "09/05/93")
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=30), 0)
        # The build said its steps, not the directories make went through.
        built = make_lines(t)
        self.assertIn("Building CXX object", built)
        self.assertNotIn("Entering directory", built)
        self.assertNotIn("Built target", built)

        # With nothing to do, make says so in a line or two.
        env = {k: v for k, v in os.environ.items() if k not in AS_A_USER}
        env.update({k: v for k, v in AS_A_USER.items() if v is not None})
        again = subprocess.run(["make"], cwd=clone, capture_output=True, text=True, env=env)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertLessEqual(len((again.stdout + again.stderr).splitlines()), 2,
                             again.stdout + again.stderr)

        play = os.path.join(clone, "play")
        for name in ("FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT", "QUENTAR5.DOC"):
            self.assertTrue(os.path.isfile(os.path.join(play, name)), name)
        # A season played there is kept by the next `make run`.
        with open(os.path.join(play, "FOOTBALL.DAT"), "r+b") as f:
            f.seek(record_start(UNUSED_RECORD))
            f.write(b"KEEP")
        with harness.Term(binary=shutil.which("make"), args=["run", "DATE=10-04-1993"], cwd=clone,
                         env=AS_A_USER) as t:
            t.wait_text(5, 20, "Please Enter Last Sunday's Week Number", timeout=300)
            # Nothing to build: the screen follows a line or two of make's.
            before = make_lines(t)
            self.assertLessEqual(len(before.splitlines()), 3, before)
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=30), 0)
        with open(os.path.join(play, "FOOTBALL.DAT"), "rb") as f:
            f.seek(record_start(UNUSED_RECORD))
            self.assertEqual(f.read(4), b"KEEP")

        # Week 5 saved (the week record names it the last week run): the next
        # `make run` starts on the Tuesday after its Sunday and proposes week 6.
        with open(os.path.join(play, "FOOTBALL.DAT"), "r+b") as f:
            f.seek(29 * 32 + 20)
            f.write(b"0 50")
        with harness.Term(binary=shutil.which("make"), args=["run"], cwd=clone,
                         env=AS_A_USER) as t:
            t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=300)
            t.wait_text(11, 32, " 6")
            t.wait_text(11, 39, "10/10/93")
            t.expect(lambda t: t.text(22, 56, 22), " Last Week Run Was  5 ", what="t.text(22, 56, 22)")
            t.key("Enter")
            t.wait_text(16, 23, "Is Week # 6 (10/10/93) Correct ?")
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=30), 0)


if __name__ == "__main__":
    unittest.main()

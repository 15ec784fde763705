"""Outside text in the messages of every tool: a folder, a file name and a
TERM laden with an escape, an OSC title, C1 controls (raw and as UTF-8) and
a line break reach the terminal as \\xNN, cut at 80 characters, in one line:
nothing sets the terminal's title, clears it or fakes a line of its own.
Each tool runs in a terminal (a pty rendered by pyte) as a user runs it."""

import fcntl
import os
import re
import shutil
import tempfile
import unittest

import harness

TOOLS = {
    "quentaro": os.environ["QUENTARO_BIN"],
    "quentaro-import": os.environ["QUENTARO_IMPORT"],
    "quentaro-dump": os.environ["QUENTARO_DUMP"],
    "quentaro-report": os.environ["QUENTARO_REPORT"],
    "quentaro-newseason": os.path.join(os.path.dirname(os.environ["QUENTARO_DUMP"]),
                                       "quentaro-newseason"),
}

# ESC, an OSC that would set the title, a raw C1 CSI and one written as
# UTF-8, a line break that would start a line of its own.
EVIL = b"\x1b]0;pwned\x07\x9b2J\xc2\x9b1m\nfake: line"
EVIL_SHOWN = r"\x1B]0;pwned\x07\x9B2J\xC2\x9B1m\x0Afake: line"
RESTORE = " (restore it from a copy, or make a new season folder with: quentaro-newseason DIR)"

# Bytes a message may hold: printable ASCII, and a line end (the pty's CR LF).
CONTROL = re.compile(rb"[\x00-\x09\x0b\x0c\x0e-\x1f\x7f-\x9f]")


class ShownText(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="quentaro-e2e-")
        self.addCleanup(shutil.rmtree, self.top, True)
        top = os.fsencode(self.top)
        self.evil = os.fsdecode(top + b"/" + EVIL)  # a season folder
        self.evil_shown = self.top + "/" + EVIL_SHOWN
        os.mkdir(self.evil)
        for name in harness.DATA_FILES:
            shutil.copy(os.path.join(os.environ["QUENTARO_DATA"], name), self.evil)
        self.missing = os.fsdecode(top + b"/missing" + EVIL)
        self.missing_shown = self.top + "/missing" + EVIL_SHOWN
        self.plain = harness.play_folder()

    def run_in_terminal(self, tool, args, env=None, cwd=None):
        """The tool in a wide terminal (a message is one row): its exit
        status, the bytes it wrote, and the emulator's screen."""
        t = harness.Term(args=args, binary=TOOLS[tool], cols=400, env=env, cwd=cwd or self.top)
        self.addCleanup(t.close)
        status = t.wait_exit(timeout=20)
        return status, t

    def cases(self):
        """(name, tool, arguments, environment, exit status, first line)."""
        e, es = self.evil, self.evil_shown
        m, ms = self.missing, self.missing_shown
        return [
            ("--dir missing", "quentaro", ["--dir", m], None, 2,
             "quentaro: --dir %s: no such folder" % ms),
            ("TERM", "quentaro", ["--date", "10-04-1993"], {"TERM": os.fsdecode(EVIL)}, 1,
             "quentaro: the terminal type '%s' is not known here (no terminfo entry); set TERM "
             "to the terminal's type, for example TERM=xterm-256color" % EVIL_SHOWN),
            ("TERM of 4096", "quentaro", ["--date", "10-04-1993"], {"TERM": "x" * 4096}, 1,
             "quentaro: the terminal type '%s...' is not known here (no terminfo entry); set "
             "TERM to the terminal's type, for example TERM=xterm-256color" % ("x" * 80)),
            ("--date", "quentaro", ["--date", os.fsdecode(EVIL)], None, 2,
             "quentaro: --date wants a real date written MM-DD-YYYY or next, not \"%s\""
             % EVIL_SHOWN),
            ("import --dir", "quentaro-import", ["--dir", m, "week.csv"], None, 2,
             "quentaro-import: --dir %s: no such folder" % ms),
            ("import FILE", "quentaro-import", ["--dir", e, m], None, 1,
             "quentaro-import: cannot open %s: No such file or directory; nothing was written"
             % ms),
            ("import short FOOTBALL.DAT", "quentaro-import",
             ["--dir", e, "--dry-run", os.path.join(self.plain, "week.csv")], None, 1,
             "quentaro-import: %s/FOOTBALL.DAT is 10 bytes, a complete one is 1440%s"
             % (es, RESTORE)),
            ("dump missing", "quentaro-dump", [m + "/FOOTBALL.DAT"], None, 1,
             "quentaro-dump: %s/FOOTBALL.DAT: no such file" % ms),
            ("dump short", "quentaro-dump", [e + "/FOOTBALL.DAT"], None, 1,
             "quentaro-dump: %s/FOOTBALL.DAT is 10 bytes, a complete one is 1440%s"
             % (es, RESTORE)),
            ("dump kind", "quentaro-dump", [e + "/SCHEDULE.93", "--kind", os.fsdecode(EVIL)], None,
             2, "quentaro-dump: unknown kind \"%s\" (the kinds are football, schedule and "
                "previous)" % EVIL_SHOWN),
            ("report cannot create", "quentaro-report",
             ["--dir", self.plain, "--ratings", "--csv", m + "/ratings.csv"], None, 1,
             "quentaro-report: cannot create a new file in %s: No such file or directory" % ms),
            ("report season file", "quentaro-report",
             ["--dir", self.plain, "--ratings", "--csv", e + "/FOOTBALL.DAT"], None, 1,
             "quentaro-report: %s/FOOTBALL.DAT is a season folder's FOOTBALL.DAT; it is left as "
             "it is (give the report a file of its own)" % es),
            ("report --dir", "quentaro-report", ["--dir", m], None, 1,
             "quentaro-report: there is no ledger: looked for %s/SEASON.DB" % ms),
            ("newseason taken", "quentaro-newseason", [e], None, 1,
             "quentaro-newseason: %s/FOOTBALL.DAT already exists; it is left as it is." % es),
            ("newseason not a folder", "quentaro-newseason", [e + "/SCHEDULE.93/new"], None, 1,
             "quentaro-newseason: cannot make the folder %s/SCHEDULE.93/new: %s/SCHEDULE.93 is "
             "not a folder" % (es, es)),
        ]

    def check(self, name, tool, args, env, status, first, cwd=None):
        with self.subTest(case=name):
            got, t = self.run_in_terminal(tool, args, env=env, cwd=cwd)
            self.assertEqual(got, status, t.dump())
            # Nothing but printable text and line ends reached the terminal.
            self.assertIsNone(CONTROL.search(t.output_bytes.replace(b"\r\n", b"")),
                              t.output_bytes)
            self.assertEqual(t.screen.title, "")
            self.assertEqual(t.row(1).rstrip(), first)
            for row in t.rows():
                self.assertFalse(row.startswith("fake: line"), t.dump())

    def test_every_tool_quotes_outside_text_filtered_and_cut(self):
        with open(os.path.join(self.evil, "FOOTBALL.DAT"), "r+b") as f:
            f.truncate(10)
        with open(os.path.join(self.plain, "week.csv"), "w") as f:
            f.write("team,rush_for,pass_for,rush_against,pass_against\n1,100,200,90,180\n")
        for case in self.cases():
            self.check(*case)

    def test_the_programs_season_folder_messages(self):
        # FOOTBALL.DAT missing, then the season held by another QUENTARO: the
        # line for the shell goes to a file, after the screen is put back.
        os.remove(os.path.join(self.evil, "FOOTBALL.DAT"))
        err = os.path.join(self.top, "stderr.txt")
        with harness.Term(args=["--dir", self.evil, "--date", "10-04-1993", "/S"], cwd=self.top,
                          stderr=err) as t:
            self.assertEqual(t.wait_exit(timeout=20), 1)
            self.assertEqual(t.screen.title, "")
        with open(err, "rb") as f:
            self.assertEqual(f.read().decode("ascii"),
                             "quentaro: FOOTBALL.DAT not found in %s (make a season folder with: "
                             "quentaro-newseason %s)\n" % (self.evil_shown, self.evil_shown))

        shutil.copy(os.path.join(os.environ["QUENTARO_DATA"], "FOOTBALL.DAT"), self.evil)
        lock = os.open(os.path.join(self.evil, "QUENTARO.LCK"), os.O_RDWR | os.O_CREAT, 0o644)
        self.addCleanup(os.close, lock)
        fcntl.flock(lock, fcntl.LOCK_EX)
        self.check("already open", "quentaro", ["--dir", self.evil, "--date", "10-04-1993"], None,
                   1, "quentaro: the season in %s is already open in another QUENTARO (end that "
                      "one first)" % self.evil_shown)


if __name__ == "__main__":
    harness.main()

"""A SEASON.DB that someone else wrote cannot hang or steer the programs: a
ledger made with Debian's sqlite3 that holds a recursive view in place of
games, a trigger on the program's writes and escape sequences in its names
and rows. QUENTARO starts and shows its screens as without a ledger, says
one line on standard error at the end with no raw control character, and
leaves the file byte for byte as it was; quentaro-report ends at once with
its refusal."""

import os
import re
import subprocess
import unittest

import books_fixture as books
import harness
import startup

# A view that never ends, in place of games.
RECURSIVE_GAMES = """
DROP TABLE games;
CREATE VIEW games AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)
  SELECT n AS week, n AS game FROM r;
"""

# Before it, a trigger named with escape sequences (a C1 CSI as UTF-8 among
# them) that would wipe the weeks on the program's first write; after it, a
# week's Sunday that clears the screen.
HOSTILE = """
CREATE TRIGGER "wipe\x1b[2J\x9b2J" AFTER INSERT ON weeks BEGIN
  DELETE FROM weeks;
  SELECT RAISE(ABORT, 'quentaro: all saved\x1b]0;owned\x07');
END;
""" + RECURSIVE_GAMES + """
UPDATE weeks SET sunday = '\x1b[2J\x1b[31m1993-09-05';
"""

# What SQLite would work out on the ledger's own rows, each one value of
# 900 MB made in a single step: a CHECK, a generated column, an index on an
# expression and an index with a WHERE. (The statements are put in the
# schema as an attacker would, without SQLite working them out here.)
HUGE = "length(printf(''%.*c'', 900000000, ''x''))"
WORKED_OUT = [
    ("a CHECK", "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, "
     "'CHECK (week BETWEEN 1 AND 22)', 'CHECK (" + HUGE + " > 0)') WHERE name = 'weeks';",
     "the table weeks is not the ledger's"),
    ("a generated column",
     "ALTER TABLE games ADD COLUMN padding TEXT AS (printf('%.*c', 900000000, 'x'));",
     "the table games is not the ledger's"),
    ("an index on an expression",
     "CREATE INDEX by_size ON games (abs(week)); PRAGMA writable_schema=ON; UPDATE sqlite_schema "
     "SET sql = 'CREATE INDEX by_size ON games (" + HUGE + ")' WHERE name = 'by_size';",
     'holds an index "by_size" that is not the ledger\'s'),
    ("an index with a WHERE",
     "CREATE INDEX some ON games (week) WHERE week > 0; PRAGMA writable_schema=ON; UPDATE "
     "sqlite_schema SET sql = 'CREATE INDEX some ON games (week) WHERE " + HUGE + " > 0' "
     "WHERE name = 'some';",
     'holds an index "some" that is not the ledger\'s'),
]

RAW_CONTROL = re.compile(r"[\x00-\x09\x0b-\x1f\x7f\x80-\x9f]")


def report(folder):
    return subprocess.run([os.environ["QUENTARO_REPORT"], "--dir", folder],
                          capture_output=True, text=True, timeout=20)


def import_week(folder):
    path = os.path.join(folder, "week.csv")
    with open(path, "w") as f:
        f.write("team,rush_for,pass_for,rush_against,pass_against\n1,100,200,90,180\n")
    return subprocess.run([os.environ["QUENTARO_IMPORT"], "--dir", folder, path],
                          capture_output=True, text=True, timeout=20)


def hostile_ledger(folder, sql):
    db = os.path.join(folder, "SEASON.DB")
    books.write_ledger(db)
    books.run_sql(db, sql)
    with open(db, "rb") as f:
        return db, f.read()


class HostileLedger(unittest.TestCase):
    def test_the_program_starts_says_one_line_and_leaves_the_ledger(self):
        folder = harness.play_folder()
        db, before = hostile_ledger(folder, HOSTILE)
        err = os.path.join(folder, "stderr.txt")
        with harness.Term(args=["--date", "09-05-1993"], cwd=folder, stderr=err) as t:
            startup.to_main_menu(t, week=1, date="09/05/93")
            t.key("F1")
            t.wait_text(3, 28, "    Data   Section    ")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
        with open(err, encoding="utf-8") as f:
            said = f.read()
        self.assertEqual(said.count("\n"), 1, repr(said))
        self.assertIsNone(RAW_CONTROL.search(said), repr(said))
        self.assertIn('holds a trigger "wipe\\x1B[2J\\xC2\\x9B2J" that is not the ledger\'s; '
                      "it is left as it is", said)
        self.assertTrue(said.startswith("quentaro: the season's ledger: SEASON.DB holds "), said)
        with open(db, "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertFalse(os.path.exists(db + "-journal"))

    def test_the_report_ends_with_its_refusal(self):
        cases = [
            ("the view alone", RECURSIVE_GAMES, 'holds a view "games"'),
            ("the view, the trigger and the escapes", HOSTILE, 'holds a trigger "wipe\\x1B'),
        ]
        for name, sql, says in cases:
            with self.subTest(name):
                folder = harness.play_folder()
                db, before = hostile_ledger(folder, sql)
                done = report(folder)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertEqual(done.stdout, "")
                self.assertIn(says, done.stderr)
                self.assertEqual(done.stderr.count("\n"), 1, repr(done.stderr))
                self.assertIsNone(RAW_CONTROL.search(done.stderr), repr(done.stderr))
                with open(db, "rb") as f:
                    self.assertEqual(f.read(), before)

    def test_what_sqlite_would_work_out_is_refused_by_every_tool(self):
        """Each tool refuses at once (a step of one of these took 39 s and
        7 GB before), says why, and leaves the ledger and FOOTBALL.DAT."""
        for name, sql, says in WORKED_OUT:
            with self.subTest(name):
                folder = harness.play_folder()
                db, before = hostile_ledger(folder, sql)
                football = open(os.path.join(folder, "FOOTBALL.DAT"), "rb").read()
                err = os.path.join(folder, "stderr.txt")
                with harness.Term(args=["--date", "09-05-1993"], cwd=folder, stderr=err) as t:
                    startup.to_main_menu(t, week=1, date="09/05/93")
                    t.key("F10")
                    self.assertEqual(t.wait_exit(), 0)
                with open(err, encoding="utf-8") as f:
                    said = f.read()
                self.assertIn(says, said)
                self.assertEqual(said.count("\n"), 1, repr(said))
                for done in (report(folder), import_week(folder)):
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn(says, done.stderr)
                with open(db, "rb") as f:
                    self.assertEqual(f.read(), before)
                self.assertEqual(open(os.path.join(folder, "FOOTBALL.DAT"), "rb").read(),
                                 football)


if __name__ == "__main__":
    unittest.main()

"""The books' two tools on real season folders. quentaro-import: a week's
yards for all 28 teams written to FOOTBALL.DAT (read back with the dump tool
and seen on the program's own statistics form), the season totals with
--totals, --dry-run, and refusals that name the line and column and write
nothing, also while the folder's lock is held. quentaro-report: the text
report equal to the manual's worked example, the CSV equal to what Debian's
sqlite3 reads from the ledger, the HTML page in headless chromium (a
screenshot, every figure in the DOM checked against sqlite3's own sums, no
console message), and an empty, a missing and a foreign ledger."""

import csv
import fcntl
import io
import os
import re
import stat
import signal
import subprocess
import time
import unittest

import books_fixture as books
import browser
import harness
import season_steps
import startup

TEAMS = books.TEAMS + ["Houston", "Green Bay", "Dallas", "LA Rdrs", "Seattle", "Tampa Bay",
                       "Cleveland", "Minnesota", "Washington", "Buffalo", "Pittsburgh",
                       "San Diego", "New Orleans", "Kansas City"]
FIELDS = ["rushing_yards_offense", "passing_yards_offense", "rushing_yards_defense",
          "passing_yards_defense", "points_for", "points_against"]


def tool(name):
    return os.environ["QUENTARO_IMPORT" if name == "import" else "QUENTARO_REPORT"]


def run(name, *args, cwd=None, env=None):
    return subprocess.run([tool(name)] + list(args), capture_output=True, text=True, cwd=cwd,
                          env=env)


def totals(folder):
    """Each team's six totals as the dump tool prints them."""
    out = {}
    for line in harness.dump(os.path.join(folder, "FOOTBALL.DAT")).splitlines():
        m = re.match(r"team (\d+) .*?: ats \"[^\"]*\" (.*)", line)
        if m:
            words = m.group(2).split()
            out[int(m.group(1))] = [float(words[words.index(f) + 1]) for f in FIELDS]
    return out


def week_csv():
    """The week's four yard figures of every team, teams by number and by
    name (one quoted, one in capitals)."""
    lines = ["team,rush_for,pass_for,rush_against,pass_against"]
    for t in range(1, 29):
        name = {1: "San Francisco", 7: '"NY Gnts"', 18: "LA RDRS"}.get(t, str(t))
        lines.append("%s,%d,%d,%d,%d" % (name, 100 + t, 200 + t, 90 + t, 180 + t))
    return "\r\n".join(lines) + "\r\n"


def week_file(folder):
    """week_csv() as week1.csv in the folder; its path."""
    path = os.path.join(folder, "week1.csv")
    with open(path, "w", newline="") as f:
        f.write(week_csv())
    return path


def raw(folder, name="FOOTBALL.DAT"):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


class Import(unittest.TestCase):
    def test_a_week_of_yards_reaches_the_file_and_the_program(self):
        folder = harness.play_folder()
        path = week_file(folder)
        before = totals(folder)

        dry = run("import", "--dir", folder, "--dry-run", path)
        self.assertEqual(dry.returncode, 0, dry.stderr)
        self.assertIn("RYF", dry.stdout)
        self.assertIn("San Francisco     0   101     0   201     0    91     0   181",
                      dry.stdout)
        self.assertIn("nothing was written", dry.stdout)
        self.assertEqual(totals(folder), before)

        done = run("import", "--dir", folder, path)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("28 team(s) written", done.stdout)
        after = totals(folder)
        for t in range(1, 29):
            self.assertEqual(after[t], [before[t][0] + 100 + t, before[t][1] + 200 + t,
                                        before[t][2] + 90 + t, before[t][3] + 180 + t,
                                        before[t][4], before[t][5]], TEAMS[t])

        # The program's statistics form shows the new totals as stored.
        with harness.Term(args=["--date", "09-05-1993", "/S"], cwd=folder) as t:
            t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=20)
            t.key("Enter")
            t.wait_text(16, 23, "Is Week # 1 (09/05/93) Correct ?")
            t.key("Enter")
            t.wait_text(10, 20, " Enter Vigorish % :")
            t.key("Enter")
            t.wait_text(11, 32, "Previous Year's")
            t.key("Enter")
            t.wait_text(4, 31, "      Data Section       ")
            season_steps.to_weekly_picker(t)
            t.type("R")  # LA Rdrs, team 18, named in capitals in the file
            t.wait_text(2, 40 - len("LA Rdrs") // 2, "LA Rdrs")
            t.wait_text(7, 10, "Yards Rushing Offense [ 118 ]? ")
            for row in (7, 8, 9):  # Enter alone: no weekly yards, the total kept
                t.wait_text(row, 42, "►    ◄")
                t.key("Enter")
            t.wait_text(10, 10, "Yards Passing Defense [ 198 ]? ")
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=10), 0)

    def test_spreadsheet_separators_and_the_teams_usual_names(self):
        folder = harness.play_folder()
        before = totals(folder)
        # As a spreadsheet set to a decimal comma saves it: a byte-order
        # mark, Excel's separator line, semicolons, CRLF, teams by full
        # name, nickname, city and abbreviation.
        path = os.path.join(folder, "week2.csv")
        with open(path, "w", encoding="utf-8-sig", newline="") as f:
            f.write("sep=;\r\nTeam;Rush_For;Pass_For;Rush_Against;Pass_Against\r\n"
                    "New York Giants;10;20;30;40\r\nJets;1;2;3;4\r\nGreen Bay;5;6;7;8\r\n"
                    "SF;9;8;7;6\r\n;;;;\r\n")
        done = run("import", "--dir", folder, path)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("4 team(s) written", done.stdout)
        after = totals(folder)
        for team, added in ((7, [10, 20, 30, 40]), (10, [1, 2, 3, 4]), (16, [5, 6, 7, 8]),
                            (1, [9, 8, 7, 6])):
            self.assertEqual(after[team], [b + a for b, a in zip(before[team], added)] +
                             before[team][4:], TEAMS[team])

        tabs = os.path.join(folder, "tabs.tsv")
        with open(tabs, "w") as f:
            f.write("team\trush_for\tpass_for\trush_against\tpass_against\n"
                    "NY Giantz\t1\t2\t3\t4\nLA\t1\t2\t3\t4\nKC\t152.0\t2\t3\t4\n")
        image = raw(folder)
        refused = run("import", "--dir", folder, tabs)
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stderr.splitlines(), [
            "quentaro-import: %s: line 2, column 1 (team): \"NY Giantz\" is not a team; did "
            "you mean NY Gnts (7)? (--teams lists every name taken)" % tabs,
            "quentaro-import: %s: line 3, column 1 (team): \"LA\" is two teams: LA Rms (11) or "
            "LA Rdrs (18); name the one meant" % tabs,
            "quentaro-import: %s: line 4, column 2 (rush_for): 152.0 is not a whole number (the "
            "Data Entry takes a whole number 0 to 9999)" % tabs,
            "quentaro-import: nothing was written"])
        mixed = os.path.join(folder, "mixed.csv")
        with open(mixed, "w") as f:
            f.write("team;rush_for,pass_for;rush_against,pass_against\n1;1,2;3,4\n")
        unclear = run("import", "--dir", folder, mixed)
        self.assertEqual(unclear.returncode, 1)
        self.assertIn("%s: line 1: the header holds commas and semicolons" % mixed,
                      unclear.stderr)
        self.assertEqual(raw(folder), image)

        listed = run("import", "--teams")
        self.assertEqual(listed.returncode, 0, listed.stderr)
        lines = listed.stdout.splitlines()
        for t in range(1, 29):
            self.assertTrue(any(re.match(r"%2d  %s " % (t, re.escape(TEAMS[t])), line)
                                for line in lines), (t, listed.stdout))
        self.assertIn(" 7  NY Gnts        New York Giants, NY Giants, Giants, NYG", lines)
        self.assertEqual(run("import", "--teams", path).returncode, 2)

    def test_season_totals_replace_the_six_figures(self):
        folder = harness.play_folder()
        path = os.path.join(folder, "totals.csv")
        with open(path, "w") as f:
            f.write("Team, points_for, points_against, rush_for, pass_for, rush_against, "
                    "pass_against\nKansas City,210,180,1500,2400,1300,2900\n5,0,7,1,2,3,4\n")
        before = totals(folder)
        done = run("import", "--dir", folder, "--totals", path)
        self.assertEqual(done.returncode, 0, done.stderr)
        after = totals(folder)
        self.assertEqual(after[28], [1500, 2400, 1300, 2900, 210, 180])
        self.assertEqual(after[5], [1, 2, 3, 4, 0, 7])
        for t in range(1, 28):
            if t != 5:
                self.assertEqual(after[t], before[t])

    def test_refusals_name_the_line_and_write_nothing(self):
        folder = harness.play_folder()
        good = os.path.join(folder, "good.csv")
        with open(good, "w", newline="") as f:
            f.write(week_csv())
        bad = os.path.join(folder, "bad.csv")
        lines = week_csv().split("\r\n")
        lines[6] = "6,106,2l0,96,186"        # line 7: not a number
        lines[9] = "Atlantis,1,2,3,4"         # line 10: no such team
        lines[12] = "San Francisco,1,2,3,4"   # line 13: already on line 2
        lines[14] = "14,1,2,10000,4"          # line 15: beyond the form's four digits
        with open(bad, "w", newline="") as f:
            f.write("\r\n".join(lines))
        image = raw(folder)

        out = run("import", "--dir", folder, bad)
        self.assertEqual(out.returncode, 1)
        self.assertEqual(out.stderr.splitlines(), [
            "quentaro-import: %s: line 7, column 3 (pass_for): \"2l0\" is not a number" % bad,
            "quentaro-import: %s: line 10, column 1 (team): \"Atlantis\" is not a team; did "
            "you mean Atlanta (6)? (--teams lists every name taken)" % bad,
            "quentaro-import: %s: line 13, column 1 (team): San Francisco is already on "
            "line 2" % bad,
            "quentaro-import: %s: line 15, column 4 (rush_against): 10000 is outside what the "
            "Data Entry takes: a whole number 0 to 9999" % bad,
            "quentaro-import: nothing was written"])
        self.assertEqual(raw(folder), image)

        # While QUENTARO, or another import, holds the season folder, nothing
        # is done, and the refusal says which.
        for name, holder in (("QUENTARO.LCK", "QUENTARO is running on %s"),
                             ("IMPORT.LCK", "another import holds the season in %s")):
            with open(os.path.join(folder, name), "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                held = run("import", "--dir", folder, good)
                self.assertEqual(held.returncode, 1)
                self.assertIn(holder % folder, held.stderr)
                self.assertIn("nothing was written", held.stderr)
            self.assertEqual(raw(folder), image)
        self.assertEqual(run("import", "--dir", folder, good).returncode, 0)
        self.assertNotEqual(raw(folder), image)

        usage = run("import", "--dir", folder)
        self.assertEqual(usage.returncode, 2)
        self.assertIn("usage: quentaro-import", usage.stderr)
        missing = run("import", "--dir", harness.play_folder(("SCHEDULE.93",)), good)
        self.assertEqual(missing.returncode, 1)
        self.assertIn("FOOTBALL.DAT", missing.stderr)

    def test_the_same_content_is_imported_once(self):
        folder = harness.play_folder()
        path = week_file(folder)
        leftover = os.path.join(folder, ".FOOTBALL.DAT.new-Ab12Cd")  # of a killed save
        with open(leftover, "w") as f:
            f.write("half")
        self.assertEqual(run("import", "--dir", folder, path).returncode, 0)
        self.assertFalse(os.path.exists(leftover))
        once = raw(folder)
        (when,), = books.query(os.path.join(folder, "SEASON.DB"),
                               "SELECT imported_at FROM imports")

        # The same content under another name, and from a pipe, is refused
        # with the time of the first import; --again --dry-run shows what
        # would be added, --again adds it.
        copy = os.path.join(folder, "copy.csv")
        with open(copy, "w", newline="") as f:
            f.write(week_csv())
        refusal = ("was imported before, at %s as %s (28 team(s)); nothing was written "
                   "(--again imports it anyway)" % (when, path))
        for args, status, out in (([path], 1, ""), ([copy], 1, ""), (["--dry-run", copy], 1, ""),
                                  (["--dry-run", "--again", copy], 0, "San Francisco   101   202")):
            done = run("import", "--dir", folder, *args)
            self.assertEqual(done.returncode, status, (args, done.stderr))
            self.assertIn(out, done.stdout)
            self.assertIn(refusal if status else "--again would import it once more", done.stderr)
            self.assertEqual(raw(folder), once, args)
        piped = subprocess.run("cat %s | %s --dir %s -" % (copy, tool("import"), folder),
                               shell=True, capture_output=True, text=True)
        self.assertEqual(piped.returncode, 1)
        self.assertIn("standard input " + refusal, piped.stderr)
        again = run("import", "--dir", folder, "--again", copy)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(totals(folder)[1][0], 2 * 101)
        self.assertEqual(books.query(os.path.join(folder, "SEASON.DB"),
                                     "SELECT name, rows FROM imports ORDER BY rowid"),
                         [[path, "28"], [copy, "28"]])

        # A row the ledger would not have written is its damage: the import
        # is refused with the reason, and the ledger left as it is.
        db = os.path.join(folder, "SEASON.DB")
        books.run_sql(db, "INSERT INTO imports VALUES ('%s', x'1b5b324a', 3, '%s');"
                      % ("0" * 64, when))
        ledger, twice = raw(folder, "SEASON.DB"), raw(folder)
        for args in (["--again"], ["--dry-run"]):
            damaged = run("import", "--dir", folder, *args, copy)
            self.assertEqual(damaged.returncode, 1, args)
            self.assertIn("is damaged: row 3 of its imports table is not an import; it is left "
                          "as it is (the ledger keeps what was imported); nothing was written",
                          damaged.stderr)
        self.assertEqual(raw(folder, "SEASON.DB"), ledger)
        self.assertEqual(raw(folder), twice)

    def test_a_kill_at_any_step_leaves_the_import_applied_and_recorded_or_neither(self):
        """The import killed at each of its steps, then whoever comes next
        (the import again, or QUENTARO's start first): the week's yards are
        in FOOTBALL.DAT once, and the ledger records the import once."""
        landed = {"journal": False, "recorded": False, "committed": True, "done": True}
        for step, applied in landed.items():
            for then in ("import", "program"):
                with self.subTest(step=step, then=then):
                    folder = harness.play_folder()
                    path = week_file(folder)
                    rush = totals(folder)[1][0]
                    killed = run("import", "--dir", folder, path,
                                 env=dict(os.environ, QUENTARO_IMPORT_STOP=step))
                    self.assertEqual(killed.returncode, -signal.SIGKILL, killed.stderr)
                    self.assertEqual(totals(folder)[1][0], rush + (101 if applied else 0))
                    if then == "program":
                        with harness.Term(args=["--date", "09-05-1993"], cwd=folder) as t:
                            startup.to_main_menu(t, week=1, date="09/05/93")
                            t.key("F10")
                            self.assertEqual(t.wait_exit(), 0)
                    again = run("import", "--dir", folder, path)
                    self.assertEqual(again.returncode, 1 if applied else 0, again.stderr)
                    if applied:
                        self.assertIn("was imported before", again.stderr)
                    self.assertEqual(totals(folder)[1][0], rush + 101)
                    self.assertEqual(books.query(os.path.join(folder, "SEASON.DB"),
                                                 "SELECT count(*) FROM imports"), [["1"]])
                    self.assertFalse(os.path.exists(os.path.join(folder, "IMPORT.JNL")))

    def test_a_dry_run_beside_the_running_program_in_a_folder_it_cannot_write(self):
        folder = harness.play_folder()
        path = week_file(folder)
        os.chmod(folder, 0o755)
        image, names = raw(folder), sorted(os.listdir(folder))
        nobody = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        with harness.Term(args=["--date", "09-05-1993", "/S"], cwd=folder) as t:
            t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=20)
            names = sorted(os.listdir(folder))  # with the program's lock file and ledger
            dry = subprocess.run(nobody + [tool("import"), "--dir", folder, "--dry-run", path],
                                 capture_output=True, text=True)
            self.assertEqual(dry.returncode, 0, dry.stderr)
            self.assertIn("San Francisco     0   101", dry.stdout)
            self.assertEqual(sorted(os.listdir(folder)), names)  # no lock file, no ledger
            held = run("import", "--dir", folder, path)
            self.assertEqual(held.returncode, 1)
            self.assertIn("QUENTARO is running on %s" % folder, held.stderr)
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=10), 0)
        self.assertEqual(raw(folder), image)

    def test_streams_limits_and_what_a_refusal_shows(self):
        folder = harness.play_folder()
        image = raw(folder)
        big = os.path.join(folder, "big.csv")
        with open(big, "w") as f:
            f.write("team,rush_for,pass_for,rush_against,pass_against\n")
            f.write("\n" * (1 << 20))
        fifo = os.path.join(folder, "week.pipe")
        os.mkfifo(fifo)
        header = "team,rush_for,pass_for,rush_against,pass_against\n"
        bad = os.path.join(folder, "bad.csv")
        with open(bad, "wb") as f:
            f.write(header.encode() + b'"\x1b[2J\xc2\x9b2J\nquentaro-import: 28 team(s) written",'
                    b'1,2,3,4\n1,' + b"7" * 5000 + b"x,2,3,4\n")
        # (shell command, exit status, what standard error holds)
        cases = [
            ("%(import)s --dir %(folder)s/none x.csv", 2,
             "--dir %(folder)s/none: no such folder"),
            ("%(import)s --dir %(folder)s %(big)s", 1,
             "%(big)s is over 1 MiB, more than an import takes"),
            ("cat %(big)s | %(import)s --dir %(folder)s -", 1,
             "standard input is over 1 MiB"),
            ("yes , | %(import)s --dir %(folder)s -", 1, "standard input is over 1 MiB"),
            ("%(import)s --dir %(folder)s %(folder)s/missing.csv", 1,
             "cannot open %(folder)s/missing.csv: No such file or directory; nothing was written"),
            ("%(import)s --dir %(folder)s %(bad)s", 1,
             "%(bad)s: line 2, column 1 (team): \"\\x1B[2J\\xC2\\x9B2J\\x0Aquentaro-import: "
             "28 team(s) written\" is not a team"),
            ("%(import)s --dir %(folder)s %(bad)s", 1,
             "%(bad)s: line 4, column 2 (rush_for): \"" + "7" * 80 + "...\" is not a number\n"),
            ("%(import)s --dir %(folder)s --dry-run <(printf '%(week)s')", 0, ""),
        ]
        names = dict(folder=folder, big=big, bad=bad, week=week_csv().replace("\r\n", "\\n"),
                     **{"import": tool("import")})
        for command, status, said in cases:
            with self.subTest(command=command):
                done = subprocess.run(["bash", "-c", command % names], capture_output=True,
                                      timeout=30)
                err = done.stderr.decode()
                self.assertEqual(done.returncode, status, err)
                self.assertIn(said % names, err)
                self.assertNotIn(b"\x1b", done.stderr)
                self.assertNotIn(b"\xc2\x9b", done.stderr)
                self.assertEqual(raw(folder), image)
        self.assertEqual(len(run("import", "--dir", folder, bad).stderr.splitlines()), 3)

        # A named pipe: the import waits for a writer, as cat does, and reads
        # to the end what it is given.
        reader = subprocess.Popen([tool("import"), "--dir", folder, fifo],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(0.5)
        self.assertIsNone(reader.poll())
        with open(fifo, "w") as w:
            for line in week_csv().splitlines(True):
                w.write(line)
                w.flush()
                time.sleep(0.01)
        out, err = reader.communicate(timeout=10)
        self.assertEqual(reader.returncode, 0, err)
        self.assertIn("28 team(s) written", out)
        self.assertEqual(totals(folder)[28][0], 128)

    def test_a_table_standard_output_cannot_take(self):
        folder = harness.play_folder()
        path = week_file(folder)
        image = raw(folder)
        with open("/dev/full", "w") as full:
            dry = subprocess.run([tool("import"), "--dir", folder, "--dry-run", path],
                                 stdout=full, stderr=subprocess.PIPE, text=True)
            self.assertEqual(dry.returncode, 1)
            self.assertIn("cannot write to standard output", dry.stderr)
            self.assertEqual(raw(folder), image)
            # The file is written all the same, and standard error says so.
            done = subprocess.run([tool("import"), "--dir", folder, path], stdout=full,
                                  stderr=subprocess.PIPE, text=True)
        self.assertEqual(done.returncode, 0)
        self.assertIn("28 team(s) written to", done.stderr)
        self.assertNotEqual(raw(folder), image)


# ---------------------------------------------------------------- report --

def sql_figures(db):
    """The report's figures worked out by sqlite3 from the ledger itself."""
    weeks = books.query(db, """
        SELECT week, printf('%.2f', total(CASE WHEN bet_result IS NOT NULL THEN bet_pl END)),
               sum(pick_result = 'W' AND ats IS NOT NULL), sum(pick_result = 'L'),
               sum(pick_result = 'T'), sum(bet_result = 'W'), sum(bet_result = 'L'),
               sum(bet_result = 'T'), count(*)
        FROM games GROUP BY week ORDER BY week""")
    side = {
        "picks": "pick",
        "home": "'home'",
        "favourite": "CASE WHEN spread < 0 THEN 'home' WHEN spread > 0 THEN 'visitor' END",
        "underdog": "CASE WHEN spread < 0 THEN 'visitor' WHEN spread > 0 THEN 'home' END",
        "points-yard": "CASE WHEN py_home - py_visitor > -spread THEN 'home' "
                       "WHEN py_home - py_visitor < -spread THEN 'visitor' END",
        "sum-averages": "CASE WHEN sa_home - sa_visitor > -spread THEN 'home' "
                        "WHEN sa_home - sa_visitor < -spread THEN 'visitor' END",
    }
    records = {}
    for line, expr in side.items():
        (w, l, t), = books.query(db, """
            SELECT sum(s = ats), sum(s <> ats AND ats <> 'push'), sum(ats = 'push')
            FROM (SELECT %s AS s, ats FROM games WHERE ats IS NOT NULL) WHERE s IS NOT NULL"""
                                 % expr)
        records[line] = (w, l, t)
    teams = {}
    for t in range(1, 29):
        (w, l, p), = books.query(db, """
            SELECT ifnull(sum((home = %d AND ats = 'home') OR (visitor = %d AND ats = 'visitor')), 0),
                   ifnull(sum((home = %d AND ats = 'visitor') OR (visitor = %d AND ats = 'home')), 0),
                   ifnull(sum((home = %d OR visitor = %d) AND ats = 'push'), 0)
            FROM games WHERE ats IS NOT NULL""" % ((t,) * 6))
        teams[t] = (w, l, p)
    return weeks, records, teams


def sunday_lines(page, width):
    """How many lines each Sunday of the weeks table takes in chromium at
    `width` pixels: a copy of the page with a probe that counts the lines
    of each cell's text (the page itself runs no script)."""
    html = open(page, encoding="utf-8").read()
    html = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", html)
    probe = ("<script>document.body.dataset.sundayLines = [...document.querySelectorAll("
             "'#weeks tbody tr')].map(tr => { const r = document.createRange(); "
             "r.selectNodeContents(tr.cells[1]); return r.getClientRects().length; })"
             ".join(',');</script>")
    probed = page + ".probe.html"
    with open(probed, "w", encoding="utf-8") as f:
        f.write(html.replace("</body>", probe + "</body>"))
    dom, console = browser.run("file://" + probed, "--window-size=%d,1000" % width, "--dump-dom")
    assert console == [], console
    return [int(n) for n in re.search(r'data-sunday-lines="([^"]*)"', dom).group(1).split(",")]


class Report(unittest.TestCase):
    def setUp(self):
        self.folder = harness.play_folder()
        self.db = os.path.join(self.folder, "SEASON.DB")
        books.write_ledger(self.db)

    def test_text_is_the_manuals_worked_example_and_csv_is_the_ledger(self):
        env = dict(os.environ, LANG="C", LC_ALL="C")
        text = run("report", "--dir", ".", cwd=self.folder, env=env)
        self.assertEqual(text.returncode, 0, text.stderr)
        manual = open(os.path.join(os.environ["QUENTARO_SOURCE"], "QUENTAR5.DOC"),
                      encoding="ascii").read().split("\f")
        example = [p for p in manual if "THE REPORT OF THE WORKED EXAMPLE" in p]
        self.assertEqual(len(example), 3)
        shown = []
        for page in example:
            body = page.split("\n")[2:]  # the page line and the title
            reading = [i for i, l in enumerate(body) if l.startswith("Reading it:")]
            if reading:
                body = body[:reading[0]]
            shown += body
        # Line for line but for the blank lines, which the page break moves.
        self.assertEqual([l for l in shown if l], [l for l in text.stdout.split("\n") if l])

        # In a UTF-8 terminal the bars are block characters.
        utf8 = run("report", "--dir", self.folder, env=dict(os.environ, LANG="C.UTF-8",
                                                            LC_ALL="C.UTF-8"))
        self.assertIn("\u2502" + "\u2588" * 24 + "\n", utf8.stdout)

        out = subprocess.run([tool("report"), "--dir", self.folder, "--csv", "-"],
                             capture_output=True)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout.count(b"\r\n"), 8)  # RFC 4180 line ends
        ours = list(csv.reader(io.StringIO(out.stdout.decode(), newline="")))
        theirs = list(csv.reader(io.StringIO(subprocess.run(
            [books.sqlite3_cli(), "-csv", "-header", self.db,
             "SELECT * FROM games ORDER BY week, game"],
            check=True, capture_output=True, text=True).stdout, newline="")))
        self.assertEqual(len(ours), 8)
        # The ledger's columns first, in its order, then the report's own.
        self.assertEqual(ours[0][:len(theirs[0])], theirs[0])
        self.assertEqual(ours[0][len(theirs[0]):][-11:-8], ["sunday", "risked", "py_weight"])
        for a, b in zip(ours[1:], theirs[1:]):
            for name, x, y in zip(ours[0], a, b):
                try:
                    self.assertEqual(float(x), float(y), name)
                except ValueError:
                    self.assertEqual(x, y, name)

        to_file = os.path.join(self.folder, "games.csv")
        self.assertEqual(run("report", "--dir", self.folder, "--csv", to_file).returncode, 0)
        with open(to_file, "rb") as f:
            self.assertEqual(f.read(), out.stdout)

    def test_html_page_in_chromium(self):
        page = os.path.join(self.folder, "report.html")
        out = run("report", "--dir", self.folder, "--html", page)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout, "")
        html = open(page, encoding="utf-8").read()
        for banned in ("<script", "http:", "https:", " src="):
            self.assertNotIn(banned, html)

        url = "file://" + page
        shot = os.path.join(self.folder, "report.png")
        _, console = browser.run(url, "--window-size=1000,2400", "--screenshot=" + shot,
                                 "--hide-scrollbars")
        self.assertEqual(console, [])
        width, height, values = browser.png_facts(shot)
        self.assertEqual((width, height), (1000, 2400))
        self.assertGreater(values, 20, "the screenshot is blank")

        dom, console = browser.run(url, "--dump-dom")
        self.assertEqual(console, [])
        page_elements = browser.Elements(dom)
        weeks, records, teams = sql_figures(self.db)

        rows = page_elements.where("tr", data_cumulative=True)
        self.assertEqual([int(r["data-week"]) for r in rows], [int(w[0]) for w in weeks])
        running = 0.0
        for r, w in zip(rows, weeks):
            running += float(w[1])
            self.assertEqual(r["data-pl"], w[1])
            self.assertAlmostEqual(float(r["data-cumulative"]), running, places=2)
            self.assertEqual((r["data-picks-won"], r["data-picks-lost"], r["data-picks-tied"],
                              r["data-bets-won"], r["data-bets-lost"], r["data-bets-tied"],
                              r["data-games"]), tuple(w[2:]))
        dots = page_elements.where("circle", data_cumulative=True)
        self.assertEqual([d["data-cumulative"] for d in dots],
                         [r["data-cumulative"] for r in rows])
        bars = page_elements.where("rect", data_share=True)
        self.assertEqual(len(bars), len(weeks))
        self.assertEqual(page_elements.where("line", data_share="52.4")[0]["class"], "breakeven")

        for line, expected in records.items():
            got = page_elements.where("tr", data_line=line)
            self.assertEqual(len(got), 1, line)
            self.assertEqual((got[0]["data-won"], got[0]["data-lost"], got[0]["data-tied"]),
                             expected, line)
        for t, expected in teams.items():
            got = page_elements.where("tr", data_team=str(t))[0]
            self.assertEqual((got["data-won"], got["data-lost"], got["data-tied"]),
                             tuple(str(x) for x in expected), TEAMS[t])

        pl = {int(w[0]): float(w[1]) for w in weeks}
        best = page_elements.where("tr", id="best-week")[0]
        worst = page_elements.where("tr", id="worst-week")[0]
        self.assertEqual(int(best["data-week"]), max(pl, key=lambda w: (pl[w], -w)))
        self.assertEqual(int(worst["data-week"]), min(pl, key=lambda w: (pl[w], w)))
        total = page_elements.where("p", id="totals")[0]
        (ledger_total,), = books.query(self.db, "SELECT printf('%.2f', total(bet_pl)) FROM games")
        self.assertEqual(total["data-pl"], ledger_total)

        # The season's headline comes first, before the week's card: the money and
        # QUENTARO's record with its interval and what the verdict says of it.
        self.assertLess(dom.index('id="headline"'), dom.index('id="card"'))
        headline = page_elements.where("div", id="headline")[0]
        self.assertEqual(headline["data-pl"], ledger_total)
        self.assertEqual(headline["data-risked"], total["data-risked"])
        said = re.search(r'<p id="headline-picks">(.*?)</p>', dom).group(1)
        self.assertEqual(said, "QUENTARO's picks: %d-%d-%d, 50.0 %% (95 %%: 15.0 to 85.0 %%): "
                         "4 picks cannot tell." % tuple(int(n) for n in records["picks"]))
        self.assertIn("in conference order", dom[dom.index('id="bet-teams-order"'):][:200])
        self.assertEqual(sunday_lines(page, 1280), [1] * len(weeks))

        # The console check does catch a page that logs.
        control = os.path.join(self.folder, "control.html")
        with open(control, "w") as f:
            f.write("<!DOCTYPE html><title>c</title><script>console.error('control')</script>")
        _, console = browser.run("file://" + control, "--dump-dom")
        self.assertTrue(any("control" in l for l in console), console)

    def test_report_files_never_replace_the_seasons_own_or_a_device(self):
        ledger = raw(self.folder, "SEASON.DB")
        data = raw(self.folder)
        other = harness.play_folder()
        for args, own in ((["--html", "SEASON.DB"], "SEASON.DB"),
                          (["--csv", "./FOOTBALL.DAT"], "FOOTBALL.DAT"),
                          (["--csv", os.path.join(other, "FOOTBALL.DAT")], "FOOTBALL.DAT")):
            out = run("report", *args, cwd=self.folder)
            self.assertEqual(out.returncode, 1, args)
            self.assertIn("is a season folder's %s; it is left as it is" % own, out.stderr)
        self.assertEqual(raw(self.folder, "SEASON.DB"), ledger)
        self.assertEqual(raw(self.folder), data)
        self.assertEqual(raw(other), data)

        # A pipe is written into and stays a pipe.
        expected = subprocess.run([tool("report"), "--dir", self.folder, "--csv", "-"],
                                  capture_output=True).stdout
        fifo = os.path.join(self.folder, "games.pipe")
        os.mkfifo(fifo)
        reader = subprocess.Popen(["cat", fifo], stdout=subprocess.PIPE)
        out = run("report", "--dir", self.folder, "--csv", fifo)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(reader.communicate(timeout=10)[0], expected)
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))

        # A link keeps pointing at the page it names.
        page = os.path.join(self.folder, "page.html")
        with open(page, "w") as f:
            f.write("old")
        link = os.path.join(self.folder, "report.html")
        os.symlink("page.html", link)
        self.assertEqual(run("report", "--dir", self.folder, "--html", link).returncode, 0)
        self.assertEqual(os.readlink(link), "page.html")
        self.assertIn("<!DOCTYPE html>", open(page).read())

        # Standard output that takes nothing is named, not passed over.
        with open("/dev/full", "w") as full:
            for args in ([], ["--csv", "-"]):
                out = subprocess.run([tool("report"), "--dir", self.folder] + args,
                                     stdout=full, stderr=subprocess.PIPE, text=True)
                self.assertEqual(out.returncode, 1, args)
                self.assertIn("cannot write to standard output: No space left on device",
                              out.stderr)

    def test_empty_missing_and_foreign_ledgers(self):
        empty = harness.play_folder()
        books.empty_ledger(os.path.join(empty, "SEASON.DB"))
        for args in ([], ["--html", os.path.join(empty, "r.html")], ["--csv", "-"]):
            out = run("report", "--dir", empty, *args)
            self.assertEqual(out.returncode, 0, out.stderr)
            # The CSV on standard output stays free of the words.
            said = out.stderr if args == ["--csv", "-"] else out.stdout
            self.assertIn("nothing to report", said)
            if args == ["--csv", "-"]:
                self.assertEqual(out.stdout, "")
        self.assertFalse(os.path.exists(os.path.join(empty, "r.html")))

        nowhere = harness.play_folder()
        out = run("report", "--dir", nowhere)
        self.assertEqual(out.returncode, 1)
        self.assertIn("looked for %s/SEASON.DB" % nowhere, out.stderr)
        self.assertFalse(os.path.exists(os.path.join(nowhere, "SEASON.DB")))

        foreign = os.path.join(nowhere, "SEASON.DB")
        books.run_sql(foreign, "CREATE TABLE games (week INTEGER); INSERT INTO games VALUES (1);")
        before = raw(nowhere, "SEASON.DB")
        out = run("report", "--dir", nowhere)
        self.assertEqual(out.returncode, 1)
        self.assertIn("is not a QUENTARO ledger", out.stderr)
        self.assertEqual(raw(nowhere, "SEASON.DB"), before)

        books.run_sql(self.db, "PRAGMA user_version = 7;")
        out = run("report", "--dir", self.folder)
        self.assertEqual(out.returncode, 1)
        self.assertIn("version 7, newer", out.stderr)

        self.assertEqual(run("report", "--bogus").returncode, 2)


if __name__ == "__main__":
    harness.main()

"""quentaro-report's verdict, ratings and cards on a real season folder:
week 5 is run through the screens with a $25 bet and saved, two of its games
reviewed at week 6's start; then the per-game CSV with the opinions'
columns, the verdict as CSV, the week's card, the text report and the HTML
page in headless chromium (a screenshot with the charts drawn, the DOM
checked). The ratings on a fresh season folder with no ledger, against the
published check figures; a missing and a damaged 1992STAT.DAT; a CSV cell
holding a formula; and the command line's table of cases."""

import csv
import io
import os
import pty
import subprocess
import unittest

import books_fixture as books
import browser
import harness
from test_books_program import review_two_games, save_week_five

CHECK_FIGURES = {17: "1664.85", 1: "1615.68", 5: "1587.54", 19: "1376.58", 14: "1384.80",
                 20: "1413.14"}
ELO_COLUMNS = ["elo_visitor", "elo_home", "elo_margin", "elo_home_win", "elo_pick",
               "elo_result", "py_home_cover", "sa_home_cover", "elo_home_cover", "sunday",
               "risked"]


TRY = "\nTry 'quentaro-report --help'.\n"


def report(*args, cwd=None):
    return subprocess.run([os.environ["QUENTARO_REPORT"]] + list(args), capture_output=True,
                          text=True, cwd=cwd)


def rows(text):
    return list(csv.reader(io.StringIO(text, newline="")))


class CommandLine(unittest.TestCase):
    def test_options_and_refusals(self):
        folder = harness.play_folder()
        books.write_ledger(os.path.join(folder, "SEASON.DB"))
        cases = [  # arguments, exit status, what standard output / error start with
            (["-h"], 0, "usage: quentaro-report [options]\n", ""),
            (["--help"], 0, "usage: quentaro-report [options]\n", ""),
            (["-V"], 0, "quentaro-report 1.0.0\n", ""),
            (["--version"], 0, "quentaro-report 1.0.0\n", ""),
            (["--bogus"], 2, "", "quentaro-report: unknown option --bogus" + TRY),
            (["-x"], 2, "", "quentaro-report: unknown option -x" + TRY),
            (["--csv"], 2, "", "quentaro-report: --csv needs a value" + TRY),
            (["--summary=yes"], 2, "", "quentaro-report: option --summary takes no value" + TRY),
            (["--csv", "-", "--html", "-"], 2, "",
             "quentaro-report: --csv and --html cannot both write to standard output" + TRY),
            (["--csv", "g.csv", "-"], 2, "", "quentaro-report: a lone - is the text on standard"),
            (["-", "-"], 2, "", "quentaro-report: unexpected argument -" + TRY),
            (["--week", "0"], 2, "", 'quentaro-report: --week needs a week from 1 to 22, not "0"'),
            (["--week", "23"], 2, "", 'quentaro-report: --week needs a week from 1 to 22'),
            (["--week", "2x"], 2, "", 'quentaro-report: --week needs a week from 1 to 22'),
            (["--week", "2", "--html", "r.html"], 2, "",
             "quentaro-report: --week gives its card as text or CSV, not HTML" + TRY),
            # - is standard output for every form.
            (["--dir", folder, "--week", "2", "--csv", "-"], 0,
             "week,game,visitor_name,home_name,spread,opinion,margin,pick,pick_cover,"
             "pick_cover_fit,pick_ev\n"
             "2,1,Phoenix,NY Gnts,-3,points_per_yard,4.00,home,0.5288,0.5002,0.05\n", ""),
            (["--dir", folder, "--html", "-"], 0, "<!DOCTYPE html>\n", ""),
            (["--dir", folder, "--summary", "-"], 0, "THE VERDICT: EACH OPINION", ""),
            (["--dir", folder, "--ratings", "-"], 0, "THE ELO RATINGS AFTER WEEK 2", ""),
            (["--dir", folder, "-"], 0, "QUENTARO 1993 - the season's books", ""),
            (["--summary", "--ratings"], 2, "", "quentaro-report: --summary, --ratings and"),
            (["--ratings", "--html", "r.html"], 2, "", "quentaro-report: --summary and --ratings"),
            (["--dir", folder, "--week", "3"], 1, "",
             "quentaro-report: the ledger holds no game of week 3 (its weeks: 1 to 2)\n"),
            (["--dir", folder, "--week", "2"], 0, "THE CARD OF WEEK 2 (1993-09-12), at 0 %", ""),
        ]
        for args, status, out, err in cases:
            done = report(*args, cwd=folder)
            self.assertEqual(done.returncode, status, (args, done.stderr))
            self.assertTrue(done.stdout.startswith(out), (args, done.stdout))
            self.assertTrue(done.stderr.startswith(err), (args, done.stderr))
        # The page on standard output is the page written to a file.
        page = os.path.join(folder, "r.html")
        self.assertEqual(report("--dir", folder, "--html", page).returncode, 0)
        with open(page, encoding="utf-8") as f:
            self.assertEqual(report("--dir", folder, "--html", "-").stdout, f.read())


def in_terminal(*args):
    """quentaro-report's standard output as a terminal gets it (a pty)."""
    master, slave = pty.openpty()
    done = subprocess.Popen([os.environ["QUENTARO_REPORT"]] + list(args), stdout=slave,
                            stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(slave)
    out = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the other end closed
            break
        if not chunk:
            break
        out += chunk
    os.close(master)
    return done.wait(timeout=30), out


class Terminal(unittest.TestCase):
    def test_a_csv_for_a_terminal_shows_the_ledgers_escapes_harmless(self):
        folder = harness.play_folder()
        db = os.path.join(folder, "SEASON.DB")
        books.write_ledger(db)
        books.run_sql(db, "UPDATE weeks SET sunday = char(27) || '[2J' WHERE week = 2;")
        # The CSV alone, and beside the page written to a file.
        for extra in ([], ["--html", os.path.join(folder, "r.html")]):
            status, out = in_terminal("--dir", folder, "--csv", "-", *extra)
            self.assertEqual(status, 0, extra)
            self.assertNotIn(b"\x1b", out, extra)
            self.assertIn(b"\\x1B[2J", out, extra)


class Ratings(unittest.TestCase):
    def test_ratings_on_a_fresh_season_folder(self):
        folder = harness.play_folder()
        done = report("--dir", folder, "--ratings", "--csv", "-")
        self.assertEqual(done.returncode, 0, done.stderr)
        table = rows(done.stdout)
        self.assertEqual(table[0], ["team", "name", "rating", "start_rating"])
        self.assertEqual(len(table), 29)
        by_team = {int(r[0]): r for r in table[1:]}
        for team, rating in CHECK_FIGURES.items():
            self.assertEqual(by_team[team][2:], [rating, rating], team)
        self.assertEqual([float(r[2]) for r in table[1:]],
                         sorted((float(r[2]) for r in table[1:]), reverse=True))
        self.assertFalse(os.path.exists(os.path.join(folder, "SEASON.DB")))
        text = report("--dir", folder, "--ratings")
        self.assertIn("   1  Dallas           1664.85    +0.00\n", text.stdout)

    def test_a_missing_or_damaged_previous_season(self):
        folder = harness.play_folder()
        books.write_ledger(os.path.join(folder, "SEASON.DB"))
        previous = os.path.join(folder, "1992STAT.DAT")
        for damage in ("missing", "damaged"):
            if damage == "missing":
                os.remove(previous)
            else:
                with open(previous, "wb") as f:
                    f.write(b"\0" * 100)
            ratings = report("--dir", folder, "--ratings")
            self.assertEqual(ratings.returncode, 0, damage)
            self.assertIn("need the previous season's games from %s" % previous, ratings.stderr)
            text = report("--dir", folder)
            self.assertEqual(text.returncode, 0, damage)
            self.assertIn("BEST WEEK:  week 1 (1993-09-05) +$45.00", text.stdout)
            self.assertIn("need the previous season's games from %s" % previous, text.stdout)
            games = rows(report("--dir", folder, "--csv", "-").stdout)
            self.assertEqual(games[1][games[0].index("elo_home")], "", damage)
            self.assertNotEqual(games[1][games[0].index("py_home_cover")], "", damage)


class Season(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = harness.play_folder()
        cls.games, _ = save_week_five(cls.folder)
        review_two_games(cls.folder)
        cls.db = os.path.join(cls.folder, "SEASON.DB")

    def test_csv_summary_card_and_text(self):
        games = rows(report("--dir", self.folder, "--csv", "-").stdout)
        header = games[0]
        start = header.index(ELO_COLUMNS[0])
        self.assertEqual(header[start:start + len(ELO_COLUMNS)], ELO_COLUMNS)
        self.assertEqual(len(games) - 1, self.games)
        col = {name: i for i, name in enumerate(header)}
        reviewed = [g for g in games[1:] if g[col["ats"]]]
        self.assertEqual(len(reviewed), 2)
        for g in games[1:]:
            self.assertEqual(g[col["sunday"]], "1993-10-03")
            self.assertRegex(g[col["elo_home"]], r"^1\d{3}\.\d\d$")
            self.assertRegex(g[col["elo_home_win"]], r"^0\.\d{4}$")
            self.assertEqual(g[col["elo_result"]] != "", g in reviewed)
            margin, spread = float(g[col["elo_margin"]]), float(g[col["spread"]])
            side = "home" if margin + spread > 0 else "visitor" if margin + spread < 0 else ""
            self.assertEqual(g[col["elo_pick"]], side)
            # A bet risks its amount and the week's vigorish beside it.
            risked = (round(float(g[col["bet_amount"]]) * (1 + float(g[col["vigorish"]])), 2)
                      if g[col["bet_side"]] else None)
            self.assertEqual(float(g[col["risked"]]) if g[col["risked"]] else None, risked)

        verdict = rows(report("--dir", self.folder, "--summary", "--csv", "-").stdout)
        self.assertEqual(verdict[0], ["opinion", "games", "won", "lost", "tied", "percent",
                                      "low95", "high95", "mae", "line_mae", "mae_diff",
                                      "mae_diff_low95", "mae_diff_high95", "brier", "weight",
                                      "weight_low95", "weight_high95", "brier_cover",
                                      "log_loss_cover", "brier_fit", "log_loss_fit"])
        named = {r[0]: r for r in verdict[1:]}
        self.assertEqual(list(named), ["points_per_yard", "sum_of_averages", "quentaro", "elo",
                                       "home", "favourite", "underdog", "line"])
        self.assertEqual(named["home"][1], "2")
        self.assertEqual(named["line"][8], named["line"][9])  # the line beside itself
        self.assertNotEqual(named["elo"][13], "")

        card = report("--dir", self.folder, "--week", "5")
        self.assertEqual(card.returncode, 0, card.stderr)
        self.assertIn("THE CARD OF WEEK 5 (1993-10-03), at 0 % vigorish", card.stdout)
        self.assertIn("    Your bet: $25.00 on San Francisco\n", card.stdout)
        self.assertIn("    Final: ", card.stdout)
        self.assertEqual(card.stdout.count("    Elo "), self.games)

        text = report("--dir", self.folder)
        self.assertEqual(text.returncode, 0, text.stderr)
        self.assertIn("THE VERDICT: EACH OPINION AGAINST THE SPREAD", text.stdout)
        self.assertIn("2 picks cannot tell.", text.stdout.replace("\n", " "))

    def test_a_formula_in_the_ledger_stays_text(self):
        folder = harness.play_folder()
        db = os.path.join(folder, "SEASON.DB")
        books.write_ledger(db)
        books.run_sql(db, "UPDATE games SET saved_at = '=cmd|'' /C calc''!A0' WHERE game = 1;")
        games = rows(report("--dir", folder, "--csv", "-").stdout)
        col = games[0].index("saved_at")
        self.assertEqual([g[col] for g in games[1:] if g[1] == "1"], ["'=cmd|' /C calc'!A0"] * 2)
        self.assertIn("-55", [g[games[0].index("bet_pl")] for g in games[1:]])

    def test_a_number_that_is_text_reads_as_missing(self):
        """A formula where the spread belongs is missing, not 0: an empty
        cell in the CSV, "-" on the card, and one line on standard error
        that counts such values, whatever the form."""
        folder = harness.play_folder()
        db = os.path.join(folder, "SEASON.DB")
        books.write_ledger(db)
        books.run_sql(db, "UPDATE games SET spread = '=1+1' WHERE week = 1 AND game = 1;"
                          "UPDATE games SET py_home = 'x' WHERE week = 2 AND game = 1;")
        said = ("quentaro-report: 2 value(s) in number columns of %s/SEASON.DB are not numbers: "
                "they read as missing\n" % folder)
        done = report("--dir", folder, "--csv", "-")
        self.assertEqual(done.stderr, said)
        games = rows(done.stdout)
        spread, py_home = games[0].index("spread"), games[0].index("py_home")
        self.assertEqual([(g[0], g[1], g[spread], g[py_home]) for g in games[1:3]],
                         [("1", "1", "", "27"), ("1", "2", "2.5", "20")])
        self.assertEqual(games[4][py_home], "")
        card = report("--dir", folder, "--week", "1")
        self.assertEqual(card.stderr, said)
        self.assertIn(" 1. Chicago at San Francisco, -\n", card.stdout)
        self.assertEqual(report("--dir", folder).stderr, said)

    def test_html_page_in_chromium(self):
        page = os.path.join(self.folder, "report.html")
        self.assertEqual(report("--dir", self.folder, "--html", page).returncode, 0)
        html = open(page, encoding="utf-8").read()
        for banned in ("<script", "http:", "https:", " src="):
            self.assertNotIn(banned, html)
        self.assertIn("default-src 'none'", html)
        url = "file://" + page
        shot = os.path.join(self.folder, "report.png")
        _, console = browser.run(url, "--window-size=1000,5200", "--screenshot=" + shot,
                                 "--hide-scrollbars")
        self.assertEqual(console, [])
        width, height, values = browser.png_facts(shot)
        self.assertEqual((width, height), (1000, 5200))
        self.assertGreater(values, 40, "the screenshot shows no charts")
        dom, console = browser.run(url, "--dump-dom")
        self.assertEqual(console, [])
        page_elements = browser.Elements(dom)
        self.assertEqual(page_elements.where("h2", id="card")[0]["data-week"], "5")
        self.assertEqual(len(page_elements.where("tr", data_opinion="Elo")), self.games)
        self.assertEqual(len(page_elements.where("g", data_rating=True)), 28)
        self.assertEqual(len(page_elements.where("a", href="#elo-team-17")), 1)
        self.assertEqual(len(page_elements.where("tr", data_opinion=True, data_games=True)), 8)
        self.assertEqual(page_elements.where("circle", data_start=True)[0]["data-start"], "0.00")


if __name__ == "__main__":
    harness.main()

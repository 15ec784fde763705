"""The line-anchored chances end to end: weeks 1 and 2 of 1993 are run
through the screens (the stored answers, every home team giving 3, week 1
at 10 % vigorish and week 2 at 0 %) and every game is reviewed on its
Monday; then quentaro-report's CSV files against an independent reading of
the model (line_chances.py), week 1's card at 50 %, the verdict's
sentences and the reliability table, and the page with its reliability
chart in headless chromium."""

import csv
import io
import os
import random
import subprocess
import unittest

import books_fixture as books
import browser
import harness
import line_chances
import season_steps
import startup
from slate_fixture import replay_rest, store_slate, week_games
from test_season_replay import WEEK1

N = season_steps.TEAM_NAMES

NEW_COLUMNS = ["py_weight", "sa_weight", "elo_weight", "py_home_cover_fit", "sa_home_cover_fit",
               "elo_home_cover_fit", "py_ev", "sa_ev", "elo_ev"]
SUMMARY_COLUMNS = ["weight", "weight_low95", "weight_high95", "brier_cover", "log_loss_cover",
                   "brier_fit", "log_loss_fit"]

# The final scores (visitor, home) of each week's games in the schedule's
# order: week 1's as the season replay types them, made up for week 2.
WEEK1_SCORES = {(v, h): (vs, hs) for _, v, h, _, _, _, _, (hs, vs) in WEEK1}
WEEK2_SCORES = [(21, 24), (10, 31), (17, 20), (13, 27), (24, 17), (7, 10), (23, 26), (20, 17),
                (28, 14), (14, 17), (9, 27), (30, 6), (19, 16), (35, 10)]


def scores_of(week):
    games = week_games(week)
    if week == 1:
        return [WEEK1_SCORES[g] for g in games]
    return WEEK2_SCORES[:len(games)]


SUNDAYS = {1: ("09-06-1993", "09/05/93"), 2: ("09-13-1993", "09/12/93")}


def report(folder, *args):
    done = subprocess.run([os.environ["QUENTARO_REPORT"], "--dir", folder] + list(args),
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return done.stdout


def rows(text):
    table = list(csv.reader(io.StringIO(text, newline="")))
    return table[0], [dict(zip(table[0], r)) for r in table[1:]]


def start(t, week, vigorish):
    startup.to_main_menu(t, week=week, date=SUNDAYS[week][1], which="Last", monday=True,
                         vigorish=vigorish, previous_year=True)


def run_week(folder, week, vigorish):
    """Run This Weeks Games with the stored answers, saved on the plays
    summary."""
    games = week_games(week)
    store_slate(folder, week, games)
    with harness.Term(args=["--date", SUNDAYS[week][0], "/S"], cwd=folder) as t:
        start(t, week, vigorish)
        t.key("F3")
        t.wait_text(7, 23, "      Run This Weeks Games      ")
        t.key("Enter")
        replay_rest(t, 1, len(games))
        t.wait_text(2, 25, "That's The Last Game ... ")
        t.type("c")
        assert t.wait_exit(timeout=20) == 0
    return len(games)


def review_week(folder, week, vigorish):
    """The Week In Review of every game on the week's Monday."""
    scores = scores_of(week)
    with harness.Term(args=["--date", SUNDAYS[week][0], "/S"], cwd=folder) as t:
        start(t, week, vigorish)
        t.key("F4")
        season_steps.section_intro(t, "       The Week In Review       ")
        for k, (visitor, home) in enumerate(scores, start=1):
            t.wait_text(2, 64, "Game #%s" % (" %d " % k))
            t.wait_text(7, 31, "0 ")
            t.type(str(home))
            t.key("Enter")
            t.type(str(visitor))
            t.key("Enter")
            t.wait_text(14, 25, "Scores Correct ?")
            t.type("y")
            t.wait_gone(14, 25, "Scores Correct ?")
            if k < len(scores):
                t.wait_text(23, 26, "Please enter your choice  N ")
                t.type("n")
        t.wait_text(23, 16, "Please enter your choice  P ")
        t.wait_text(15, 59, "Games Reviewed: %d " % len(scores))
        t.key("F10")
        assert t.wait_exit() == 0


class TwoWeeks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = harness.play_folder()
        cls.games = {}
        for week, vigorish in ((1, 10), (2, 0)):
            cls.games[week] = run_week(cls.folder, week, vigorish)
            review_week(cls.folder, week, vigorish)

    def test_the_csv_agrees_with_an_independent_reading(self):
        header, games = rows(report(self.folder, "--csv", "-"))
        self.assertEqual(header[-len(NEW_COLUMNS):], NEW_COLUMNS)
        self.assertEqual(len(games), sum(self.games.values()))
        week1 = [g for g in games if g["week"] == "1"]
        for g in week1:
            for short in ("py", "sa", "elo"):
                self.assertEqual(g[short + "_weight"], "0.0000")
                self.assertEqual(g[short + "_home_cover_fit"], "0.5000")
                self.assertIn(g[short + "_ev"], ("-5.00", ""))
        self.assertTrue(any(g["py_ev"] == "-5.00" for g in week1))
        week2 = [g for g in games if g["week"] == "2"]
        for short in ("py", "sa", "elo"):
            weights = {g[short + "_weight"] for g in week2}
            self.assertEqual(len(weights), 1, short)  # one weight for the week, from week 1
            self.assertNotEqual(weights, {"0.0000"}, short)
        wrong, season = line_chances.differences(self.folder)
        self.assertEqual(wrong, [])
        summary_header, summary = rows(report(self.folder, "--summary", "--csv", "-"))
        self.assertEqual(summary_header[-len(SUMMARY_COLUMNS):], SUMMARY_COLUMNS)
        for r in summary:
            with_margin = r["opinion"] in ("points_per_yard", "sum_of_averages", "elo")
            self.assertEqual(r["brier_fit"] != "", with_margin, r["opinion"])
        for name, figures in season.items():
            # Week 1 at a coin's 50 %, week 2 from week 1's fourteen games alone: near it.
            self.assertLess(abs(figures["brier_fit"] - 0.25), 0.01, name)
            self.assertLess(abs(figures["log_loss_fit"] - 0.6931), 0.02, name)

    def test_the_cards_and_the_verdicts_words(self):
        week1 = report(self.folder, "--week", "1")
        self.assertIn("THE CARD OF WEEK 1 (1993-09-05), at 10 % vigorish", week1)
        for name in ("Points/Yard", "Sum/Averages", "Elo"):
            self.assertIn(name + ": no game yet weighs this opinion against the line; each of "
                          "its chances is 50 %.", week1.replace("\n", " "))
        self.assertEqual(week1.count("No opinion's pick has a positive expected value."),
                         self.games[1])
        self.assertNotIn("$5.00 ", week1.replace("-$5.00", ""))  # every EV at 10 %: -$5.00
        week2 = report(self.folder, "--week", "2")
        self.assertNotIn("no game yet weighs", week2)
        self.assertEqual(week2.count("    QUENTARO's pick: "), self.games[2])
        text = report(self.folder).replace("\n", " ")
        for name in ("Points/Yard", "Sum/Averages", "Elo"):
            self.assertRegex(text, name + r": taken at its word, its chances scored (worse|better) "
                             r"than a coin's \(Brier 0\.\d{3} against 0\.250\)")
        self.assertRegex(text, r"the season so far gives it a weight of [+-]0\.\d\d \(95 %: "
                         r"[+-]0\.\d\d to [+-]0\.\d\d\) against the line: no evidence that it "
                         r"knows more than the line\.")
        self.assertIn("RELIABILITY: THE CHANCE SAID AGAINST THE SHARE THAT COVERED", text)

    def test_the_page_in_chromium(self):
        page = os.path.join(self.folder, "report.html")
        report(self.folder, "--html", page)
        html = open(page, encoding="utf-8").read()
        self.assertNotIn("<script", html)
        self.assertIn("default-src 'none'", html)
        dom, console = browser.run("file://" + page, "--dump-dom")
        self.assertEqual(console, [])
        page_elements = browser.Elements(dom)
        self.assertEqual(page_elements.where("h2", id="card")[0]["data-week"], "2")
        fits = page_elements.where("tr", data_opinion="Points/Yard", data_fit=True)
        self.assertEqual(len(fits), self.games[2])
        self.assertEqual(len(page_elements.where("tr", **{"class": "card-pick"})), self.games[2])
        chances = page_elements.where("table", id="verdict-chances")
        self.assertEqual(len(chances), 1)
        self.assertEqual(len(page_elements.where("svg", id="chart-reliability")), 1)
        panels = page_elements.where("g", **{"class": "reliability"})
        self.assertEqual([p["data-opinion"] for p in panels],
                         ["points_per_yard", "sum_of_averages", "elo"])
        bins = page_elements.where("tr", data_kind="fit", data_bin=True)
        self.assertEqual(len(bins), 12)  # four bins of three opinions
        scored = sum(int(b["data-count"]) for b in bins if b["data-opinion"] == "elo")
        pushes = sum(1 for w in (1, 2) for v, h in scores_of(w) if h == v + 3)
        self.assertEqual(scored, sum(self.games.values()) - pushes)


def whole_season(db):
    """A whole season's ledger: the 224 games of the 1993 schedule and a
    Super Bowl (week 22, on neutral ground), with spreads, the methods'
    scores and final scores drawn from a seeded generator; every week
    reviewed but the last regular one, week 18 (at 10 % vigorish)."""
    rng = random.Random(1993)
    sql = [books.manual_schema()]
    weeks = {w: g for w, g in ((w, week_games(w)) for w in range(1, 19))}
    weeks[22] = [(24, 17)]
    for week, games in weeks.items():
        vig = 0.1 if week in (1, 18) else 0
        sql.append("INSERT INTO weeks (week, sunday, vigorish, previous_season) VALUES "
                   "(%d, '1993-09-05', %s, 1);" % (week, vig))
        for k, (visitor, home) in enumerate(games, start=1):
            spread = rng.choice([-10.5, -7, -6, -3.5, -3, -2.5, -1, 0, 1, 2.5, 3, 4, 7])
            pyv, pyh, sav, sah = (rng.randint(10, 34) for _ in range(4))
            vs, hs = (None, None) if week == 18 else (rng.randint(0, 38), rng.randint(0, 41))
            ats = None if hs is None else books.settle(hs, vs, spread, None)[0]
            values = [week, k, visitor, home, N[visitor], N[home], float(spread), 3, 20, pyv, pyh,
                      sav, sah, 41, None, None, None, vig, vs, hs, ats, None, None, None,
                      "1993-09-10T20:00:00Z", None if hs is None else "1993-09-14T10:00:00Z"]
            sql.append("INSERT INTO games VALUES (%s);" % ", ".join(books.quote(v)
                                                                     for v in values))
    books.run_sql(db, "\n".join(sql) + "\n")
    return sum(len(g) for g in weeks.values())


class WholeSeason(unittest.TestCase):
    def test_a_whole_seasons_ledger_agrees_with_the_independent_reading(self):
        folder = harness.play_folder()
        games = whole_season(os.path.join(folder, "SEASON.DB"))
        wrong, season = line_chances.differences(folder)
        self.assertEqual(wrong, [])
        _, rows_ = rows(report(folder, "--csv", "-"))
        self.assertEqual(len(rows_), games)
        weights = {r["py_weight"] for r in rows_ if r["week"] == "18"}
        self.assertEqual(len(weights), 1)  # week 18 weighs weeks 1 to 17 alike
        self.assertEqual(set(season), {"points_per_yard", "sum_of_averages", "elo"})


if __name__ == "__main__":
    harness.main()

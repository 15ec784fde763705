"""The real binary in a terminal keeps its ledger: week 5 is run with a $25
bet on the first game and saved, week 6's start reviews two of its games,
then Debian's sqlite3 reads SEASON.DB and its rows agree with quentaro-dump
and with what the screens showed. --no-ledger makes no SEASON.DB (and the
next start writes the rows it lacks); a SEASON.DB that another program
keeps locked leaves the program working and says so once on standard error."""

import os
import re
import subprocess
import unittest

import books_fixture as books
import harness
import season_steps
from slate_fixture import replay_rest, store_slate, week_games
import startup


def numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


def slate_dump(folder):
    """quentaro-dump's slate lines by game number."""
    out = {}
    for line in harness.dump(os.path.join(folder, "FOOTBALL.DAT")).splitlines():
        m = re.match(r"slate (\d+):", line)
        if m:
            out[int(m.group(1))] = line
    return out


def dump_field(line, name):
    rest = line.split(" " + name + " ", 1)[1]
    if rest.startswith('"'):
        return rest[1:].split('"', 1)[0]
    return float(rest.split()[0])


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def save_week_five(folder, args=(), stderr=None):
    """Run This Weeks Games of week 5: $25 on San Francisco -7 in game 1, the
    stored answers for the rest, saved on the plays summary. Gives what the
    first game's analysis screen showed."""
    games = week_games(5)
    store_slate(folder, 5, games)
    with harness.Term(args=["--date", "10-04-1993"] + list(args) + ["/S"], cwd=folder,
                      stderr=stderr) as t:
        startup.to_main_menu(t, week=5, date="10/03/93", which="Last")
        t.key("F3")
        t.wait_text(7, 23, "      Run This Weeks Games      ")
        t.key("Enter")
        season_steps.answer_spread(t, "San Francisco", "-7")
        season_steps.answer_advantage(t, "", 3)
        t.wait_text(25, 3, " B  Bet ")
        # N: the games played of both teams (#WP), and 30 with the 1992 season.
        previous = any("Previous Season Statistics Included" in r for r in t.rows())
        shown = {"under_over": numbers(t.text(10, 54, 27))[-1],
                 "py": numbers(t.text(12, 17, 40))[:2], "sa": numbers(t.text(14, 17, 40))[:2],
                 "n": numbers(t.text(7, 70, 5))[0] + numbers(t.text(8, 70, 5))[0]
                      + (30 if previous else 0), "previous": previous}
        t.type("b")
        t.wait_text(17, 7, " Bet On:   1) SAN FRANCISCO")
        t.type("1")
        t.wait_text(19, 8, "Amount Bet:  $ 0")
        t.type("25")
        t.key("Enter")
        t.wait_text(17, 1, " Bet:  $ 25 ")
        t.type("n")
        replay_rest(t, 2, len(games))
        t.wait_text(2, 25, "That's The Last Game ... ")
        t.type("c")
        assert t.wait_exit(timeout=20) == 0
    return len(games), shown


def review_two_games(folder):
    """Week 6's start: games 1 (28-14) and 2 (20-10) of week 5 reviewed, F10
    at the next game's menu. Gives the panel's bets and P/L as shown."""
    with harness.Term(args=["--date", "10-11-1993", "/S"], cwd=folder) as t:
        startup.to_main_menu(t, week=6, date="10/10/93", which="Last")
        t.key("F4")
        t.wait_text(7, 23, "       The Week In Review       ")
        t.key("Enter")
        for k, (home, visitor) in ((1, (28, 14)), (2, (20, 10))):
            t.wait_text(2, 64, "Game # %d " % k)
            t.wait_text(7, 31, "0 ")
            t.type(str(home))
            t.key("Enter")
            t.type(str(visitor))
            t.key("Enter")
            t.wait_text(14, 25, "Scores Correct ?  (Yes/No/Skip)")
            t.type("y")
            t.wait_text(15, 59, "Games Reviewed: %d " % k)
            t.wait_text(23, 26, "Please enter your choice  N ")
            if k == 1:
                t.type("n")
        bets = numbers(t.text(17, 6, 36))
        t.wait_text(19, 6, "P/L Last Week:")
        pl = t.text(19, 6, 30)
        t.key("F10")
        assert t.wait_exit() == 0
    return bets, pl


class ProgramLedger(unittest.TestCase):
    def test_saved_and_reviewed_rows_agree_with_the_file_and_the_screens(self):
        folder = harness.play_folder()
        err = os.path.join(folder, "stderr.txt")
        n, shown = save_week_five(folder, stderr=err)
        self.assertEqual(read(err), "")
        db = os.path.join(folder, "SEASON.DB")
        self.assertTrue(os.path.isfile(db))
        self.assertFalse(os.path.exists(db + "-journal"))

        rows = books.query(db, "SELECT game, visitor, home, spread, hfa, pick, "
                               "ifnull(bet_side, 'none'), ifnull(bet_amount, 0), vigorish, "
                               "n_games, py_visitor, py_home, sa_visitor, sa_home, under_over "
                               "FROM games WHERE week = 5 ORDER BY game")
        self.assertEqual(len(rows), n)
        slate = slate_dump(folder)
        for r in rows:
            k = int(r[0])
            line = slate[k]
            code = int(dump_field(line, "pick_bet_code"))
            spread = dump_field(line, "pick_spread")
            home_spread = -spread if code >= 7 else spread
            self.assertEqual((int(r[1]), int(r[2])), (int(dump_field(line, "visitor_team")),
                                                      int(dump_field(line, "home_team"))), k)
            self.assertEqual(float(r[3]), home_spread, k)
            self.assertEqual(int(r[4]), int(dump_field(line, "home_field_advantage")), k)
            pick = {0: "NULL", 1: "home", 2: "visitor"}[(code - 1) // 3]
            bet = {0: "none", 1: "home", 2: "visitor"}[(code - 1) % 3]
            self.assertEqual((r[5], r[6]), (pick, bet), k)
            self.assertEqual(float(r[7]), dump_field(line, "bet_amount") if bet != "none" else 0)
            self.assertEqual(float(r[8]), 0.0)
        first = rows[0]
        self.assertEqual(first[6:8], ["home", "25.0"])
        self.assertEqual([int(v) for v in first[9:15]],
                         [shown["n"]] + shown["py"] + shown["sa"] + [shown["under_over"]])
        self.assertEqual(books.query(db, "SELECT week, sunday, vigorish, previous_season, "
                                         "ifnull(pl_week, 'NULL') FROM weeks"),
                         [["5", "1993-10-03", "0.0", "1" if shown["previous"] else "0",
                           "NULL"]])

        bets, pl = review_two_games(folder)
        reviewed = books.query(db, "SELECT game, home_score, visitor_score, ats, "
                                   "ifnull(pick_result, 'NULL'), ifnull(bet_result, 'NULL'), "
                                   "ifnull(bet_pl, 'NULL'), reviewed_at IS NOT NULL "
                                   "FROM games WHERE week = 5 ORDER BY game")
        slate = slate_dump(folder)
        self.assertEqual(reviewed[0][1:4], ["28", "14", "home"])  # 28 - 7 against 14
        self.assertEqual(reviewed[0][5:8], ["W", "25.0", "1"])
        self.assertEqual(dump_field(slate[1], "review_mark").strip(), "W")
        self.assertEqual(reviewed[1][1:4], ["20", "10", "home"])  # 20 - 3 against 10
        self.assertEqual(reviewed[1][7], "1")
        for r in reviewed[2:]:
            self.assertEqual(r[1:], ["NULL"] * 6 + ["0"], r)
            self.assertEqual(dump_field(slate[int(r[0])], "review_mark").strip(), "N")
        # The week's figures as the panel showed them.
        week = books.query(db, "SELECT pl_week, bets_won, bets_decided FROM weeks")[0]
        self.assertEqual(bets[:2], [int(week[1]), int(week[2])])
        self.assertIn("+$%.2f" % float(week[0]), pl)
        self.assertEqual(float(week[0]), dump_field(harness.dump(
            os.path.join(folder, "FOOTBALL.DAT")).split("week:")[1], "pl_week"))

    def test_no_ledger_makes_none_and_the_next_start_writes_what_it_lacks(self):
        folder = harness.play_folder()
        n, _ = save_week_five(folder, args=["--no-ledger"])
        db = os.path.join(folder, "SEASON.DB")
        self.assertFalse(os.path.exists(db))
        # As after a crash between the two saves: the next start heals it.
        with harness.Term(args=["--date", "10-11-1993", "/S"], cwd=folder) as t:
            startup.to_main_menu(t, week=6, date="10/10/93", which="Last")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(books.query(db, "SELECT count(*), count(n_games), "
                                         "sum(bet_amount) FROM games WHERE week = 5"),
                         [[str(n), "0", "25.0"]])

    def test_a_locked_ledger_leaves_the_program_working_and_says_so_once(self):
        folder = harness.play_folder()
        db = os.path.join(folder, "SEASON.DB")
        # A ledger that another program holds the write lock of all along.
        books.empty_ledger(db)
        holder = subprocess.Popen([books.sqlite3_cli(), "-batch", db], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.kill)
        holder.stdin.write("BEGIN IMMEDIATE; SELECT 'held';\n")
        holder.stdin.flush()
        self.assertEqual(holder.stdout.readline().strip(), "held")
        err = os.path.join(folder, "stderr.txt")
        n, _ = save_week_five(folder, stderr=err)
        lines = read(err).splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].startswith("quentaro: the season's ledger: "), lines[0])
        self.assertIn("locked", lines[0])
        slate = slate_dump(folder)
        self.assertEqual(dump_field(slate[1], "bet_amount"), 25)
        self.assertEqual(len([k for k in slate if k <= n]), n)
        holder.stdin.write("ROLLBACK;\n.quit\n")
        holder.stdin.close()
        holder.wait(timeout=10)


if __name__ == "__main__":
    harness.main()

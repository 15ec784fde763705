"""The real binary in a terminal: week 5's slate is saved through Run This
Weeks Games and its plays summary (a $25 bet on the first game), then a
start in week 6 reviews every game in The Week In Review; the panel is read
on the screen and the folded week with the dump tool."""

import os
import unittest

import harness
import startup
from season_steps import HOME_COVERS, cut_single, field, records
from slate_fixture import (RECORD_BYTES, SETTINGS_TEXT, WEEK_TALLY, put_week_field, replay_rest,
                           slate_record, slate_start, store_slate, week_games)

def store_review(folder, week, games, first_code, first_amount):
    """A slate as the plays summary leaves it for review: every mark "N",
    the home team giving 3 in every game, a play and a bet on the first."""
    path = os.path.join(folder, "FOOTBALL.DAT")
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        put_week_field(data, WEEK_TALLY, b"00000000")
        put_week_field(data, SETTINGS_TEXT, b"0%2d1" % week)
        for k in range(1, 15):
            visitor, home = games[k - 1] if k <= len(games) else (0, 0)
            code, amount = (first_code, first_amount) if k == 1 else (1, 0)
            at = slate_start(k)
            data[at:at + RECORD_BYTES] = slate_record(home, visitor, amount=amount, code=code)
        f.seek(0)
        f.write(data)


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


class WeekInReview(unittest.TestCase):
    def save_week_five(self, folder):
        games = week_games(5)
        store_slate(folder, 5, games)
        with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder) as t:
            startup.to_main_menu(t, week=5, date="10/03/93", which="Last")
            t.key("F3")
            t.wait_text(7, 23, "      Run This Weeks Games      ")
            t.key("Enter")
            # Game 1: San Francisco gives 7 to Minnesota; $25 on San Francisco.
            t.wait_text(8, 15, "What Is The Spread For SAN FRANCISCO? ")
            t.type("-7")
            t.key("Enter")
            t.wait_text(16, 33, " SAN FRANCISCO - 7 ")
            t.key("Enter")
            t.wait_text(6, 10, "How Many Points As A Home Field Advantage")
            t.key("Enter")
            t.wait_text(10, 20, "Home Field Advantage =  3  ?")
            t.key("Enter")
            t.wait_text(25, 3, " B  Bet ")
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
            self.assertEqual(t.wait_exit(), 0)
        return len(games)

    def test_review_every_game_of_the_saved_week(self):
        folder = harness.play_folder()
        n = self.save_week_five(folder)
        saved = records(folder)
        codes = [int(field(saved["slate %d" % k], "pick_bet_code")) for k in range(1, n + 1)]
        for k in range(1, n + 1):
            self.assertIn('review_mark "N   "', saved["slate %d" % k])
        self.assertIn((codes[0] - 1) % 3, (1,), "the bet is on San Francisco")
        self.assertTrue(all((c - 1) % 3 == 0 for c in codes[1:]), codes)
        plays = sum(1 for c in codes if c >= 4)
        # Every home team covers: plays on the home team win.
        won = sum(1 for c in codes if (c - 1) // 3 == 1)

        paper = os.path.join(folder, "paper.txt")
        with harness.Term(args=["--date", "10-11-1993", "--printer", paper, "/S"],
                          cwd=folder) as t:
            startup.to_main_menu(t, week=6, date="10/10/93", which="Last")
            t.key("F4")
            t.wait_text(7, 23, "       The Week In Review       ")
            t.key("Enter")
            t.wait_text(3, 28, "    The Week In Review    ")
            t.wait_text(2, 6, "Week # 5 ")
            t.wait_text(15, 6, "Games Bet: │  1 │  Stake: $ 25 ")
            t.wait_text(15, 44, "Picks: │%3d │  Games Re" % plays)
            # The plays summary kept the dollar view of the player's results.
            t.wait_text(19, 6, "P/L Last Week:       +$0.00  ")

            for k in range(1, n + 1):
                t.wait_text(2, 64, "Game #%s" % (" %d " % k))
                t.wait_text(7, 31, "0 ")
                if k == 1:
                    t.wait_text(7, 9, " SAN FRANCISCO ")
                    t.wait_text(10, 13, "$ 25 on SAN FRANCISCO  -7 ")
                    t.type("28")
                    t.key("Enter")
                    t.type("14")
                else:
                    t.type("20")
                    t.key("Enter")
                    t.type("10")
                t.key("Enter")
                t.wait_text(14, 25, "Scores Correct ?  (Yes/No/Skip)")
                t.type("y")
                t.wait_text(13, 36, HOME_COVERS[codes[k - 1]])
                t.wait_text(15, 59, "Games Reviewed: %d " % k)
                if k < n:
                    t.wait_text(23, 26, "Please enter your choice  N ")
                    t.type("n")
                    t.wait_text(13, 36, "▒▒▒▒▒▒▒▒▒")

            # The end menu, and the panel of the complete week.
            t.wait_text(23, 16, "Please enter your choice  P ")
            t.wait_text(25, 52, " M  Main Menu ")
            t.wait_text(17, 6, "# Of Correct Bets: │  1 │ of │  1 │")
            t.wait_text(17, 44, "QNT Correct Picks: │%3d │ of │%3d │" % (won, plays))
            t.wait_text(15, 56, "│  Games Reviewed: %2d " % n)
            t.wait_text(19, 44, "QNT Last Week %% :  %5.1f %%" % cut_single(won, plays))
            t.wait_text(21, 44, "QNT Year To Date %% :  %5.1f %%" % cut_single(won, plays))
            t.wait_text(19, 6, "P/L Last Week:      +$25.00  ")
            t.wait_text(21, 6, "P/L YTD:      +$25.00")

            # P prints a copy of the screen; the end menu stands again.
            shown = [t.text(r, 1, 80) for r in range(1, 26)]
            t.type("p")
            t.wait_for(lambda t: os.path.exists(paper) and "\f" in read(paper),
                       what="the review's screen copy")
            t.wait_text(23, 16, "Please enter your choice  P ")
            copy = read(paper).split("\f")[0].splitlines()
            self.assertEqual(copy[:8], [""] * 8)
            self.assertEqual(copy[8 + 2].rstrip(), shown[2].rstrip())
            self.assertIn("The Week In Review", copy[8 + 2])
            self.assertIn("# Of Correct Bets:", copy[8 + 16])
            self.assertIn("P/L YTD:      +$25.00", copy[8 + 20])
            self.assertIn("Main Menu", copy[8 + 24])
            t.key("Tab")
            t.wait_text(19, 6, "Player Last Week % : 100.0 %")
            t.wait_text(21, 6, "Player Year To Date % : 100.0 %")
            t.wait_text(25, 32, " Tab  $ Statistics ")
            t.type("m")
            t.wait_text(14, 31, "  Run This Weeks Games   ")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

        done = records(folder)
        self.assertIn('review_mark "W   "', done["slate 1"])
        for k in range(2, n + 1):
            self.assertIn('review_mark "Y   "', done["slate %d" % k])
        week = done["week"]
        self.assertIn('week_tally "00000000"', week)
        self.assertIn("pl_week 25 ", week)
        self.assertIn("pl_before 25 ", week)
        self.assertIn("bets_won_before 1", week)
        self.assertIn('settings_text "0 50"', week)  # Tab came after the last write
        season = done["season"]
        self.assertIn("bets_ytd 1 ", season)
        self.assertIn("plays_ytd %d " % plays, season)
        self.assertIn("picks_won_ytd %d " % won, season)
        self.assertIn("bet_ties_ytd 0 ", season)
        sf, minnesota = done["team 1"], done["team 22"]
        # San Francisco (28-14, giving 7) covered the spread.
        self.assertIn('ats "1-0-0   "', sf)
        self.assertIn('ats "0-1-0   "', minnesota)
        self.assertIn("points_for 28 points_against 14", sf)
        self.assertIn("points_for 14 points_against 28", minnesota)

    def test_mouse_and_a_quit_in_the_middle_of_a_game(self):
        folder = harness.play_folder()
        store_review(folder, 5, week_games(5), 5, 50)
        with harness.Term(args=["--date", "10-11-1993", "/S"], cwd=folder) as t:
            startup.to_main_menu(t, week=6, date="10/10/93", which="Last")
            t.key("F4")
            t.wait_text(7, 23, "       The Week In Review       ")
            t.key("Enter")
            t.wait_text(10, 13, "$ 50 on SAN FRANCISCO  -3 ")
            t.wait_text(10, 53, "SAN FRANCISCO  -3 ")
            t.wait_text(11, 67, "╔═══╤═══╤═══╗")
            # 24 and 17 on the keypad, Enter on its long key.
            for row, col in ((12, 73), (14, 69), (20, 75), (12, 69), (16, 69), (20, 75)):
                t.click(row, col)
                t.quiet(0.2)
            t.wait_text(14, 25, "Scores Correct ?")
            t.wait_text(7, 31, "24")
            t.wait_text(7, 70, "17")
            t.click(14, 45)
            t.wait_text(13, 36, " We Won !")
            t.wait_text(19, 6, "Player Last Week % : 100.0 %")
            t.click(25, 34)  # Tab
            t.wait_text(19, 6, "P/L Last Week:      +$50.00  ")
            t.wait_text(25, 38, "%")
            t.click(25, 53)  # Next Game
            t.wait_text(2, 64, "Game # 2 ")
            t.wait_text(10, 13, "None  {")
            t.type("3")
            t.wait_text(7, 31, "3")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

        done = records(folder)
        self.assertIn('review_mark "W   "', done["slate 1"])
        self.assertIn('review_mark "N   "', done["slate 2"])
        self.assertIn('week_tally " 1 1 1 1"', done["week"])
        self.assertIn('settings_text "0 51"', done["week"])  # Tab came after the write
        self.assertIn("points_for 24 points_against 17", done["team 1"])
        visitor2, home2 = week_games(5)[1]
        home_line = done["team %d" % home2]
        self.assertIn('ats "0-0-0   "', home_line)


if __name__ == "__main__":
    unittest.main()

"""The real binary in a terminal: a stored slate of week 5 replayed through
Run This Weeks Games, a bet on the first game, every game through to the
plays summary and its Betting Summary, and the saved slate read back with
the dump tool."""

import os
import unittest

import harness
import startup
from slate_fixture import replay_rest, store_slate, week_games


def read(path):
    with open(path) as f:
        return f.read()


class RunThisWeeksGames(unittest.TestCase):
    def test_replay_week_five_bet_and_save(self):
        folder = harness.play_folder()
        games = week_games(5)
        self.assertEqual(len(games), 11)
        store_slate(folder, 5, games)
        paper = os.path.join(folder, "paper.txt")
        with harness.Term(args=["--date", "10-04-1993", "--printer", paper, "/S"],
                          cwd=folder) as t:
            # Start-up: week 5, no vigorish, the previous year included.
            startup.to_main_menu(t, week=5, date="10/03/93", which="Last")

            # The main menu offers the stored slate.
            t.wait_text(14, 31, "  Run This Weeks Games   ")
            t.wait_for(lambda t: t.dos_attr(14, 40) == 23, what="F3 open")
            t.key("F3")
            t.wait_text(7, 23, "      Run This Weeks Games      ")
            t.key("Enter")

            # Game 1: Minnesota at San Francisco, the stored spread as hint.
            t.wait_text(2, 19, " * * * *       GAME # 1        * * * * ")
            t.wait_text(8, 15, "What Is The Spread For SAN FRANCISCO? ")
            t.wait_text(8, 62, "{-3 }")
            t.wait_text(22, 18, "Minnesota")
            t.type("-7")
            t.key("Enter")
            t.wait_text(16, 33, " SAN FRANCISCO - 7 ")
            t.key("Enter")
            t.wait_text(6, 10, "How Many Points As A Home Field Advantage ? [◄─┘ = 3]")
            t.key("Enter")
            t.wait_text(10, 20, "Home Field Advantage =  3  ?")
            t.key("Enter")

            # The analysis screen.
            t.wait_text(5, 1, "   TEAM        RYF    RYA    PYF    PYA    PTF    PTA")
            t.wait_text(1, 23, "For Sunday 10/03/93   ♦   Week # 5 ")
            t.wait_text(7, 1, "Minnesota")
            t.wait_text(8, 1, "SAN FRANCISCO")
            t.wait_text(10, 8, "[ Previous Season Statistics Included ]")
            t.wait_text(25, 3, " B  Bet ")
            t.expect(lambda t: t.dos_attr(25, 3), 112, what="t.dos_attr(25, 3)")
            t.expect(lambda t: t.dos_attr(25, 6), 3, what="t.dos_attr(25, 6)")

            # A copy of the screen on the printer; the label flashes back.
            t.type("p")
            t.wait_for(lambda t: os.path.exists(paper) and "\f" in read(paper),
                       what="the screen copy")
            t.wait_for(lambda t: t.dos_attr(25, 43) == 112, what="P label back")

            # $25 on San Francisco.
            t.type("b")
            t.wait_text(17, 7, " Bet On:   1) SAN FRANCISCO")
            t.type("1")
            t.wait_text(19, 8, "Amount Bet:  $ 0")
            t.type("25")
            t.key("Enter")
            t.wait_text(17, 17, "Team: SAN FRANCISCO")
            t.wait_text(17, 1, " Bet:  $ 25 ")
            t.wait_text(19, 1, " $ Bet This Week:   $ 0   ( 25 )")
            t.type("n")

            # The other ten games: the stored spread and advantage, Next Game.
            replay_rest(t, 2, 11)

            # The plays summary and the Betting Summary.
            t.wait_text(2, 25, "That's The Last Game ... ")
            t.wait_text(25, 4, " V  View Bets  ")
            t.wait_text(4, 18, "There Are ")
            t.wait_for(lambda t: any("GOOD LUCK!!" in t.row(r) for r in range(7, 23)),
                       what="the whole list")
            count_line, first_play = t.text(4, 1, 80).rstrip(), t.text(6, 1, 80).rstrip()
            t.type("p")
            t.wait_for(lambda t: read(paper).count("\f") == 2, what="the plays page")
            t.type("v")
            t.wait_text(1, 27, "Betting Summary - Week # 5")
            t.wait_text(6, 11, "   1        $25     SAN FRANCISCO  - 7          Minnesota")
            t.wait_text(25, 1, "    V  View Picks   B  Print Bets   P  Print Plays   C  Continue  F10 Quit ")
            t.wait_text(8, 20, "No Bet     DENVER")
            t.type("c")
            self.assertEqual(t.wait_exit(), 0)

        copy, plays = read(paper).split("\f")[:2]
        copy_lines = copy.splitlines()
        self.assertEqual(copy_lines[:8], [""] * 8)
        # The screen's diamond as its character; no blanks at a line's end.
        self.assertEqual(copy_lines[8], " " * 22 + "For Sunday 10/03/93   ♦   Week # 5")
        self.assertEqual([line for line in copy_lines if line.endswith(" ")], [])
        self.assertIn("Minnesota    AT    SAN FRANCISCO  -7", copy_lines[10])
        plays_lines = plays.lstrip("\r\n").splitlines()
        self.assertEqual(plays_lines[0], "QUENTARO  1993  Week # 5  (10/03/93)  Plays")
        self.assertEqual(plays_lines[2], count_line)
        self.assertEqual(plays_lines[4], first_play)

        dump = harness.dump(os.path.join(folder, "FOOTBALL.DAT"))
        lines = {line.split(":")[0]: line for line in dump.splitlines()}
        slate1 = lines["slate 1"]
        self.assertIn("home_team 1 ", slate1)
        self.assertIn("visitor_team 22 ", slate1)
        self.assertIn("home_field_advantage 3 ", slate1)
        self.assertIn("bet_amount 25 ", slate1)
        self.assertIn('review_mark "N   "', slate1)
        code = int(slate1.split("pick_bet_code ")[1].split()[0])
        self.assertEqual((code - 1) % 3, 1, slate1)  # the bet is on the home team
        for k in range(2, 12):
            self.assertIn("bet_amount 0 ", lines["slate %d" % k])
            self.assertIn('review_mark "N   "', lines["slate %d" % k])
        for k in (12, 13, 14):
            self.assertIn("home_team 0 (none)", lines["slate %d" % k])
            self.assertIn("pick_bet_code 0 ", lines["slate %d" % k])
        self.assertIn('settings_text "0 50"', lines["week"])
        self.assertIn('week_tally "00000000"', lines["week"])

    def test_f10_on_the_analysis_keeps_the_stored_slate(self):
        folder = harness.play_folder()
        store_slate(folder, 5, week_games(5))
        before = harness.dump(os.path.join(folder, "FOOTBALL.DAT"))
        with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder) as t:
            startup.to_main_menu(t, week=5, date="10/03/93")
            t.wait_text(14, 31, "  Run This Weeks Games   ")
            t.key("F3")
            t.wait_text(7, 23, "      Run This Weeks Games      ")
            t.key("Enter")
            t.wait_text(8, 15, "What Is The Spread For SAN FRANCISCO? ")
            t.key("Enter")
            t.wait_text(16, 33, " SAN FRANCISCO - 3 ")
            t.key("Enter")
            t.wait_text(6, 10, "How Many Points")
            t.key("Enter")
            t.wait_text(10, 20, "Home Field Advantage =")
            t.key("Enter")
            t.wait_text(23, 1, "Please Enter Your Choice...")
            t.type("b")
            t.wait_text(17, 7, " Bet On:   1) SAN FRANCISCO")
            t.type("2")
            t.type("40")
            t.key("Enter")
            t.wait_text(17, 17, "Team: Minnesota")
            t.click(25, 72)  # the F10 zone
            self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(harness.dump(os.path.join(folder, "FOOTBALL.DAT")), before)


if __name__ == "__main__":
    unittest.main()

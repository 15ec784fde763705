"""The real binary in a terminal, week 1 of a fresh season: the weekly
statistics of all 28 teams typed in (one of them corrected), all 14 games
chosen from the lettered list, every spread and home-field advantage
answered, bets on two games, the plays summary; then the team records and
the saved slate read back with the dump tool."""

import csv
import os
import unittest

import harness
import startup

NAMES = ["", "San Francisco", "Chicago", "Indianapolis", "Denver", "Philadelphia", "Atlanta",
         "NY Gnts", "Phoenix", "Cincinnati", "NY Jts", "LA Rms", "Detroit", "Miami",
         "New England", "Houston", "Green Bay", "Dallas", "LA Rdrs", "Seattle", "Tampa Bay",
         "Cleveland", "Minnesota", "Washington", "Buffalo", "Pittsburgh", "San Diego",
         "New Orleans", "Kansas City"]
FIELDS = ["rushing_yards_offense", "passing_yards_offense", "rushing_yards_defense",
          "passing_yards_defense", "points_for", "points_against"]
# The spread typed for each game (the home team's), and the advantage.
SPREADS = ["-3", "7", "-1.5", "2.5", "-6", "3", "-10", "1", "-4.5", "14", "-2", "6.5", "-7", "4"]
ADVANTAGES = ["2", "3", "0", "1", "2", "3", "4", "2", "3", "1", "2", "3", "5", "2"]
BETS = {2: ("1", "25"), 5: ("2", "40")}  # game: (side, dollars)


def source_csv(name):
    path = os.path.join(os.environ["QUENTARO_SOURCE"], "data", name)
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def week_one_games():
    return [(int(r["visitor"]), int(r["home"])) for r in source_csv("schedule-1993.csv")
            if int(r["week"]) == 1]


def weekly_figures():
    """One game's worth of each team's 1992 totals, as whole numbers."""
    out = {}
    for r in source_csv("teams-1992.csv"):
        cols = ["rushing_yards", "passing_yards", "rushing_yards_allowed",
                "passing_yards_allowed", "points_for", "points_against"]
        out[int(r["team"])] = [int(r[c]) // 16 for c in cols]
    return out


def key_of(team):
    return chr(64 + team) if team <= 26 else str(team - 26)


class WeekOneEntryAndSelection(unittest.TestCase):
    def test_statistics_games_and_bets_of_week_one(self):
        folder = harness.play_folder()
        figures = weekly_figures()
        games = week_one_games()
        self.assertEqual(len(games), 14)
        # San Francisco's rushing figure is first typed wrong and corrected.
        wrong = "999"

        with harness.Term(args=["--date", "09-05-1993", "/S"], cwd=folder) as t:
            startup.to_main_menu(t, week=1, date="09/05/93", which="This")
            t.key("F1")
            t.wait_text(9, 31, "       Data Entry        ")
            t.key("F1")

            # The data type: weekly, the blinking frame on the left box.
            t.wait_text(14, 20, "  Weekly Data  ")
            t.wait_text(14, 39, " Year To Date Data ")
            t.expect(lambda t: t.dos_attr(13, 19), 240, what="t.dos_attr(13, 19)")
            t.expect(lambda t: t.dos_attr(13, 38), 112, what="t.dos_attr(13, 38)")
            t.key("Tab")
            t.wait_for(lambda t: t.dos_attr(13, 38) == 240, what="the year-to-date frame blinks")
            t.expect(lambda t: t.dos_attr(13, 19), 112, what="t.dos_attr(13, 19)")
            t.key("Tab")
            t.wait_for(lambda t: t.dos_attr(13, 19) == 240, what="the weekly frame blinks")
            t.key("Enter")

            for n, team in enumerate(range(1, 29)):
                t.wait_text(2, 19, " * * * *  D A T A   E N T R Y  * * * * ")
                t.wait_text(23, 17, "Press The Corresponding Key To Choose A Team")
                if n == 0:
                    t.wait_text(6, 6, " A  San Francisco")
                    t.wait_text(20, 6, "F10 Exit QNT")
                    t.type("3")  # no team: refused, the grid stays
                # Either letter case names the team.
                t.type(key_of(team).lower() if team % 2 else key_of(team))
                name = NAMES[team]
                t.wait_text(2, 40 - len(name) // 2, name)
                t.wait_text(5, 42, "Weekly   Year To Date")
                values = figures[team]
                for row, value in enumerate(values, start=7):
                    t.wait_text(row, 42, "►    ◄")
                    typed = wrong if (team == 1 and row == 7) else str(value)
                    t.type(typed)
                    t.key("Enter")
                    t.wait_text(row, 46 - len(typed), " %s " % typed)
                t.wait_text(15, 15, "Is All Of The Above Data Correct ? ")
                if team == 1:
                    # No: the pointer on row 7, Down to row 8, Up back, then
                    # the correct figure.
                    t.key("Down")
                    t.wait_for(lambda t: t.dos_attr(21, 38) == 112, what="NO highlighted")
                    t.key("Enter")
                    t.wait_text(24, 24, "  Use (↑ ↓) To Move Pointer  ")
                    t.wait_text(7, 42, "►")
                    t.key("Down")
                    t.wait_text(8, 42, "►")
                    t.key("Up")
                    t.wait_text(7, 42, "►")
                    t.key("Enter")
                    t.wait_text(24, 24, "     Enter Correct Data    ")
                    t.type(str(values[0]))
                    t.key("Enter")
                    t.wait_text(7, 46 - len(str(values[0])), " %d " % values[0])
                    t.wait_text(15, 15, "Is All Of The Above Data Correct ? ")
                t.key("Enter")

            # Straight on into the game selection.
            t.wait_text(7, 23, "     Game Selection Section     ", timeout=20)
            t.key("Enter")
            for g, (visitor, home) in enumerate(games, start=1):
                t.wait_text(2, 19, " * * * *       GAME #%s" % (" %d " % g))
                t.wait_text(18, 6, "F10 Exit QNT")
                letter = chr(64 + g)
                if g == 1:
                    t.expect(lambda t: t.text(4, 6, 24), " A  NY Gnts  At  CHICAGO", what="t.text(4, 6, 24)")
                    t.type("O")  # beyond the last game: refused
                if g == 2:
                    t.type("a")  # already analysed: refused
                t.type(letter.lower() if g % 2 else letter)
                t.wait_text(19, 37, "  YES ")
                vname, hname = NAMES[visitor], NAMES[home].upper()
                t.wait_text(22, 22 - len(vname) // 2, vname)
                t.wait_text(22, 57 - len(hname) // 2, hname)
                t.key("Enter")

                t.wait_text(8, 15, "What Is The Spread For %s? " % hname)
                t.type(SPREADS[g - 1])
                t.key("Enter")
                t.wait_text(14, 28, "Verify The Spread, Is It")
                t.key("Enter")
                t.wait_text(6, 10, "How Many Points As A Home Field Advantage")
                t.type(ADVANTAGES[g - 1])
                t.key("Enter")
                t.wait_text(10, 20, "Home Field Advantage = %s ?" % (" %s " % ADVANTAGES[g - 1]))
                t.key("Enter")
                t.wait_text(23, 1, "Please Enter Your Choice...")
                if g in BETS:
                    side, dollars = BETS[g]
                    t.type("b")
                    t.wait_text(17, 7, " Bet On:   1) %s" % hname)
                    t.type(side)
                    t.wait_text(19, 8, "Amount Bet:  $ 0")
                    t.type(dollars)
                    t.key("Enter")
                    t.wait_text(17, 17, "Team: %s" % (hname if side == "1" else vname))
                t.type("n")

            t.wait_text(2, 25, "That's The Last Game ... ", timeout=20)
            t.type("c")
            self.assertEqual(t.wait_exit(), 0)

        dump = harness.dump(os.path.join(folder, "FOOTBALL.DAT"))
        lines = {line.split(":")[0]: line for line in dump.splitlines()}
        for team in range(1, 29):
            line = lines["team %d %s" % (team, NAMES[team])]
            for field, value in zip(FIELDS, figures[team]):
                self.assertIn("%s %d " % (field, value), line + " ")
        for g, (visitor, home) in enumerate(games, start=1):
            slate = lines["slate %d" % g]
            self.assertIn("home_team %d " % home, slate)
            self.assertIn("visitor_team %d " % visitor, slate)
            self.assertIn("home_field_advantage %s " % ADVANTAGES[g - 1], slate)
            self.assertIn('review_mark "N   "', slate)
            code = int(slate.split("pick_bet_code ")[1].split()[0])
            if g in BETS:
                side, dollars = BETS[g]
                self.assertIn("bet_amount %s " % dollars, slate)
                self.assertEqual((code - 1) % 3, int(side), slate)
            else:
                self.assertIn("bet_amount 0 ", slate)
                self.assertEqual((code - 1) % 3, 0, slate)


if __name__ == "__main__":
    unittest.main()

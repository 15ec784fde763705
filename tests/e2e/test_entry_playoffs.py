"""The real binary in a terminal, week 21 with the mouse: the year-to-date
data type and the playoff warning clicked through, the four teams still
playing entered (one figure on the on-screen keypad), then the game
selection that offers only those four teams, clicked and typed; F10 at the
analysis keeps the four team records and saves no slate."""

import os
import unittest

import harness
import startup

# (team, grid row and label column from start row 6, name, the six totals)
TEAMS = [
    (24, 16, 60, "Buffalo", ["1943", "3457", "1983", "3802", "329", "242"]),
    (28, 18, 60, "Kansas City", ["1655", "3477", "1620", "3347", "328", "291"]),
    (17, 14, 6, "Dallas", ["2161", "3617", "1651", "3213", "376", "229"]),
    (1, 6, 6, "San Francisco", ["2133", "4480", "1418", "3491", "473", "295"]),
]
FIELDS = ["rushing_yards_offense", "passing_yards_offense", "rushing_yards_defense",
          "passing_yards_defense", "points_for", "points_against"]


class PlayoffWeekWithTheMouse(unittest.TestCase):
    def test_week_21_entry_and_selection(self):
        folder = harness.play_folder()
        before = harness.dump(os.path.join(folder, "FOOTBALL.DAT"))
        with harness.Term(args=["--date", "01-23-1994", "/S"], cwd=folder) as t:
            startup.to_main_menu(t, week=21, date="01/23/94", mouse=True)
            t.click(4, 22)
            t.wait_text(9, 31, "       Data Entry        ")
            t.click(9, 22)

            # A click on the year-to-date box chooses it.
            t.wait_text(14, 39, " Year To Date Data ")
            t.click(14, 45)
            t.wait_text(9, 21, "IMPORTANT: Entering Playoff Data Is")
            t.wait_text(10, 36, "NOT Recommended.")
            t.click(21, 55)  # where the introduction's Press box stands

            for n, (team, row, col, name, totals) in enumerate(TEAMS):
                t.wait_text(2, 19, " * * * *  D A T A   E N T R Y  * * * * ")
                t.wait_text(20, 6, "F10 Exit QNT")
                t.click(row, col + 1)
                t.wait_text(2, 40 - len(name) // 2, name)
                for r, total in enumerate(totals, start=7):
                    t.wait_text(r, 54, "►    ◄")
                    if n == 0 and r == 7:
                        # 1, 9, 4, 3 on the keypad, each shown before the next.
                        for k, cell in enumerate([(12, 69), (16, 77), (14, 69), (12, 77)]):
                            t.click(*cell)
                            t.wait_text(7, 55, total[:k + 1])
                        t.click(20, 75)  # the keypad's Enter
                    else:
                        t.type(total)
                        t.key("Enter")
                    # Year to date: the weekly figure is the whole total.
                    t.wait_text(r, 58 - len(total), " %s " % total)
                    t.wait_text(r, 46 - len(total), " %s " % total)
                t.wait_text(15, 15, "Is All Of The Above Data Correct ? ")
                t.wait_text(19, 37, "  YES ")
                t.click(19, 39)

            # Only the four teams entered can be chosen.
            t.wait_text(7, 23, "     Game Selection Section     ", timeout=20)
            t.click(21, 55)
            t.wait_text(2, 19, " * * * *       GAME # 1        * * * * ")
            t.wait_text(18, 6, "F10 Exit QNT")
            t.wait_text(23, 37, "- AT -")
            t.expect(lambda t: t.text(14, 64, 7), "Buffalo", what="t.text(14, 64, 7)")
            t.expect(lambda t: t.dos_attr(14, 64), 3, what="t.dos_attr(14, 64)")
            t.expect(lambda t: t.dos_attr(14, 46), 0, what="t.dos_attr(14, 46)")  # Washington: hidden
            t.click(14, 25)  # Minnesota's label: nothing
            t.type("w")      # Washington: refused
            t.click(16, 61)  # Kansas City visits
            t.wait_text(22, 22 - len("Kansas City") // 2, "Kansas City")
            t.type("x")      # at Buffalo
            t.wait_text(22, 57 - len("BUFFALO") // 2, "BUFFALO")
            t.wait_text(19, 37, "  YES ")
            t.key("Enter")
            t.wait_text(8, 15, "What Is The Spread For BUFFALO? ")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

        dump = harness.dump(os.path.join(folder, "FOOTBALL.DAT"))
        lines = {line.split(":")[0]: line for line in dump.splitlines()}
        for team, _, _, name, totals in TEAMS:
            line = lines["team %d %s" % (team, name)] + " "
            for field, total in zip(FIELDS, totals):
                self.assertIn("%s %s " % (field, total), line)
        old = {line.split(":")[0]: line for line in before.splitlines()}
        for key in old:
            if key.startswith("slate") or key.startswith("week") or key == "team 2 Chicago":
                self.assertEqual(lines[key], old[key])


if __name__ == "__main__":
    unittest.main()

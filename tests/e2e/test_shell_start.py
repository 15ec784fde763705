"""The real binary in a terminal, from the start to the main menu: the week
proposed from the date, the confirmation, the season questions, the main
menu and its colours, a mouse click into the Data Section, and F10."""

import os
import unittest

import harness
from slate_fixture import REVIEW_MARK, SETTINGS_TEXT, put_field, put_week_field, slate_start


class StartToMainMenu(unittest.TestCase):
    def test_week_vigorish_question_menu_and_mouse(self):
        folder = harness.play_folder()
        with harness.Term(args=["--date", "10-04-1993"], cwd=folder) as t:
            t.watch("loading", lambda t: t.text(20, 50, 15) == "Loading Data...")
            t.wait_text(3, 32, "QUENTARO  1993 SEASON")
            t.wait_seen("loading", timeout=20)

            # Monday after week 5's Sunday: week 5, "Last", "Monday" blinking.
            t.wait_text(5, 20, "Please Enter Last Sunday's Week Number", timeout=20)
            t.expect(lambda t: t.text(11, 20, 6), "Monday", what="t.text(11, 20, 6)")
            t.expect(lambda t: t.dos_attr(11, 20), 143, what="t.dos_attr(11, 20)")
            t.wait_text(11, 32, " 5")
            t.wait_text(11, 39, "10/03/93")
            t.expect(lambda t: t.dos_attr(11, 32), 71, what="t.dos_attr(11, 32)")
            t.expect(lambda t: t.text(22, 56, 22), " Last Week Run Was  0 ", what="t.text(22, 56, 22)")
            t.expect(lambda t: t.text(9, 54, 3), " ↑ ", what="t.text(9, 54, 3)")

            # Up and Down with the keys, then Enter and the confirmation.
            t.key("Up")
            t.wait_text(11, 32, " 6")
            t.key("Down")
            t.wait_text(11, 32, " 5")
            t.key("Enter")
            t.wait_text(16, 23, "Is Week # 5 (10/03/93) Correct ?")
            t.expect(lambda t: t.text(15, 19, 41), "The Correct Week Number Is VERY Important", what="t.text(15, 19, 41)")
            t.wait_text(19, 37, "  YES ")
            t.key("Enter")

            # 10 % vigorish.
            t.wait_text(10, 20, " Enter Vigorish % :")
            t.wait_text(16, 69, "Change")
            t.key("Tab")
            t.wait_text(10, 43, "10")
            t.key("Enter")

            # Week 5: the previous-year question starts on YES.
            t.wait_text(8, 36, "Include")
            t.wait_text(11, 32, "Previous Year's")
            t.wait_text(19, 37, "  YES ")
            t.expect(lambda t: t.dos_attr(19, 38), 112, what="t.dos_attr(19, 38)")
            t.key("Enter")

            # The main menu of a fresh season: nothing to review or run.
            t.wait_text(4, 31, "      Data Section       ")
            t.expect(lambda t: t.text(9, 31, 25), " Game Selection Section  ", what="t.text(9, 31, 25)")
            t.expect(lambda t: t.text(14, 31, 25), "  Run This Weeks Games   ", what="t.text(14, 31, 25)")
            t.expect(lambda t: t.text(19, 31, 25), "   The Week In Review    ", what="t.text(19, 31, 25)")
            t.expect(lambda t: t.text(4, 19, 7), "║ F1  ║", what="t.text(4, 19, 7)")
            t.expect(lambda t: t.dos_attr(4, 40), 23, what="t.dos_attr(4, 40)")
            t.expect(lambda t: t.dos_attr(9, 40), 23, what="t.dos_attr(9, 40)")
            t.expect(lambda t: t.dos_attr(14, 40), 24, what="t.dos_attr(14, 40)")
            t.expect(lambda t: t.dos_attr(19, 40), 24, what="t.dos_attr(19, 40)")
            t.expect(lambda t: t.dos_attr(10, 17), 71, what="t.dos_attr(10, 17)")
            t.expect(lambda t: t.dos_attr(10, 62), 0, what="t.dos_attr(10, 62)")
            t.expect(lambda t: t.dos_attr(1, 1), 23, what="t.dos_attr(1, 1)")

            # A click on the F1 key box opens the Data Section submenu.
            t.quiet()
            t.click(4, 22)
            t.wait_text(3, 28, "    Data   Section    ")
            t.expect(lambda t: t.text(9, 31, 25), "       Data Entry        ", what="t.text(9, 31, 25)")
            t.expect(lambda t: t.dos_attr(3, 30), 48, what="t.dos_attr(3, 30)")

            # A right click outside its key boxes goes back to the main menu.
            t.quiet()
            t.click(12, 70, button=2)
            t.wait_text(4, 31, "      Data Section       ")

            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
            # The reader may still be taking the last bytes on a loaded machine.
            t.expect(lambda t: t.cursor()[:2], (24, 1), what="the cursor")

    def test_review_of_an_earlier_week_is_warned(self):
        folder = harness.play_folder()
        path = os.path.join(folder, "FOOTBALL.DAT")
        with open(path, "r+b") as f:
            data = bytearray(f.read())
            # Last week run 5, its eleven games saved and not yet reviewed.
            put_week_field(data, SETTINGS_TEXT, b"0 50")
            for k in range(1, 12):
                put_field(data, slate_start(k), REVIEW_MARK, b"N   ")
            f.seek(0)
            f.write(data)
        before = bytes(data)
        # The Monday after week 7's Sunday.
        with harness.Term(args=["--date", "10-18-1993", "/S"], cwd=folder) as t:
            t.wait_text(11, 32, " 7", timeout=20)
            t.key("Enter")
            t.wait_text(16, 23, "Is Week # 7 (10/17/93) Correct ?")
            t.key("Enter")
            t.wait_text(10, 20, " Enter Vigorish % :")
            t.key("Enter")
            # Week 7: the question starts on NO.
            t.wait_text(8, 36, "Include")
            t.wait_for(lambda t: t.dos_attr(21, 38) == 112, what="NO highlighted")
            t.key("Enter")

            t.wait_text(19, 31, "   The Week In Review    ")
            t.expect(lambda t: t.dos_attr(14, 40), 24, what="t.dos_attr(14, 40)")  # an earlier week waits: no run
            t.expect(lambda t: t.dos_attr(19, 40), 23, what="t.dos_attr(19, 40)")
            t.key("F4")
            t.wait_text(7, 23, "       The Week In Review       ")
            t.wait_text(21, 49, " Press  ◄─┘ ")
            t.key("Enter")
            t.wait_text(9, 21, "WARNING: You Will Review Week # 5.")
            t.expect(lambda t: t.text(11, 30, 17), "This Is Week # 7.", what="t.text(11, 30, 17)")
            t.expect(lambda t: t.dos_attr(9, 22), 159, what="t.dos_attr(9, 22)")
            t.expect(lambda t: t.text(13, 22, 34), "◄─┘ = Continue    Esc = Main Menu ", what="t.text(13, 22, 34)")
            t.key("Esc")
            t.wait_text(4, 31, "      Data Section       ")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), before)

    # Standard error goes to a file here, so that its line does not scroll
    # the last screen.
    def test_missing_file_ends_with_status_one(self):
        folder = harness.play_folder(files=("FOOTBALL.DAT", "1992STAT.DAT"))
        err = os.path.join(folder, "stderr.txt")
        with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder, stderr=err) as t:
            t.wait_text(20, 38, "ERROR: File `SCHEDULE.93' Is Not Found.", timeout=20)
            self.assertEqual(t.wait_exit(), 1)
        with open(err) as f:
            self.assertEqual(f.read(), "quentaro: SCHEDULE.93 not found in %s (copy it from a fresh "
                             "season folder made with: quentaro-newseason NEWDIR)\n"
                             % os.path.realpath(folder))

    def test_date_before_the_season_ends_with_status_one(self):
        folder = harness.play_folder()
        err = os.path.join(folder, "stderr.txt")
        with harness.Term(args=["--date", "05-08-1993", "/S"], cwd=folder, stderr=err) as t:
            t.wait_text(20, 38, "ERROR: Please Correct DOS System Date", timeout=20)
            self.assertEqual(t.wait_exit(), 1)
        with open(err) as f:
            self.assertEqual(f.read(), "quentaro: the date 05-08-1993 is before 9 May 1993 (set the "
                             "system clock, or give --date MM-DD-YYYY)\n")


if __name__ == "__main__":
    unittest.main()

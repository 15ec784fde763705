"""Team Schedules in a real terminal shows the final scores the ledger holds:
a SEASON.DB made with Debian's sqlite3 with two of Chicago's games reviewed
(week 1 NY Gnts at Chicago 10-26, week 9 Chicago at Green Bay 17-3) and one
saved only (week 4). Each score stands under its Score column in the colour
of its team's name; the saved-only game shows none, and with --no-ledger no
game shows one."""

import os
import unittest

import books_fixture as books
import harness
import startup

GAMES = """
INSERT INTO weeks (week, sunday, vigorish) VALUES
  (1, '1993-09-05', 0.1), (4, '1993-09-26', 0.1), (9, '1993-10-31', 0.1);
INSERT INTO games (week, game, visitor, home, visitor_name, home_name, spread, hfa, vigorish,
                   visitor_score, home_score, ats, saved_at, reviewed_at) VALUES
  (1, 1, 7, 2, 'NY Gnts', 'Chicago', -3, 3, 0.1, 10, 26, 'home',
   '1993-09-04T10:00:00Z', '1993-09-07T10:00:00Z'),
  (4, 1, 20, 2, 'Tampa Bay', 'Chicago', -7, 3, 0.1, NULL, NULL, NULL,
   '1993-09-25T10:00:00Z', NULL),
  (9, 3, 2, 16, 'Chicago', 'Green Bay', 2, 3, 0.1, 17, 3, 'visitor',
   '1993-10-30T10:00:00Z', '1993-11-02T10:00:00Z');
"""


def line(date, visitor, visitor_score, home, home_score):
    """Columns 15 to 63 of a schedule line."""
    text = date.ljust(11) + visitor.ljust(15) + visitor_score.rjust(3)
    return (text.ljust(32) + home.upper()).ljust(46) + home_score.rjust(3)


def chicago_schedule(folder, args=()):
    """Chicago's schedule on the screen; gives rows 5, 8 and 13 (weeks 1, 4
    and 9) from column 15 and the attributes of the four scores' cells."""
    with harness.Term(args=["--date", "09-05-1993"] + list(args), cwd=folder) as t:
        startup.to_main_menu(t, week=1, date="09/05/93")
        t.key("F1")
        t.wait_text(3, 28, "    Data   Section    ")
        t.key("F3")
        t.wait_text(7, 23, "         Team Schedules         ")
        t.key("Enter")
        t.wait_text(2, 19, " * *  T E A M   S C H E D U L E S  * * ")
        t.type("b")
        t.wait_text(1, 24, "│  Chicago 1993 Team Schedule  │")
        t.wait_text(13, 26, "Chicago")
        rows = [t.text(r, 15, 49) for r in (5, 8, 13)]
        attrs = [t.dos_attr(r, c) & 0x7F for r, c in ((5, 43), (5, 63), (13, 43), (13, 63))]
        t.key("F10")
        assert t.wait_exit() == 0
    return rows, attrs


class LedgerScores(unittest.TestCase):
    def setUp(self):
        self.folder = harness.play_folder()
        db = os.path.join(self.folder, "SEASON.DB")
        books.empty_ledger(db)
        books.run_sql(db, GAMES)

    def test_the_reviewed_games_show_their_scores(self):
        rows, attrs = chicago_schedule(self.folder)
        self.assertEqual(rows, [line("09/05/93", "NY Gnts", "10", "Chicago", "26"),
                                line("09/26/93", "Tampa Bay", "", "Chicago", ""),
                                line("10/31/93", "Chicago", "17", "Green Bay", "3")])
        # Chicago's score bright as its name, the other team's plain.
        self.assertEqual(attrs, [23, 31, 31, 23])

    def test_no_ledger_shows_none(self):
        rows, _ = chicago_schedule(self.folder, ["--no-ledger"])
        self.assertEqual(rows, [line("09/05/93", "NY Gnts", "", "Chicago", ""),
                                line("09/26/93", "Tampa Bay", "", "Chicago", ""),
                                line("10/31/93", "Chicago", "", "Green Bay", "")])


if __name__ == "__main__":
    unittest.main()

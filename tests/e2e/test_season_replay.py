"""A whole season as a new user lives it, in a real terminal, one run after
another on one folder with a fresh copy of the shipped season, each run
started on the day a user would start it:

- week 1: the 28 teams' statistics (one figure corrected), every game chosen
  from the list with its spread and advantage, bets, the plays summary;
- its Monday: Run This Weeks Games with a changed bet, then The Week In
  Review over two visits (a game skipped and reviewed later, pushes with and
  without a bet), the panel against the week's own settlement, the fold;
- week 2: year-to-date totals for a few teams, the spread chart and a team
  schedule printed, every game chosen (partly with the mouse, Run Again, the
  1992 meetings, a cancelled bet), the lists printed; its Monday replay
  without the previous year;
- week 19: the 8 playoff teams' final totals, the matchups named team by
  team, bets;
- the season's end (week 23): only the review, which settles the playoff
  week on top of the folded weeks.

Every analysis screen is checked against the manual's formulas and every
record is read back with the dump tool after each run."""

import os
import unittest

import harness
import season_steps as S
import startup
from season_steps import check_attr, check_text, field

N = S.TEAM_NAMES

# Week 1 of 1993, in the order the user chooses the games from the list:
# letter, visitor, home, the home spread as typed, the advantage as typed and
# as taken, the bet (side, dollars), the final score (home, visitor).
WEEK1 = [
    ("N", 17, 23, "3.5", "", 3, ("visitor", 40), (35, 16)),    # the Monday game
    ("A", 7, 2, "-3", "", 3, ("home", 50), (20, 26)),
    ("C", 8, 5, "-6.5", "4", 4, ("visitor", 30), (23, 17)),
    ("B", 13, 3, "3", "2", 2, None, (20, 24)),
    ("E", 6, 12, "-1", "", 3, None, (30, 13)),
    ("D", 4, 10, "", "0", 0, None, (20, 26)),                   # Pick 'Em, no advantage
    ("G", 22, 18, "-3", "", 3, ("visitor", 100), (24, 21)),    # a push with a bet
    ("F", 11, 16, "-10.5", "", 3, None, (36, 6)),
    ("I", 9, 21, "-6", "", 3, None, (20, 14)),                 # a push without a bet
    ("H", 28, 20, "10", "", 3, None, (3, 27)),
    ("K", 1, 25, "3", "", 3, ("visitor", 25), (13, 24)),
    ("J", 14, 24, "-14.5", "5", 5, ("home", 20), (38, 14)),
    ("M", 15, 27, "0", "", 3, None, (33, 21)),                 # Pick 'Em typed as 0
    ("L", 19, 26, "-7", "", 3, None, (18, 12)),
]

# Monday's replay changes the bet of slate game 12 (New England at Buffalo):
# $60 on New England instead of $20 on Buffalo.
CHANGED_GAME, CHANGED_BET = 12, ("visitor", 60)

# The slate position skipped in the first review visit and reviewed in the
# second.
SKIPPED = 3

# Week-1 yards a team gained and allowed: rushing, passing, rushing allowed,
# passing allowed (team number order).
YARDS1 = {
    1: (104, 256, 98, 241), 2: (127, 180, 144, 215), 3: (88, 231, 120, 199),
    4: (141, 214, 97, 233), 5: (156, 198, 84, 262), 6: (71, 247, 175, 188),
    7: (161, 169, 118, 176), 8: (92, 241, 147, 201), 9: (78, 154, 168, 226),
    10: (112, 224, 131, 190), 11: (63, 142, 212, 271), 12: (188, 205, 66, 233),
    13: (102, 208, 95, 219), 14: (80, 196, 187, 305), 15: (105, 287, 129, 232),
    16: (199, 254, 61, 139), 17: (85, 232, 171, 218), 18: (164, 221, 58, 142),
    19: (96, 163, 133, 240), 20: (55, 112, 206, 243), 21: (173, 219, 74, 160),
    22: (62, 148, 160, 214), 23: (176, 222, 88, 229), 24: (191, 301, 79, 190),
    25: (113, 151, 133, 253), 26: (130, 232, 99, 165), 27: (148, 260, 101, 287),
    28: (140, 240, 51, 112),
}

# The first figure typed for team 1 is corrected at the confirmation.
TYPO = 401


# Week 2: three teams' year-to-date totals after week 2 (None: Enter alone,
# which keeps the stored total).
WEEK2_YTD = {
    17: [231, 470, 298, 455, 61, 59],
    23: [312, 431, None, 471, 83, 40],
    24: [405, 533, 172, 417, 89, 44],
}

# Week 2's games in the order chosen (the list backwards): letter, visitor,
# home, the home spread as typed, the bet.
WEEK2 = [
    ("N", 1, 21, "2.5", ("home", 35)),          # the Monday game
    ("M", 8, 23, "-7", None),
    ("L", 2, 22, "-6", None),
    ("K", 18, 19, "4", ("visitor", 15)),
    ("J", 24, 17, "-7.5", None),
    ("I", 5, 16, "-4", None),
    ("H", 28, 15, "-2", None),
    ("G", 12, 14, "6", None),
    ("F", 10, 13, "-6.5", None),
    ("E", 25, 11, "0", None),
    ("D", 3, 9, "-1", None),
    ("C", 20, 7, "-12.5", None),
    ("B", 27, 6, "-3", None),
    ("A", 26, 4, "-5.5", None),
]

# The wild-card round: the 8 teams' regular-season totals (rushing and
# passing gained, allowed, points for and against) in the order typed.
PLAYOFF_TOTALS = {
    18: [1425, 3450, 1799, 3020, 306, 326],
    4: [1693, 3905, 1418, 3484, 373, 284],
    28: [1655, 3328, 1620, 3164, 328, 291],
    25: [2003, 3252, 1400, 3207, 308, 281],
    12: [1944, 2914, 1649, 3040, 298, 292],
    16: [1619, 3296, 1582, 2968, 340, 282],
    7: [2210, 2774, 1575, 2888, 288, 205],
    22: [1623, 3216, 1534, 2887, 277, 290],
}

# The round's matchups (visitor, home, the home spread typed) and scores
# (home, visitor).
PLAYOFF_GAMES = [(4, 18, "-2.5"), (25, 28, "-7"), (16, 12, "2"), (22, 7, "-6")]
PLAYOFF_SCORES = [(42, 24), (27, 24), (24, 28), (17, 10)]
PLAYOFF_BETS = {2: ("home", 50), 4: ("visitor", 30)}

# In week 2 the user looks up the 1992 meetings of the NY Jets and Miami
# (slate game 9), and bets on Green Bay (game 6) only to cancel it.
WEEK2_HISTORY, WEEK2_CANCELLED = 9, 6

# The chart's rows: the NFC, then the AFC, each in alphabetical order.
CONFERENCE_ORDER = [6, 2, 17, 12, 16, 11, 22, 27, 7, 5, 8, 1, 20, 23,
                    24, 9, 21, 4, 15, 3, 28, 18, 13, 14, 10, 25, 26, 19]


def week1_points():
    """Each team's points for and against in week 1, from the scores."""
    pts = {}
    for _, v, h, _, _, _, _, (hs, vs) in WEEK1:
        pts[h] = (hs, vs)
        pts[v] = (vs, hs)
    return pts


def week1_ats():
    """Each team's record against the spread after week 1 as the review
    writes it: the side covering the spread won, a push is a tie for both."""
    ats = {}
    for _, v, h, spread, _, _, _, (hs, vs) in WEEK1:
        a, b = hs + home_spread(spread), vs
        home, visitor = ("1-0-0", "0-1-0") if a > b else ("0-1-0", "1-0-0") if a < b \
            else ("0-0-1", "0-0-1")
        ats[h], ats[v] = home.ljust(8), visitor.ljust(8)
    return ats


def week1_figures():
    pts = week1_points()
    return {t: list(YARDS1[t]) + list(pts[t]) for t in range(1, 29)}


def home_spread(typed):
    return float(typed) if typed not in ("", "-", ".") else 0.0


class SeasonReplay(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.folder = harness.play_folder()
        self.paper = os.path.join(self.folder, "printout.txt")

    def run_program(self, date, printer=False):
        args = ["--date", date]
        if printer:
            args += ["--printer", self.paper]
        return harness.Term(args=args + ["/S"], cwd=self.folder)

    def records(self):
        return S.records(self.folder)

    # ------------------------------------------------------------ week 1 --

    def week1_statistics(self, t):
        with S.Step(t, "week 1: the statistics of the 28 teams"):
            t.key("F1")
            t.wait_text(3, 28, "    Data   Section    ")
            t.key("F1")
            t.wait_text(7, 23, "       Data Entry Section       ")
            t.wait_text(14, 20, "  Weekly Data  ")
            t.wait_text(14, 39, " Year To Date Data ")
            t.quiet(0.2)
            check_attr(t, 13, 19, 240)
            t.key("Enter")
            figures = week1_figures()
            for team in range(1, 29):
                typed = list(figures[team])
                if team == 1:
                    typed[0] = TYPO
                    S.enter_team_form(t, team, typed, check_form=True)
                    S.correct_row(t, 7, figures[1][0])
                    check_text(t, 7, 44, "%d " % figures[1][0])
                    check_text(t, 7, 56, "%d " % figures[1][0])
                    S.confirm_team(t)
                else:
                    S.enter_team(t, team, typed)
                if team < 28:
                    t.wait_text(2, 19, " * * * *  D A T A   E N T R Y  * * * * ")
                    # Each confirmed team is written at once, and hidden.
                    name = N[team]
                    row = 6 + 2 * ((team - 1) // 4)
                    col = (6, 24, 42, 60)[(team - 1) % 4]
                    t.wait_text(row, col + 4, name)
                    t.quiet(0.1)
                    check_attr(t, row, col + 4, 0)
            S.section_intro(t, "     Game Selection Section     ")
        recs = self.records()
        for team in range(1, 29):
            line = recs["team %d" % team]
            for name, value in zip(S.STAT_FIELDS, figures[team]):
                self.assertEqual(field(line, name), value, line)
            self.assertEqual(field(line, "ats"), "0-0-0   ", line)

    def week1_games(self, t):
        """Every game of week 1 chosen from the list, spread and advantage
        answered, bets placed; returns the picks read on the analysis
        screens, by slate position."""
        picks = {}
        total = 0
        recs, prev, played = self.records(), S.previous_totals(), S.games_played(1)
        with S.Step(t, "week 1: the game list"):
            t.wait_text(2, 19, " * * * *       GAME # 1        * * * * ")
            t.wait_text(4, 6, " A  NY Gnts  At  CHICAGO")
            check_text(t, 16, 42, " N  Dallas  At  WASHINGTON")
            check_text(t, 18, 6, "F10 Exit QNT")
            S.expect_beep(t, lambda: t.type("O"), "a letter past the last game")
        for k, (letter, v, h, spread, hfa_typed, hfa, bet, _) in enumerate(WEEK1, start=1):
            with S.Step(t, "week 1: game %d (%s at %s)" % (k, N[v], N[h])):
                t.wait_text(2, 19, " * * * *       GAME #%s" % (" %d " % k))
                t.wait_text(23, 37, "- AT -")
                t.quiet(0.15)
                if k > 1:
                    # The games already analysed are hidden and refused.
                    g = ord(WEEK1[0][0]) - 64
                    row = 4 + 2 * ((g - 1) // 2)
                    col = 6 if g % 2 else 42
                    check_attr(t, row, col + 5, 0)
                    S.expect_beep(t, lambda: t.type(WEEK1[0][0]), "a game already chosen")
                t.type(letter if k % 2 else letter.lower())
                t.wait_text(22, 22 - len(N[v]) // 2, N[v])
                t.wait_text(22, 57 - len(N[h]) // 2, N[h].upper())
                t.wait_text(19, 37, "  YES ")
                t.key("Enter")
                S.answer_spread(t, N[h], spread)
                S.answer_advantage(t, hfa_typed, hfa)
                S.wait_analysis(t)
                check_text(t, 1, 23, "For Sunday 09/05/93   ♦   Week # 1 ")
                check_text(t, 7, 1, N[v])
                check_text(t, 8, 1, N[h].upper())
                check_text(t, 10, 8, "[ Previous Season Statistics Included ]")
                check_text(t, 19, 1, " $ Bet This Week:   $%s ( 0 )" % S.number_text(total))
                s = home_spread(spread)
                picks[k] = S.check_analysis(t, N[v], N[h], S.team_totals(recs, v, True, prev),
                                            S.team_totals(recs, h, True, prev),
                                            *played[(v, h)], True, hfa, s)
                if picks[k] is not None:
                    name = N[v] if picks[k] == "visitor" else N[h].upper()
                    shown = -s if picks[k] == "visitor" else s
                    check_text(t, 17, 52, "BET " + " " * ((13 - len(name)) // 2) + name + " "
                               + ("+" if shown > 0 else "") + S.number_text(shown) + " ")
                if bet:
                    S.place_bet(t, bet[0], bet[1], N[h], N[v])
                    total += bet[1]
                if k % 2:
                    t.key("Enter")
                else:
                    t.type("n")
        return picks

    def check_plays_summary(self, t, games, picks, bets, week, paper=None):
        """The plays list and the Betting Summary of a saved week. `games` is
        [(visitor, home, spread)], `bets` {slate position: (side, dollars)}."""
        plays = [k for k in range(1, len(games) + 1) if picks[k]]
        with S.Step(t, "week %d: the plays summary" % week):
            t.wait_text(2, 25, "That's The Last Game ... ")
            t.wait_text(25, 4, " V  View Bets  ")
            t.quiet(0.2)
            check_text(t, 1, 10, "*" * 60)
            check_text(t, 4, 18, "There Are %s Plays For Week #%s.  They Are:"
                       % (S.number_text(len(plays)) + " ", S.number_text(week) + " "))
            row = 6
            for k in plays:
                v, h, s = games[k - 1]
                if picks[k] == "visitor":
                    team, opp, sp = N[v], N[h].upper(), -s
                else:
                    team, opp, sp = N[h].upper(), N[v], s
                check_text(t, row, 20, team)
                if sp == 0:
                    check_text(t, row, 35, "Pick 'em")
                else:
                    check_text(t, row, 36, ("+" if sp > 0 else "-") + S.number_text(abs(sp)))
                check_text(t, row, 45, "vs. " + opp)
                row += 1
            check_text(t, row + 1, 56, "GOOD LUCK!!")
            check_text(t, row + 2, 10, "*" * 60)
            check_text(t, 25, 4, " V  View Bets  ")
            check_text(t, 25, 53, " C  Continue ")
            t.type("v")
            t.wait_text(1, 27, "Betting Summary - Week #%s" % S.number_text(week))
            t.wait_text(25, 4, " V  View Picks ")
            t.quiet(0.2)
            check_text(t, 4, 11, "GAME #      BET      YOUR TEAM     SPREAD         VS.")
            stake = 0
            for k, (v, h, s) in enumerate(games, start=1):
                r = 5 + k
                check_text(t, r, 11, ("  " if k < 10 else " ") + S.number_text(k))
                bet = bets.get(k)
                if bet is None:
                    check_text(t, r, 20, "No Bet     " + N[h].upper())
                    sp, opp = s, N[v]
                else:
                    stake += bet[1]
                    check_text(t, r, 18, S.dollars(bet[1]))
                    team = N[h].upper() if bet[0] == "home" else N[v]
                    check_text(t, r, 31, team)
                    sp = s if bet[0] == "home" else -s
                    opp = N[v] if bet[0] == "home" else N[h].upper()
                if sp == 0:
                    check_text(t, r, 45, "Pick 'em")
                else:
                    check_text(t, r, 46, ("+" if sp > 0 else "-") + S.number_text(abs(sp)))
                check_text(t, r, 59, opp)
            r = 6 + len(games)
            check_text(t, r, 18, "--------")
            check_text(t, r + 1, 18, S.dollars(stake) + "   Total Amount Bet")
            check_text(t, r + 2, 18, "========")
            check_text(t, 25, 4, " V  View Picks ")
            bets_rows = [t.row(r).rstrip() for r in range(4, 23)]
            t.key("Enter")
            t.wait_text(2, 25, "That's The Last Game ... ")
            t.wait_text(25, 4, " V  View Bets  ")
            t.quiet(0.2)
            plays_rows = [t.row(r).rstrip() for r in range(4, 6 + len(plays))]
            if paper:
                # B and P print the two lists, each a page headed with the week.
                for key, what, rows in (("b", "Bets", bets_rows), ("p", "Plays", plays_rows)):
                    size = os.path.getsize(paper)
                    t.type(key)
                    def page_done(t):
                        with open(paper, "rb") as f:
                            return os.path.getsize(paper) > size and f.read().endswith(b"\f")
                    t.wait_for(page_done, what="the printed page with its form feed")
                    with open(paper, encoding="utf-8", newline="") as f:
                        f.seek(size)
                        page = f.read().split("\r\n")
                    self.assertEqual(page[0], "QUENTARO  1993  Week #%s  (09/12/93)  %s"
                                     % (S.number_text(week), what), page[:3])
                    printed = [line.rstrip() for line in page]
                    self.assertEqual(printed[2:2 + len(rows)], rows)
                    self.assertEqual(page[-1], "\f", page[-3:])
            t.type("c")
            self.assertEqual(t.wait_exit(), 0)

    def check_slate(self, games, picks, bets, week, vigorish_digit, mode="0", size=14):
        """The slate records after a save: `games` is [(visitor, home, spread,
        advantage)]."""
        recs = self.records()
        for k in range(1, size + 1):
            line = recs["slate %d" % k]
            self.assertEqual(field(line, "review_mark"), "N   ", line)
            if k > len(games):
                self.assertEqual(field(line, "home_team"), 0, line)
                self.assertEqual(field(line, "pick_bet_code"), 0, line)
                continue
            v, h, s, hfa = games[k - 1]
            base = {None: 1, "home": 4, "visitor": 7}[picks[k]]
            bet = bets.get(k)
            offset = 0 if bet is None else (1 if bet[0] == "home" else 2)
            self.assertEqual(field(line, "home_team"), h, line)
            self.assertEqual(field(line, "visitor_team"), v, line)
            self.assertEqual(field(line, "pick_spread"), -s if base == 7 else s, line)
            self.assertEqual(field(line, "home_field_advantage"), hfa, line)
            self.assertEqual(field(line, "bet_amount"), bet[1] if bet else 0, line)
            self.assertEqual(field(line, "pick_bet_code"), base + offset, line)
        week_line = recs["week"]
        self.assertEqual(field(week_line, "settings_text"), "%s%2d%s" % (vigorish_digit, week, mode))
        self.assertEqual(field(week_line, "week_tally"), "00000000")
        self.assertEqual(field(week_line, "pl_week"), 0)
        self.assertEqual(field(week_line, "bet_ties_week"), 0)
        self.assertEqual(field(week_line, "pick_ties_week"), 0)
        return recs

    def week1_bets(self):
        return {k: g[6] for k, g in enumerate(WEEK1, start=1) if g[6]}

    def week1_slate(self):
        return [(v, h, home_spread(s), hfa) for _, v, h, s, _, hfa, _, _ in WEEK1]

    def play_week1(self):
        t = self.run_program("09-05-1993")
        try:
            with S.Step(t, "week 1: start-up"):
                startup.to_main_menu(t, week=1, date="09/05/93", which="This", vigorish=10,
                                     previous_year=True)
                self.assertEqual(S.menu_open(t), {4: True, 9: True, 14: False, 19: False})
                S.expect_beep(t, lambda: t.key("F3"), "F3 with nothing saved")
                S.expect_beep(t, lambda: t.key("F4"), "F4 with nothing saved")
            self.week1_statistics(t)
            picks = self.week1_games(t)
            self.check_plays_summary(t, [(v, h, home_spread(s)) for _, v, h, s, *_ in WEEK1],
                                     picks, self.week1_bets(), 1)
        finally:
            t.close()
        self.check_slate(self.week1_slate(), picks, self.week1_bets(), 1, "1")
        return picks

    # ----------------------------------------------------- Monday replay --

    def monday_replay(self, picks):
        """Run This Weeks Games on week 1's Monday: every saved game shown
        again with its spread as a hint, one bet changed."""
        games = [(v, h, spread, hfa) for _, v, h, spread, _, hfa, _, _ in WEEK1]
        bets = self.replay("09-06-1993", 1, "09/05/93", games, self.week1_bets(), picks,
                           vigorish=10, change=(CHANGED_GAME, CHANGED_BET))
        self.check_slate(self.week1_slate(), picks, bets, 1, "1")
        return bets

    def replay(self, date, week, sunday, games, bets, picks, vigorish, change=None,
               previous=True, burst=False):
        """Run This Weeks Games: every saved game with its spread typed again
        and the saved advantage kept; returns the bets as saved again. Without
        the previous year the picks may change: `picks` is then filled with
        the new ones. With `burst` the user types each game's answers ahead,
        in one go, after the first game."""
        bets = dict(bets)
        stake = sum(b[1] for b in bets.values())
        t = self.run_program(date)
        try:
            with S.Step(t, "week %d replay: start-up" % week):
                startup.to_main_menu(t, week=week, date=sunday, which="Last", monday=True,
                                     vigorish=vigorish, previous_year=previous)
                self.assertEqual(S.menu_open(t), {4: True, 9: True, 14: True, 19: True})
                t.key("F3")
                S.section_intro(t, "      Run This Weeks Games      ")
            total = stake
            recs, prev, played = self.records(), S.previous_totals(), S.games_played(week)
            for k, (v, h, spread, hfa) in enumerate(games, start=1):
                bet = bets.get(k)
                with S.Step(t, "week %d replay: game %d again" % (week, k)):
                    t.wait_text(2, 19, " * * * *       GAME #%s" % (" %d " % k))
                    s = home_spread(spread)
                    if burst and k > 1:
                        # The spread, YES, the advantage kept, YES.
                        t.send(spread + "\r\r\r\r")
                    else:
                        S.answer_spread(t, N[h], spread, hint="{%s }" % S.number_text(s))
                        S.answer_advantage(t, "", hfa, default_text=S.number_text(hfa) + "]")
                    S.wait_analysis(t)
                    pick = S.check_analysis(t, N[v], N[h], S.team_totals(recs, v, previous, prev),
                                            S.team_totals(recs, h, previous, prev),
                                            *played[(v, h)], previous, hfa, s)
                    if previous:
                        self.assertEqual(pick, picks[k])
                    else:
                        check_text(t, 10, 8, " " * 39)
                        picks[k] = pick
                    amount = bet[1] if bet else 0
                    check_text(t, 17, 1, " Bet:  $%s " % S.number_text(amount))
                    if bet:
                        check_text(t, 17, 23, N[h].upper() if bet[0] == "home" else N[v])
                    check_text(t, 19, 1, " $ Bet This Week:   $%s (%s )"
                               % (S.number_text(total), S.number_text(total)))
                    if change and k == change[0]:
                        new = change[1]
                        S.place_bet(t, new[0], new[1], N[h], N[v], cancel_shown=bool(bet))
                        total += new[1] - amount
                        check_text(t, 19, 1, " $ Bet This Week:   $%s   (%s )"
                                   % (S.number_text(total - new[1] + amount),
                                      S.number_text(total)))
                        bets[k] = new
                    t.key("Enter")
            self.check_plays_summary(t, [(v, h, home_spread(sp)) for v, h, sp, _ in games],
                                     picks, bets, week)
        finally:
            t.close()
        return bets

    # ------------------------------------------------------ the review --

    def review_week1(self, picks, bets):
        """The Week In Review on the Monday: every final score, one game
        skipped and reviewed in a second visit; the panel checked against
        the week's own settlement."""
        before = self.records()
        week = S.Week(0.1)
        codes, letters = {}, {}
        plays = sum(1 for k in picks if picks[k])
        stake = sum(b[1] for b in bets.values())
        for k in range(1, 15):
            base = {None: 1, "home": 4, "visitor": 7}[picks[k]]
            bet = bets.get(k)
            codes[k] = base + (0 if bet is None else (1 if bet[0] == "home" else 2))

        def review(t, k, skip=False):
            _, v, h, spread, _, _, _, scores = WEEK1[k - 1]
            amount = bets[k][1] if k in bets else 0
            hs = home_spread(spread)
            S.review_game(t, k, N[h], N[v], codes[k], hs, amount, scores, skip=skip,
                          wrong=(scores[1], scores[0]) if k == 5 else None)
            if skip:
                return
            message, letters[k] = week.settle(codes[k], hs, scores[0], scores[1], amount)
            t.wait_text(13, 36, message)
            check_attr(t, 13, 40, 23)

        t = self.run_program("09-06-1993")
        try:
            with S.Step(t, "review: start-up"):
                startup.to_main_menu(t, week=1, date="09/05/93", which="Last", monday=True,
                                     vigorish=10, previous_year=True)
                t.key("F4")
                S.section_intro(t, "       The Week In Review       ")
                t.wait_text(3, 28, "    The Week In Review    ")
                t.wait_text(2, 6, "Week # 1 ")
                t.wait_text(13, 6, "Vig: 10 %")
                S.check_panel(t, week, len(bets), stake, plays, 0, 0, True, keypad=True)
            reviewed = 0
            for k in range(1, 15):
                with S.Step(t, "review: game %d" % k):
                    review(t, k, skip=(k == SKIPPED))
                    if k == SKIPPED:
                        continue
                    reviewed += 1
                    S.check_panel(t, week, len(bets), stake, plays, reviewed, 0, True)
                    if k < 14:
                        t.wait_text(23, 26, "Please enter your choice  N ")
                        check_text(t, 25, 52, " N  Next Game ")
                        if k == 2:
                            S.expect_beep(t, lambda: t.type("p"), "P between games")
                        t.type("n")
                        t.wait_text(13, 36, "▒▒▒▒▒▒▒▒▒")
            with S.Step(t, "review: the end of the first visit"):
                t.wait_text(23, 16, "Please enter your choice  P ")
                t.wait_text(25, 52, " M  Main Menu ")
                # The skipped game is still to review: nothing is folded yet.
                recs = self.records()
                self.assertEqual(field(recs["slate %d" % SKIPPED], "review_mark"), "N   ")
                self.assertEqual(field(recs["week"], "pl_before"), 0)
                self.assertEqual(field(recs["season"], "bets_ytd"), 0)
                t.type("m")
                S.wait_main_menu(t)
                self.assertEqual(S.menu_open(t), {4: True, 9: True, 14: True, 19: True})
                t.key("F4")
                S.section_intro(t, "       The Week In Review       ")
            with S.Step(t, "review: the skipped game in a second visit"):
                t.wait_text(2, 64, "Game #%s" % (" %d " % SKIPPED))
                S.check_panel(t, week, len(bets), stake, plays, reviewed, 0, True, keypad=True)
                review(t, SKIPPED)
                reviewed += 1
                S.check_panel(t, week, len(bets), stake, plays, reviewed, 0, True)
                # The week is folded at once; the games after it were all
                # reviewed before, so Next Game leads to the end menu.
                recs = self.records()
                self.assertEqual(field(recs["week"], "week_tally"), "00000000")
                self.assertEqual(field(recs["season"], "bets_ytd"), len(bets))
                t.wait_text(23, 26, "Please enter your choice  N ")
                t.type("n")
                t.wait_text(23, 16, "Please enter your choice  P ")
                t.quiet(0.2)
                # The current week is complete: no way back to the main menu.
                self.assertNotEqual(t.text(25, 52, 14), " M  Main Menu ")
                S.expect_beep(t, lambda: t.type("m"), "M once the week is complete")
                t.key("Tab")
                t.wait_text(25, 38, "$")
                S.check_panel(t, week, len(bets), stake, plays, reviewed, 1, True)
                t.key("F10")
                self.assertEqual(t.wait_exit(), 0)
        finally:
            t.close()

        recs = self.records()
        for k in range(1, 15):
            self.assertEqual(field(recs["slate %d" % k], "review_mark"), letters[k] + "   ",
                             recs["slate %d" % k])
        self.assertIn("T", letters.values())
        for team in range(1, 29):
            old, new = before["team %d" % team], recs["team %d" % team]
            self.assertEqual(field(new, "ats"), week1_ats()[team], new)
            pf, pa = week1_points()[team]
            self.assertEqual(field(new, "points_for"), field(old, "points_for") + pf, new)
            self.assertEqual(field(new, "points_against"), field(old, "points_against") + pa, new)
            for name in S.STAT_FIELDS[:4]:
                self.assertEqual(field(new, name), field(old, name), new)
        w = recs["week"]
        self.assertEqual(field(w, "week_tally"), "00000000", w)
        self.assertAlmostEqual(field(w, "pl_week"), week.pl, places=2)
        self.assertAlmostEqual(field(w, "pl_before"), week.pl, places=2)
        self.assertEqual(field(w, "bets_won_before"), week.bets_won, w)
        self.assertEqual(field(w, "bet_ties_week"), week.bet_ties, w)
        self.assertEqual(field(w, "pick_ties_week"), week.pick_ties, w)
        # The view chosen with Tab after the last game reaches the file only
        # with the next write of the week record.
        self.assertEqual(field(w, "settings_text"), "1 10", w)
        season = recs["season"]
        self.assertEqual(field(season, "bets_ytd"), len(bets), season)
        self.assertEqual(field(season, "bet_ties_ytd"), week.bet_ties, season)
        self.assertEqual(field(season, "pick_ties_ytd"), week.pick_ties, season)
        self.assertEqual(field(season, "picks_won_ytd"), week.picks_won, season)
        self.assertEqual(field(season, "plays_ytd"), plays, season)
        return week

    # ------------------------------------------------------------ week 2 --

    def week2_statistics(self):
        """Year-to-date totals for three teams, then F10 in the team grid:
        what was confirmed stays written."""
        before = self.records()
        t = self.run_program("09-12-1993")
        try:
            with S.Step(t, "week 2: start-up"):
                # The vigorish screen opens on the 10 % saved with week 1.
                startup.to_main_menu(t, week=2, date="09/12/93", which="This", vigorish=0,
                                     previous_year=True)
                self.assertEqual(S.menu_open(t), {4: True, 9: True, 14: False, 19: False})
                t.key("F1")
                t.wait_text(3, 28, "    Data   Section    ")
                t.key("F1")
                t.wait_text(14, 39, " Year To Date Data ")
                t.key("Tab")
                t.wait_for(lambda t: t.dos_attr(13, 38) == 240, what="Year To Date chosen")
                t.key("Enter")
            for team, typed in WEEK2_YTD.items():
                with S.Step(t, "week 2: year-to-date figures of %s" % N[team]):
                    stored = [int(field(before["team %d" % team], f)) for f in S.STAT_FIELDS]
                    S.enter_team(t, team, typed, weekly=False, stored=stored, check_form=True)
            with S.Step(t, "week 2: F10 in the team grid"):
                t.wait_text(20, 6, "F10 Exit QNT")
                t.key("F10")
                self.assertEqual(t.wait_exit(), 0)
        finally:
            t.close()
        recs = self.records()
        for team in range(1, 29):
            line = recs["team %d" % team]
            old = before["team %d" % team]
            self.assertEqual(field(line, "ats"), week1_ats()[team], line)
            for n, name in enumerate(S.STAT_FIELDS):
                if team in WEEK2_YTD and WEEK2_YTD[team][n] is not None:
                    self.assertEqual(field(line, name), WEEK2_YTD[team][n], line)
                else:
                    self.assertEqual(field(line, name), field(old, name), line)

    def week2_charts_and_games(self):
        t = self.run_program("09-12-1993", printer=True)
        try:
            with S.Step(t, "week 2: start-up"):
                startup.to_main_menu(t, week=2, date="09/12/93", which="This", vigorish=0,
                                     previous_year=True)
                t.key("F1")
                t.wait_text(3, 28, "    Data   Section    ")
                t.key("F2")
                S.section_intro(t, "      Teams vs. The Spread      ")
            with S.Step(t, "week 2: Teams vs. The Spread"):
                t.wait_text(1, 28, "│  Teams vs. The Spread  │")
                for conference, first, other in (("NFC", 0, "AFC"), ("AFC", 14, "NFC")):
                    t.wait_text(3, 39, conference)
                    t.wait_text(25, 22, " ◄─┘  For " + other)
                    for p in range(1, 15):
                        team = CONFERENCE_ORDER[first + p - 1]
                        t.wait_text(6 + p, 17, N[team])
                        # Every team was reviewed in week 1: one game, so a
                        # blank goes in front of the record.
                        check_text(t, 6 + p, 59, " " + week1_ats()[team][:5])
                    if conference == "NFC":
                        t.key("Enter")
                t.type("p")
                t.wait_text(24, 47, "  Printing Chart...  ")
                t.wait_gone(24, 47, "  Printing Chart...  ")
                t.wait_text(25, 37, " P  Print Chart ")
                with open(self.paper, encoding="utf-8", newline="") as f:
                    page = f.read().split("\r\n")
                self.assertEqual(page[10].strip(), "║                        AFC                         ║")
                for p in range(1, 15):
                    line = page[8 + 6 + p - 1]
                    team = CONFERENCE_ORDER[14 + p - 1]
                    self.assertEqual(line[16:16 + len(N[team])], N[team], line)
                    self.assertEqual(line[58:64], " " + week1_ats()[team][:5], line)
                self.assertEqual(page[33:], ["\f", ""])
                t.type("c")
                t.wait_text(3, 28, "    Data   Section    ")
            with S.Step(t, "week 2: Team Schedules"):
                t.key("F3")
                S.section_intro(t, "         Team Schedules         ")
                t.wait_text(2, 19, " * *  T E A M   S C H E D U L E S  * * ")
                t.wait_text(14, 6, " Q  Dallas")
                t.type("q")
                t.wait_text(1, 27 - len("Dallas") // 2, "│  Dallas 1993 Team Schedule  │")
                t.wait_text(3, 17, "Date       Visitor     Score   Home Team   Score")
                t.quiet(0.2)
                # Week 1 is reviewed: the ledger's final score of Dallas at
                # Washington stands in the Score columns.
                home, visitor = [g for g in WEEK1 if g[1:3] == (17, 23)][0][7]
                lines = S.schedule_lines(17, scores={1: (visitor, home)})
                self.assertIn("***  Open Week  ***", "".join(lines))
                self.assertTrue(lines[0].startswith("09/06/93m"), lines[0])
                for w, expected in enumerate(lines, start=1):
                    check_text(t, 4 + w, 15, expected)
                t.expect(lambda t: t.dos_attr(5, 26) & 0x7F, 31, what="t.dos_attr(5, 26) & 0x7F")   # Dallas, the visitor
                t.type("p")
                t.wait_text(25, 34, " P  Print Schedule ")
                t.quiet(0.3)
                with open(self.paper, encoding="utf-8", newline="") as f:
                    printed = f.read()
                self.assertIn("Dallas 1993 Team Schedule", printed)
                for expected in lines:
                    self.assertIn(expected.rstrip(), printed)
                self.assertTrue(printed.endswith("\f\r\n") or printed.endswith("\f"), printed[-20:])
                t.key("Esc")
                t.wait_text(3, 28, "    Data   Section    ")
                t.key("Esc")
                S.wait_main_menu(t)
                t.key("F2")
                S.section_intro(t, "     Game Selection Section     ")
            picks = self.choose_list_games(t, 2, WEEK2, "09/12/93", previous=True, extras=True)
            self.check_plays_summary(t, [(v, h, home_spread(sp)) for _, v, h, sp, _ in WEEK2],
                                     picks, self.week2_bets(), 2, paper=self.paper)
        finally:
            t.close()
        self.check_slate([(v, h, home_spread(sp), 3) for _, v, h, sp, _ in WEEK2], picks,
                         self.week2_bets(), 2, "0")
        return picks

    def week2_monday(self, picks):
        """Week 2's games run again on its Monday without the previous year:
        the games played come from the schedule by the home team (one game
        each by now) and alone divide the totals."""
        games = [(v, h, sp, 3) for _, v, h, sp, _ in WEEK2]
        picks = dict(picks)
        bets = self.replay("09-13-1993", 2, "09/12/93", games, self.week2_bets(), picks,
                           vigorish=0, previous=False, burst=True)
        self.check_slate([(v, h, home_spread(sp), 3) for _, v, h, sp, _ in WEEK2], picks,
                         bets, 2, "0")

    def week2_bets(self):
        return {k: g[4] for k, g in enumerate(WEEK2, start=1) if g[4]}

    def choose_list_games(self, t, week, games, date, previous, extras=False):
        """The week's games chosen from the list in the order given, the
        spread typed, the advantage left at 3, the bets placed. With
        `extras` the user also works with the mouse (a game, YES and the
        keypad clicked), runs a game again with another spread, looks at the
        1992 meetings, leaves a bet box with Esc and cancels a bet."""
        picks = {}
        recs, prev, played = self.records(), S.previous_totals(), S.games_played(week)
        for k, (letter, v, h, spread, bet) in enumerate(games, start=1):
            with S.Step(t, "week %d: game %d (%s at %s)" % (week, k, N[v], N[h])):
                t.wait_text(2, 19, " * * * *       GAME #%s" % (" %d " % k))
                t.wait_text(23, 37, "- AT -")
                g = ord(letter) - 64
                row, col = 4 + 2 * ((g - 1) // 2), (6 if g % 2 else 42)
                t.wait_text(row, col, " %s  %s  At  %s" % (letter, N[v], N[h].upper()))
                t.quiet(0.1)
                check_attr(t, row, col + 5, 3)
                mouse = extras and k == 1
                if mouse:
                    t.click(row, col + 1)
                else:
                    t.type(letter)
                t.wait_text(22, 22 - len(N[v]) // 2, N[v])
                t.wait_text(22, 57 - len(N[h]) // 2, N[h].upper())
                t.wait_text(19, 37, "  YES ")
                if mouse:
                    t.quiet(0.2)
                    t.click(19, 39)
                else:
                    t.key("Enter")
                if mouse:
                    S.wait_spread_question(t, N[h])
                    t.wait_text(20, 67, "║◄─ │  ◄─┘  ║")
                    t.quiet(0.2)
                    where = S.spread_column(N[h])
                    for n, char in enumerate(spread):
                        t.click(*S.KEYPAD[char])
                        t.wait_text(8, where + n, char)
                        t.quiet(0.3)
                    t.click(*S.KEYPAD["Enter"])
                    S.confirm_spread(t, N[h], spread)
                elif extras and k == 3:
                    S.answer_spread(t, N[h], "-3")
                    S.answer_advantage(t, "", 3)
                    S.wait_analysis(t)
                    # Run Again: the matchup and the spread question again.
                    t.type("r")
                    t.wait_text(22, 57 - len(N[h]) // 2, N[h].upper())
                    S.answer_spread(t, N[h], spread)
                else:
                    S.answer_spread(t, N[h], spread)
                S.answer_advantage(t, "", 3)
                S.wait_analysis(t)
                check_text(t, 1, 23, "For Sunday %s   ♦   Week #%s" % (date, S.number_text(week) + " "))
                if previous:
                    check_text(t, 10, 8, "[ Previous Season Statistics Included ]")
                picks[k] = S.check_analysis(t, N[v], N[h], S.team_totals(recs, v, previous, prev),
                                            S.team_totals(recs, h, previous, prev),
                                            *played[(v, h)], previous, 3, home_spread(spread))
                if extras and k == WEEK2_HISTORY:
                    t.type("h")
                    S.check_history(t, v, h)
                    t.type("x")
                    t.wait_gone(20, 13, "Date       Visitor")
                    t.wait_text(23, 1, "Please Enter Your Choice...")
                    check_text(t, 19, 1, " $ Bet This Week:   $")
                if extras and k == WEEK2_CANCELLED:
                    S.place_bet(t, "home", 10, N[h], N[v])
                    t.type("b")
                    t.wait_text(19, 7, " [C] To Cancel Current Bet ")
                    t.type("c")
                    t.wait_text(17, 1, " Bet:  $ 0 ")
                    t.wait_text(17, 17, "Team: " + " " * 13)
                if bet:
                    S.place_bet(t, bet[0], bet[1], N[h], N[v])
                    if extras:
                        # Esc in the bet box changes nothing.
                        t.type("b")
                        t.wait_text(19, 7, " [C] To Cancel Current Bet ")
                        t.key("Esc")
                        t.wait_gone(19, 7, " [C] To Cancel Current Bet ")
                        t.wait_text(17, 1, " Bet:  $%s " % S.number_text(bet[1]))
                        check_text(t, 17, 23, N[h].upper() if bet[0] == "home" else N[v])
                t.key("Enter")
        return picks

    # ----------------------------------------------------- the playoffs --

    def playoff_week(self):
        """Week 19: the regular season's final totals of the 8 teams still
        playing, then the 4 matchups named team by team from the grid."""
        before = self.records()
        t = self.run_program("01-09-1994")
        try:
            with S.Step(t, "week 19: the week number"):
                t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=20)
                t.wait_text(11, 32, "19")
                check_text(t, 22, 56, " Last Week Run Was  2 ")
                t.key("Down", 18)
                t.wait_text(11, 32, " 1")
                check_text(t, 11, 39, "09/05/93")
                # A week before the last week run is refused.
                t.watch("flash", lambda t: t.dos_attr(22, 60) == 112)
                S.expect_beep(t, lambda: t.key("Enter"), "a week before the last one run")
                t.wait_seen("flash")
                t.wait_for(lambda t: t.dos_attr(22, 60) == 23, what="the box back to blue")
                check_text(t, 11, 32, " 1")
                t.key("Up", 19)
                t.wait_text(11, 32, "20")
                t.key("Enter")
                t.wait_text(16, 23, "Is Week # 20 (01/16/94) Correct ?")
                t.key("Down")
                t.wait_for(lambda t: t.dos_attr(21, 38) == 112, what="NO highlighted")
                t.key("Enter")
                # NO: the week chosen is shown again.
                t.wait_text(5, 20, "Please Enter This Sunday's Week Number")
                t.wait_text(11, 32, "20")
                t.key("Down")
                t.wait_text(11, 32, "19")
            with S.Step(t, "week 19: start-up"):
                startup.to_main_menu(t, week=19, date="01/09/94", which="This", vigorish=10)
                # Week 2's slate waits for review: the review is open, the
                # replay is not.
                self.assertEqual(S.menu_open(t), {4: True, 9: True, 14: False, 19: True})
                t.key("F1")
                t.wait_text(3, 28, "    Data   Section    ")
                t.key("F1")
                t.wait_text(14, 39, " Year To Date Data ")
                t.key("Tab")
                t.wait_for(lambda t: t.dos_attr(13, 38) == 240, what="Year To Date chosen")
                t.key("Enter")
                t.wait_text(9, 21, "IMPORTANT: Enter The Regular Season")
                check_text(t, 10, 23, "FINAL STATISTICS For JUST The 8")
                check_text(t, 11, 23, "Teams Continuing In The Playoffs.")
                t.wait_text(13, 22, "◄─┘ = Continue    Esc = Main Menu ")
                t.key("Enter")
            for n, team in enumerate(PLAYOFF_TOTALS, start=1):
                with S.Step(t, "week 19: final totals of %s" % N[team]):
                    stored = [int(field(before["team %d" % team], f)) for f in S.STAT_FIELDS]
                    S.enter_team(t, team, PLAYOFF_TOTALS[team], weekly=False, stored=stored,
                                 check_form=(n == 1))
            picks = {}
            # After the 8th team the program goes on into the game selection.
            S.section_intro(t, "     Game Selection Section     ")
            for k, (v, h, spread) in enumerate(PLAYOFF_GAMES, start=1):
                with S.Step(t, "week 19: game %d (%s at %s)" % (k, N[v], N[h])):
                    t.wait_text(2, 19, " * * * *       GAME #%s" % (" %d " % k))
                    t.wait_text(23, 37, "- AT -")
                    t.wait_text(18, 6, "F10 Exit QNT")
                    t.quiet(0.15)
                    free = {team for g in PLAYOFF_GAMES[k - 1:] for team in g[:2]}
                    for team in range(1, 29):
                        row = 4 + 2 * ((team - 1) // 4)
                        col = (6, 24, 42, 60)[(team - 1) % 4]
                        check_text(t, row, col + 4, N[team])
                        check_attr(t, row, col + 4, 3 if team in free else 0)
                    S.expect_beep(t, lambda: t.type("a"), "a team out of the playoffs")
                    t.type(S.TEAM_KEYS[v - 1])
                    t.wait_text(22, 22 - len(N[v]) // 2, N[v])
                    t.quiet(0.15)
                    row, col = 4 + 2 * ((v - 1) // 4), (6, 24, 42, 60)[(v - 1) % 4]
                    check_attr(t, row, col + 4, 0)
                    S.expect_beep(t, lambda: t.type(S.TEAM_KEYS[v - 1]), "the visitor again")
                    t.type(S.TEAM_KEYS[h - 1].lower())
                    t.wait_text(22, 57 - len(N[h]) // 2, N[h].upper())
                    t.wait_text(19, 37, "  YES ")
                    t.key("Enter")
                    S.answer_spread(t, N[h], spread)
                    S.answer_advantage(t, "", 3)
                    S.wait_analysis(t)
                    check_text(t, 1, 23, "For Sunday 01/09/94   ♦   Week # 19 ")
                    check_text(t, 7, 72, " 18 ")
                    check_text(t, 8, 72, " 18 ")
                    check_text(t, 10, 8, " " * 39)
                    recs = self.records()
                    picks[k] = S.check_analysis(t, N[v], N[h], S.team_totals(recs, v, False, None),
                                                S.team_totals(recs, h, False, None), 18, 18,
                                                False, 3, home_spread(spread))
                    if k in PLAYOFF_BETS:
                        S.place_bet(t, PLAYOFF_BETS[k][0], PLAYOFF_BETS[k][1], N[h], N[v])
                    t.key("Enter")
            self.check_plays_summary(t, [(v, h, home_spread(sp)) for v, h, sp in PLAYOFF_GAMES],
                                     picks, PLAYOFF_BETS, 19)
        finally:
            t.close()
        recs = self.records()
        for team in range(1, 29):
            line, old = recs["team %d" % team], before["team %d" % team]
            for n, name in enumerate(S.STAT_FIELDS):
                want = PLAYOFF_TOTALS[team][n] if team in PLAYOFF_TOTALS else field(old, name)
                self.assertEqual(field(line, name), want, line)
        for k, (v, h, spread) in enumerate(PLAYOFF_GAMES, start=1):
            line = recs["slate %d" % k]
            self.assertEqual(field(line, "home_team"), h, line)
            self.assertEqual(field(line, "visitor_team"), v, line)
            bet = PLAYOFF_BETS.get(k)
            self.assertEqual(field(line, "bet_amount"), bet[1] if bet else 0, line)
            code = {None: 1, "home": 4, "visitor": 7}[picks[k]]
            code += 0 if bet is None else (1 if bet[0] == "home" else 2)
            self.assertEqual(field(line, "pick_bet_code"), code, line)
            s = home_spread(spread)
            self.assertEqual(field(line, "pick_spread"), -s if code >= 7 else s, line)
            self.assertEqual(field(line, "home_field_advantage"), 3, line)
            self.assertEqual(field(line, "review_mark"), "N   ", line)
        # Only the playoff week's 4 slots are written.
        for k in range(5, 15):
            self.assertEqual(recs["slate %d" % k], before["slate %d" % k])
        self.assertEqual(field(recs["week"], "settings_text"), "1190")

    # ------------------------------------------------- the season's end --

    def season_over(self):
        """A start long after the last playoff week: week 23, only the
        review is open; it settles the playoff week without touching the
        teams' totals."""
        before = self.records()
        t = self.run_program("12-20-2026")
        try:
            with S.Step(t, "week 23: start-up"):
                t.wait_text(5, 20, "Please Enter This Sunday's Week Number", timeout=20)
                t.wait_text(11, 32, "23")
                check_text(t, 11, 39, "12/20/26")
                t.key("Enter")
                t.wait_text(16, 23, "Is Week # 23 (12/20/26) Correct ?")
                t.key("Enter")
                t.wait_text(10, 20, " Enter Vigorish % :")
                t.key("Enter")
                S.wait_main_menu(t)
                self.assertEqual(S.menu_open(t), {4: False, 9: False, 14: False, 19: True})
                for key in ("F1", "F2", "F3"):
                    S.expect_beep(t, lambda: t.key(key), key + " in week 23")
                    check_text(t, 4, 31, S.MAIN_MENU_LABELS[4])
                # With the mouse: the F4 key box, the Press box, and the
                # Press box again on the warning.
                t.click(19, 22)
                t.wait_text(7, 23, "       The Week In Review       ")
                t.wait_text(21, 49, " Press  ◄─┘ ")
                t.quiet(0.2)
                t.click(21, 55)
                t.wait_text(9, 21, "WARNING: You Will Review Week # 19.")
                check_text(t, 11, 30, "This Is Week # 23.")
                t.quiet(0.2)
                t.click(21, 55)
                t.wait_text(2, 6, "Week # 19 ")
            w, season = before["week"], before["season"]
            folded = (field(w, "pl_before"), field(w, "bets_won_before"),
                      field(season, "bets_ytd"), field(season, "bet_ties_ytd"),
                      field(season, "picks_won_ytd"), field(season, "plays_ytd"),
                      field(season, "pick_ties_ytd"))
            week = S.Week(0.1)
            codes = {k: int(field(before["slate %d" % k], "pick_bet_code")) for k in range(1, 5)}
            plays = sum(1 for c in codes.values() if c >= 4)
            stake = sum(b[1] for b in PLAYOFF_BETS.values())
            letters = {}
            for k, (v, h, spread) in enumerate(PLAYOFF_GAMES, start=1):
                with S.Step(t, "week 23: review of playoff game %d" % k):
                    amount = PLAYOFF_BETS[k][1] if k in PLAYOFF_BETS else 0
                    if k == 1:
                        S.check_panel(t, week, len(PLAYOFF_BETS), stake, plays, 0, 0, False,
                                      before=folded, keypad=True)
                    S.review_game(t, k, N[h], N[v], codes[k], home_spread(spread), amount,
                                  PLAYOFF_SCORES[k - 1], mouse=(k == 2))
                    message, letters[k] = week.settle(codes[k], home_spread(spread),
                                                      PLAYOFF_SCORES[k - 1][0],
                                                      PLAYOFF_SCORES[k - 1][1], amount)
                    t.wait_text(13, 36, message)
                    S.check_panel(t, week, len(PLAYOFF_BETS), stake, plays, k, 0, False,
                                  before=folded)
                    if k < 4:
                        t.wait_text(23, 26, "Please enter your choice  N ")
                        if k == 2:
                            t.quiet(0.2)
                            t.click(25, 53)
                        else:
                            t.type("n")
            with S.Step(t, "week 23: the end menu"):
                t.wait_text(23, 16, "Please enter your choice  P ")
                # Week 19 is not the current week: the main menu is offered.
                t.wait_text(25, 52, " M  Main Menu ")
                t.key("Tab")
                t.wait_text(25, 38, "$")
                S.check_panel(t, week, len(PLAYOFF_BETS), stake, plays, 4, 1, False,
                              before=folded)
                t.quiet(0.2)
                t.click(25, 53)
                S.wait_main_menu(t)
                self.assertEqual(S.menu_open(t), {4: False, 9: False, 14: False, 19: False})
                S.expect_beep(t, lambda: t.key("F4"), "F4 with the season reviewed")
                t.key("F10")
                self.assertEqual(t.wait_exit(), 0)
        finally:
            t.close()
        recs = self.records()
        for team in range(1, 29):
            self.assertEqual(recs["team %d" % team], before["team %d" % team])
        for k in range(1, 5):
            self.assertEqual(field(recs["slate %d" % k], "review_mark"), letters[k] + "   ")
        w = recs["week"]
        self.assertEqual(field(w, "week_tally"), "00000000", w)
        self.assertAlmostEqual(field(w, "pl_week"), week.pl, places=2)
        self.assertAlmostEqual(field(w, "pl_before"), folded[0] + week.pl, places=2)
        self.assertEqual(field(w, "bets_won_before"), folded[1] + week.bets_won, w)
        self.assertEqual(field(w, "settings_text"), "1190", w)
        season = recs["season"]
        self.assertEqual(field(season, "bets_ytd"), folded[2] + len(PLAYOFF_BETS), season)
        self.assertEqual(field(season, "bet_ties_ytd"), folded[3] + week.bet_ties, season)
        self.assertEqual(field(season, "picks_won_ytd"), folded[4] + week.picks_won, season)
        self.assertEqual(field(season, "plays_ytd"), folded[5] + plays, season)
        self.assertEqual(field(season, "pick_ties_ytd"), folded[6] + week.pick_ties, season)

    def test_season(self):
        picks = self.play_week1()
        bets = self.monday_replay(picks)
        self.review_week1(picks, bets)
        self.week2_statistics()
        self.week2_monday(self.week2_charts_and_games())
        self.playoff_week()
        self.season_over()


if __name__ == "__main__":
    harness.main()

"""Steps a user takes through QUENTARO, for the season replay: the menus;
the statistics form; the week's game list and the analysis; the review (the
start-up walk is startup.to_main_menu). Every wait names what it waits for;
a timed-out wait shows the screen."""

import os
import time

import harness
from startup import MAIN_MENU_LABELS, wait_main_menu  # noqa: F401 (the replay's names for them)

# The team picker's key of each team number.
TEAM_KEYS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12"

TEAM_NAMES = [None, "San Francisco", "Chicago", "Indianapolis", "Denver", "Philadelphia",
              "Atlanta", "NY Gnts", "Phoenix", "Cincinnati", "NY Jts", "LA Rms", "Detroit",
              "Miami", "New England", "Houston", "Green Bay", "Dallas", "LA Rdrs", "Seattle",
              "Tampa Bay", "Cleveland", "Minnesota", "Washington", "Buffalo", "Pittsburgh",
              "San Diego", "New Orleans", "Kansas City"]

FORM_LABELS = ["Yards Rushing Offense [", "Yards Passing Offense [", "Yards Rushing Defense [",
               "Yards Passing Defense [", "Points Scored For     [", "Points Scored Against ["]

STAT_FIELDS = ["rushing_yards_offense", "passing_yards_offense", "rushing_yards_defense",
               "passing_yards_defense", "points_for", "points_against"]


class Step:
    """Names the step a failure happened in: the screen is shown with it."""

    def __init__(self, t, name):
        self.t, self.name = t, name

    def __enter__(self):
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and not issubclass(kind, AssertionError):
            return False
        if kind is not None:
            screen = "" if "+-----" in str(value) else "\n" + self.t.dump()
            raise AssertionError("step %r failed: %s%s" % (self.name, value, screen)) from value
        return False


def _settled(t, read, want, seconds=5):
    """What `read` gives once it gives `want`, or after `seconds`: on a loaded
    machine the screen may still be drawing when a check looks."""
    end = time.monotonic() + seconds
    got = read()
    while got != want and time.monotonic() < end:
        time.sleep(0.02)
        got = read()
    return got


def check_text(t, row, col, text):
    """An exact text at a place (once the screen has drawn it)."""
    got = _settled(t, lambda: t.text(row, col, len(text)), text)
    assert got == text, "row %d, column %d: %r, expected %r\n%s" % (row, col, got, text, t.dump())


_check_text = check_text


def check_attr(t, row, col, attr):
    got = _settled(t, lambda: t.dos_attr(row, col), attr)
    assert got == attr, "row %d, column %d: attribute %d, expected %d\n%s" % (
        row, col, got, attr, t.dump())


# ------------------------------------------------------------- the menus --

def menu_open(t):
    """Which main-menu items are open (white on blue, not dimmed grey)."""
    return {row: t.dos_attr(row, 40) == 23 for row in MAIN_MENU_LABELS}


def section_intro(t, title):
    t.wait_text(7, 23, title)
    t.wait_text(21, 49, " Press  ◄─┘ ")
    t.key("Enter")


def to_weekly_picker(t):
    """From the main menu to the weekly statistics' team picker: the Data
    Section, Data Entry, Weekly Data."""
    t.key("F1")
    t.wait_text(9, 31, "       Data Entry        ")
    t.key("F1")
    t.wait_text(14, 20, "  Weekly Data  ")
    t.key("Enter")
    t.wait_text(23, 17, "Press The Corresponding Key To Choose A Team")


# ------------------------------------------------------------ the files --

def records(folder):
    """The dump tool's lines of FOOTBALL.DAT by record name ("team 1", "week",
    "slate 3", "season")."""
    text = harness.dump(os.path.join(folder, "FOOTBALL.DAT"))
    out = {}
    for line in text.splitlines():
        key = line.split(":")[0]
        if key.startswith("team "):
            key = " ".join(key.split()[:2])
        out[key] = line
    return out


def field(line, name):
    """A field's value in a dump line (a number as float, a text unquoted)."""
    rest = line.split(" " + name + " ", 1)[1]
    if rest.startswith('"'):
        return rest[1:].split('"', 1)[0]
    return float(rest.split()[0])


# --------------------------------------------------------- statistics --

def enter_team_form(t, team, figures, weekly=True, stored=None, check_form=False):
    """One team of the statistics form: its letter in the team grid and the
    six figures (None: Enter alone); ends at the confirmation question."""
    key = TEAM_KEYS[team - 1]
    t.wait_text(23, 17, "Press The Corresponding Key To Choose A Team")
    t.type(key.lower() if team % 2 else key)
    name = TEAM_NAMES[team]
    t.wait_text(2, 40 - len(name) // 2, name)
    m = 42 if weekly else 54
    stored = stored or [0] * 6
    for n, value in enumerate(figures):
        row = 7 + n
        t.wait_text(row, 10, FORM_LABELS[n])
        t.wait_text(row, m, "►    ◄")
        if check_form:
            check_text(t, row, 33, " %d ]? " % stored[n])
        if value is not None:
            t.type(str(value))
        t.key("Enter")
        if check_form:
            v = value if value is not None else (0 if weekly else stored[n])
            week_fig = v if weekly else v - stored[n]
            total = stored[n] + v if weekly else v
            t.wait_text(row, 47 - len(str(week_fig)), str(week_fig) + " ")
            t.wait_text(row, 59 - len(str(total)), str(total) + " ")
            check_attr(t, row, 46, 7)
            check_attr(t, row, 58, 7)
            check_attr(t, row, 10, 3)
    t.wait_text(15, 15, "Is All Of The Above Data Correct ? ")


def confirm_team(t):
    t.wait_text(15, 15, "Is All Of The Above Data Correct ? ")
    t.wait_text(19, 37, "  YES ")
    t.key("Enter")


def enter_team(t, team, figures, weekly=True, stored=None, check_form=False):
    """One team typed and confirmed (the next screen is not waited for)."""
    enter_team_form(t, team, figures, weekly, stored, check_form)
    confirm_team(t)


# ----------------------------------------------------- game selection --

def wait_spread_question(t, home_name):
    t.wait_text(8, 15, "What Is The Spread For %s? " % home_name.upper())


# The keypad's buttons: (row, column) of a cell inside each.
KEYPAD = {"1": (12, 69), "2": (12, 73), "3": (12, 77), "4": (14, 69), "5": (14, 73),
          "6": (14, 77), "7": (16, 69), "8": (16, 73), "9": (16, 77), "-": (18, 69),
          "0": (18, 73), ".": (18, 77), "Backspace": (20, 69), "Enter": (20, 75)}


def spread_column(home_name):
    """The first column of the spread's field."""
    return 15 + len("What Is The Spread For ") + len(home_name) + 2


def answer_spread(t, home_name, spread, hint=None):
    """Types the home team's spread and confirms the line; `spread` is the
    text typed ("" for Enter alone)."""
    wait_spread_question(t, home_name)
    if hint is not None:
        t.wait_text(8, 62, hint)
    t.type(spread)
    t.key("Enter")
    return confirm_spread(t, home_name, spread)


def confirm_spread(t, home_name, spread):
    value = float(spread) if spread not in ("", "-", ".") else 0.0
    t.wait_text(14, 28, "Verify The Spread, Is It")
    if value == 0:
        t.wait_text(16, 35, " Pick 'Em ")
    else:
        t.wait_text(16, 33, " %s %s" % (home_name.upper(), spread_words(value)))
    t.wait_text(19, 37, "  YES ")
    t.key("Enter")
    return value


def number_text(v):
    """The program's number text: a blank before a non-negative value, no
    decimal point for a whole number."""
    text = ("%d" % v) if v == int(v) else ("%g" % v)
    return text if v < 0 else " " + text


def spread_words(s):
    """The spread as the confirmation line writes it: "- 3 " or "+ 2.5 "."""
    return ("+" if s > 0 else "-") + number_text(abs(s)) + " "


def answer_advantage(t, typed, expect, default_text=" 3]"):
    t.wait_text(6, 10, "How Many Points As A Home Field Advantage ? [◄─┘ =" + default_text)
    if typed:
        t.type(typed)
    t.key("Enter")
    t.wait_text(10, 20, "Home Field Advantage = %s ?" % (number_text(expect) + " "))
    t.wait_text(19, 37, "  YES ")
    t.key("Enter")


def wait_analysis(t):
    t.wait_text(5, 1, "   TEAM        RYF    RYA    PYF    PYA    PTF    PTA    TYF    TYA    #WP   HFA")
    t.wait_text(23, 1, "Please Enter Your Choice...")
    t.wait_text(25, 71, "F10")
    t.quiet(0.15)


def read_pick(t, visitor, home):
    """The pick on row 17 of the analysis screen: "home", "visitor" or None."""
    if t.text(17, 58, 13) == "N O   P L A Y":
        return None
    text = t.text(17, 52, 26)
    assert text.startswith("BET "), t.dump()
    name = text[4:].strip()
    if name.startswith(home.upper() + " "):
        return "home"
    assert name.startswith(visitor + " "), (name, t.dump())
    return "visitor"


def place_bet(t, side, amount, home, visitor, cancel_shown=False):
    """B on the analysis screen, 1 (home) or 2 (visitor), the amount."""
    t.type("b")
    t.wait_text(17, 7, " Bet On:   1) " + home.upper())
    t.wait_text(18, 7, "           2) " + visitor)
    if cancel_shown:
        t.wait_text(19, 7, " [C] To Cancel Current Bet ")
    t.type("1" if side == "home" else "2")
    t.wait_text(19, 8, "Amount Bet:  $ 0")
    t.type(str(amount))
    t.key("Enter")
    team = home.upper() if side == "home" else visitor
    t.wait_text(17, 23, team)
    t.wait_text(17, 1, " Bet:  $%s " % number_text(amount))
    t.wait_text(23, 1, "Please Enter Your Choice...")


def correct_row(t, row, value, weekly=True):
    """NO at the statistics confirmation, the pointer moved down to `row`
    and that row typed again; back at the question."""
    m = 42 if weekly else 54
    t.wait_text(15, 15, "Is All Of The Above Data Correct ? ")
    t.key("Down")
    t.wait_for(lambda t: t.dos_attr(21, 38) == 112, what="NO highlighted")
    t.key("Enter")
    t.wait_text(24, 24, "  Use (↑ ↓) To Move Pointer  ")
    t.wait_text(7, m, "►")
    for _ in range(row - 7):
        t.key("Down")
    t.wait_text(row, m, "►")
    t.key("Enter")
    t.wait_text(24, 24, "     Enter Correct Data    ")
    t.wait_text(row, m, "►    ◄")
    t.type(str(value))
    t.key("Enter")
    t.wait_text(15, 15, "Is All Of The Above Data Correct ? ")


def beeps(t):
    """How many error beeps the program has sounded so far."""
    return t.output_bytes.count(b"\a")


def expect_beep(t, send, what):
    """Sends a refused key and waits for the error beep."""
    before = beeps(t)
    send()
    t.wait_for(lambda t: beeps(t) > before, what="the error beep for " + what)
    t.quiet(0.15)


# ------------------------------------------------------------ settling --

# What the result window says for each code when the home team covers, and
# when the visitor does.
HOME_COVERS = {1: "No Action", 2: " You Won ", 3: " You Lost", 4: "  I Won  ", 5: " We Won !",
               6: "  I Won  ", 7: " I Lost  ", 8: " You Won ", 9: " We Lost "}
VISITOR_COVERS = {1: "No Action", 2: " You Lost", 3: " You Won ", 4: "  I Lost ", 5: " We Lost ",
                  6: " You Won ", 7: " I Won   ", 8: " You Lost", 9: " We Won !"}


class Week:
    """The running results of a reviewed week, settled as the manual's Page 5
    says: the home team's score plus its spread against the visitor's."""

    def __init__(self, vigorish):
        self.vig = vigorish
        self.pl = 0.0
        self.bets_won = self.bets_decided = self.picks_won = self.picks_decided = 0
        self.bet_ties = self.pick_ties = 0

    def settle(self, code, home_spread, home_score, visitor_score, amount):
        """The message and the review letter of one game."""
        play, bet = (code - 1) // 3, (code - 1) % 3  # 0 none, 1 home, 2 visitor
        a, b = home_score + home_spread, visitor_score
        if a == b:
            if bet:
                self.bet_ties += 1
            if play:
                self.pick_ties += 1
            return "   Tie   ", "T" if bet else "Y"
        cover = 1 if a > b else 2
        letter = "Y"
        if bet:
            self.bets_decided += 1
            if bet == cover:
                self.bets_won += 1
                self.pl += amount
                letter = "W"
            else:
                self.pl -= amount * (1 + self.vig)
                letter = "L"
        if play:
            self.picks_decided += 1
            if play == cover:
                self.picks_won += 1
        return (HOME_COVERS if cover == 1 else VISITOR_COVERS)[code], letter


def cut_single(won, decided):
    """A week percentage as the panel shows it: the single-precision fraction
    cut to one decimal."""
    import math
    import struct
    if decided == 0:
        return 0.0
    single = struct.unpack("<f", struct.pack("<f", won / decided))[0]
    return math.floor(single * 1000) / 10


def cut_double(won, decided):
    import math
    if decided == 0:
        return 0.0
    return math.floor(won / decided * 1000) / 10


def money(v):
    """The picture "+$$##,###.##"."""
    return ("%s$%s" % ("+" if v >= 0 else "-", "{:,.2f}".format(abs(v)))).rjust(12)


def dollars(v):
    """The picture "$$##,###"."""
    return ("%s$%s" % ("-" if v < 0 else "", "{:,}".format(int(abs(v))))).rjust(8)


# ------------------------------------------------------------- review --

def spread_text(s):
    """A team's spread on the review's Bet and Play lines."""
    if s == 0:
        return " Pick 'em"
    return (" +" if s > 0 else " ") + number_text(s) + " "


def bet_play_lines(code, home, visitor, hs, amount):
    """(Bet line from column 13, Play line and its column) of a review game."""
    home, vs = home.upper(), -hs
    play, bet = (code - 1) // 3, (code - 1) % 3
    if bet == 0:
        bet_line = "None  {%s %s}" % (home, spread_text(hs)) if play == 0 else "None"
    elif bet == 1:
        bet_line = "$%s on %s %s" % (number_text(amount), home, spread_text(hs))
    else:
        bet_line = "$%s on %s %s" % (number_text(amount), visitor, spread_text(vs))
    if play == 0:
        return bet_line, "None", 54 if bet == 0 else 53
    if play == 1:
        return bet_line, "%s %s" % (home, spread_text(hs)), 53
    return bet_line, "%s %s" % (visitor, spread_text(vs)), 53


def review_game(t, k, home, visitor, code, hs, amount, scores, skip=False, mouse=False,
                wrong=None):
    """One game of The Week In Review: the two scores typed (with the mouse:
    on the keypad) and confirmed with Y (or a click on it), or skipped with
    S. `wrong` scores are typed first and refused with N."""
    t.wait_text(2, 64, "Game #%s" % (" %d " % k))
    t.wait_text(7, 16 - len(home) // 2, home.upper())
    t.wait_text(7, 55 - len(visitor) // 2, visitor)
    bet_line, play_line, play_col = bet_play_lines(code, home, visitor, hs, amount)
    t.wait_text(10, 13, bet_line)
    t.wait_text(10, play_col, play_line)
    check_text(t, 10, 8, "Bet: ")
    check_text(t, 10, 47, "Play: ")
    for typed in ([wrong] if wrong else []) + [scores]:
        t.wait_text(7, 31, "0 ")
        t.wait_text(7, 70, "0 ")
        if mouse:
            t.wait_text(20, 67, "║◄─ │  ◄─┘  ║")
            t.quiet(0.2)
            for col, score in ((31, typed[0]), (70, typed[1])):
                for n, char in enumerate(str(score)):
                    t.click(*KEYPAD[char])
                    t.wait_text(7, col + n, char)
                    t.quiet(0.3)
                t.click(*KEYPAD["Enter"])
                t.quiet(0.3)
        else:
            t.type(str(typed[0]))
            t.key("Enter")
            t.type(str(typed[1]))
            t.key("Enter")
        t.wait_text(14, 25, "Scores Correct ?")
        t.wait_text(14, 43, "(Yes/No/Skip)")
        if typed is wrong:
            t.type("n")
            t.wait_gone(14, 25, "Scores Correct ?")
    if mouse and not skip:
        t.quiet(0.2)
        t.click(14, 45)
    else:
        t.type("s" if skip else "y")
    if not skip:
        t.wait_gone(14, 25, "Scores Correct ?")


def check_panel(t, week, games_bet, stake, plays, reviewed, mode, this_week, before=None,
                keypad=False):
    """The results panel of the review, against the week's own settlement.
    `before` holds the folded figures of earlier weeks (pl, bets won, bets,
    bet ties, plays won, plays, play ties). While the keypad covers columns
    67 to 79 only the cells left of it are checked."""

    def check_text(t, row, col, text):
        if keypad:
            text = text[:max(0, 67 - col)]
        _check_text(t, row, col, text)

    # Labels white on blue, figures bright white on blue.
    check_attr(t, 17, 6, 23)
    check_attr(t, 17, 28, 31)
    check_attr(t, 17, 17 + 21, 31)

    pl_before, won_before, bets_ytd, bet_ties_ytd, picks_ytd, plays_ytd, pick_ties_ytd = \
        before or (0, 0, 0, 0, 0, 0, 0)
    label = "This Week" if this_week else "Last Week"
    if not keypad:
        t.wait_text(15, 74, number_text(reviewed) + " ")
    check_text(t, 15, 6, "Games Bet: │%3d │  Stake: $%s " % (games_bet, number_text(stake)))
    check_text(t, 15, 44, "Picks: │%3d │" % plays)
    check_text(t, 17, 6, "# Of Correct Bets: │%3d │ of │%3d │" % (week.bets_won, week.bets_decided))
    check_text(t, 17, 44, "QNT Correct Picks: │%3d │ of │%3d │"
               % (week.picks_won, week.picks_decided))
    check_text(t, 19, 44, "QNT %s %% :  %5.1f %%" % (label, cut_single(week.picks_won,
                                                                      week.picks_decided)))
    ytd_plays = cut_double(picks_ytd + week.picks_won,
                           week.picks_decided - pick_ties_ytd + plays_ytd)
    check_text(t, 21, 44, "QNT Year To Date %% :  %5.1f %%" % ytd_plays)
    if mode == 1:
        check_text(t, 19, 6, "Player %s %% : %5.1f %%" % (label, cut_single(week.bets_won,
                                                                          week.bets_decided)))
        ytd_bets = cut_double(won_before + week.bets_won,
                              week.bets_decided - bet_ties_ytd + bets_ytd)
        check_text(t, 21, 6, "Player Year To Date %% : %5.1f %%" % ytd_bets)
    else:
        check_text(t, 19, 6, "P/L %s: %s  " % (label, money(week.pl)))
        check_text(t, 21, 6, "P/L YTD: %s" % money(week.pl + pl_before))
    if week.bet_ties:
        check_text(t, 16, 41, "*")
        check_text(t, 24, 4, "* Plus%sTie(s)" % (number_text(week.bet_ties) + " "))
    if week.pick_ties:
        if not keypad:
            check_text(t, 16, 79, "**")
        check_text(t, 25, 3, "** Plus%sTie(s)" % (number_text(week.pick_ties) + " "))


# ----------------------------------------------------------- schedules --

def _season_tables():
    import csv
    import datetime
    base = os.path.join(os.environ["QUENTARO_SOURCE"], "data")
    with open(os.path.join(base, "weeks-1993.csv"), newline="") as f:
        sundays = {int(r["week"]): datetime.date.fromisoformat(r["sunday"].strip())
                   for r in csv.DictReader(f)}
    games = {}
    with open(os.path.join(base, "schedule-1993.csv"), newline="") as f:
        for r in csv.DictReader(f):
            games.setdefault(int(r["week"]), []).append((int(r["visitor"]), int(r["home"].strip())))
    return sundays, games


def schedule_lines(team, scores=None):
    """The 18 lines of a team's schedule from column 15, as the season's fact
    tables give them: the date (the Monday game's with "m"), the visitor from
    column 26 and the home team in capitals from column 47, or the open week.
    scores: {week: (visitor's, home's)} of the games the ledger holds
    reviewed, shown at columns 41-43 and 61-63."""
    import datetime
    sundays, games = _season_tables()
    lines = []
    for w in range(1, 19):
        week = games[w]
        found = [(g, v, h) for g, (v, h) in enumerate(week) if team in (v, h)]
        day = sundays[w]
        if not found:
            lines.append(day.strftime("%m/%d/%y") + " " * 9 + "***  Open Week  ***")
            continue
        g, v, h = found[0]
        monday = g == len(week) - 1
        date = (day + datetime.timedelta(days=1)) if monday else day
        text = date.strftime("%m/%d/%y") + ("m" if monday else " ")
        if scores and w in scores:
            vs, hs = scores[w]
            text = (text.ljust(11) + TEAM_NAMES[v].ljust(15) + str(vs).rjust(3) + " " * 3
                    + TEAM_NAMES[h].upper().ljust(14) + str(hs).rjust(3))
        else:
            text = text.ljust(11) + TEAM_NAMES[v].ljust(21) + TEAM_NAMES[h].upper()
        lines.append(text)
    return lines


# ---------------------------------------------------------- prediction --

def _f32(x):
    import struct
    return struct.unpack("<f", struct.pack("<f", x))[0]


def predict(v, h, wp_v, wp_h, previous, hfa, spread):
    """Both methods, the under/over and the pick, worked out as the manual's
    Page 4 describes them; v and h are the six totals RYF, PYF, RYA, PYA,
    PTF, PTA (previous year already added). Returns a dict."""
    import math
    n = wp_v + wp_h + (30 if previous else 0)
    v_ryf, v_pyf, v_rya, v_pya, v_ptf, v_pta = [_f32(x) for x in v]
    h_ryf, h_pyf, h_rya, h_pya, h_ptf, h_pta = [_f32(x) for x in h]
    v_tyf, v_tya = _f32(v_ryf + v_pyf), _f32(v_rya + v_pya)
    h_tyf, h_tya = _f32(h_ryf + h_pyf), _f32(h_rya + h_pya)
    yv = _f32((v_tyf + h_tya) / n)
    sv = math.floor(yv * v_ptf / v_tyf + 0.5) if v_tyf else math.floor(yv * v_ptf)
    yh = _f32((h_tyf + v_tya) / n)
    sh = (math.floor(yh * h_ptf / h_tyf + 0.5) if h_tyf else math.floor(yh * h_ptf)) + hfa
    total = math.floor((v_ptf + v_pta + h_ptf + h_pta + hfa) / n + 0.5)
    under_over = total if total >= 38 else 38 - (38 - total) // 2
    r = _f32(v_ryf / h_rya) if h_rya else v_ryf
    r = _f32(v_pyf / h_pya + r) if h_pya else _f32(r + v_pyf)
    rv = _f32((v_ptf / h_pta + r) / 3) if h_pta else _f32((r + v_ptf) / 3)
    sv2 = math.floor(_f32((v_ptf + h_pta) / n * rv))
    q = _f32(h_ryf / v_rya) if v_rya else h_ryf
    q = _f32(h_pyf / v_pya + q) if v_pya else _f32(q + h_pyf)
    rh = _f32((h_ptf / v_pta + q) / 3) if v_pta else _f32((q + h_ptf) / 3)
    sh2 = math.floor(_f32((h_ptf + v_pta) / n * rh + hfa))
    d1, d2, m = sh - sv, sh2 - sv2, -spread
    pick = "visitor" if d1 < m and d2 < m else "home" if d1 > m and d2 > m else None
    return dict(sv=sv, sh=sh, d1=d1, sv2=sv2, sh2=sh2, d2=d2, u=under_over, pick=pick)


def previous_totals():
    """Each team's 1992 totals from the shipped previous-season file."""
    text = harness.dump(os.path.join(os.environ["QUENTARO_DATA"], "1992STAT.DAT"))
    out = {}
    for line in text.splitlines():
        if line.startswith("totals "):
            team = int(line.split()[1])
            out[team] = [float(line.split(" " + k + " ")[1].split()[0])
                         for k in ("RYF", "PYF", "RYA", "PYA", "PTF", "PTA")]
    return out


def games_played(week):
    """{(visitor, home): (visitor's games played, home team's)} of a week,
    from the shipped schedule file."""
    text = harness.dump(os.path.join(os.environ["QUENTARO_DATA"], "SCHEDULE.93"))
    out = {}
    for line in text.splitlines():
        if line.startswith("week %d game " % week):
            words = line.split()
            get = lambda k: int(words[words.index(k) + 1])
            out[(get("visitor_team"), get("home_team"))] = (get("visitor_games_played"),
                                                           get("home_games_played"))
    return out


def team_totals(recs, team, previous, prev_totals):
    totals = [field(recs["team %d" % team], f) for f in STAT_FIELDS]
    if previous:
        totals = [a + b for a, b in zip(totals, prev_totals[team])]
    return totals


def check_analysis(t, visitor, home, v, h, wp_v, wp_h, previous, hfa, spread):
    """The analysis screen's table, both methods and the under/over against
    the manual's formulas; returns the pick."""
    want = predict(v, h, wp_v, wp_h, previous, hfa, spread)
    order = (0, 2, 1, 3, 4, 5)   # the screen's columns: RYF RYA PYF PYA PTF PTA
    for row, totals, wp in ((7, v, wp_v), (8, h, wp_h)):
        shown = [int(x) for x in t.text(row, 14, 67).split()]
        tyf, tya = totals[0] + totals[1], totals[2] + totals[3]
        expect = [round(totals[i]) for i in order] + [round(tyf), round(tya), wp]
        if row == 8:
            expect.append(hfa)
        assert shown == expect, "row %d: %r, expected %r\n%s" % (row, shown, expect, t.dump())
    check_text(t, 10, 54, "   Under / Over:  %s " % number_text(want["u"]))
    check_text(t, 12, 30, number_text(want["sv"]) + " ")
    check_text(t, 12, 48, "%s    Diff.  %s " % (number_text(want["sh"]), number_text(want["d1"])))
    check_text(t, 14, 30, number_text(want["sv2"]) + " ")
    check_text(t, 14, 48, "%s    Diff.  %s " % (number_text(want["sh2"]), number_text(want["d2"])))
    got = read_pick(t, visitor, home)
    assert got == want["pick"], "pick %r, expected %r\n%s" % (got, want["pick"], t.dump())
    return got


def check_history(t, visitor, home):
    """The box of the two teams' 1992 meetings, against the shipped
    previous-season file."""
    text = harness.dump(os.path.join(os.environ["QUENTARO_DATA"], "1992STAT.DAT"))
    dates, games = {}, []
    for line in text.splitlines():
        w = line.split()
        if line.startswith("week "):
            dates[int(w[1].rstrip(":"))] = int(w[3])
        elif line.startswith("game "):
            get = lambda k: int(w[w.index(k) + 1])
            games.append((get("week"), get("visitor"), get("home"), get("visitor_score"),
                          get("home_score"), get("home_spread_tenths")))
    t.wait_text(20, 13, "Date       Visitor      Score   Home       Score  H.T.S.")
    t.wait_text(24, 42, "│ * = Post Season Game │")
    met = [g for g in games if {g[1], g[2]} == {visitor, home}]
    assert met, "the teams met in 1992"
    t.wait_gone(21, 13, "Working...")
    t.quiet(0.2)
    for row, (week, v, h, vs, hs, hts) in enumerate(met, start=21):
        d = "%06d" % dates[week]
        check_text(t, row, 11, "%s/%s/%s%s" % (d[2:4], d[4:6], d[0:2], "*  " if week > 17 else "   "))
        check_text(t, row, 22, TEAM_NAMES[v])
        check_text(t, row, 41 - len(number_text(vs)), number_text(vs) + " ")
        check_text(t, row, 43, TEAM_NAMES[h].upper())
        check_text(t, row, 60 - len(number_text(hs)), number_text(hs) + " ")
        check_text(t, row, 63, number_text(hts / 10))

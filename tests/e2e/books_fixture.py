"""A small season's ledger for the end-to-end tests of the books, written
with Debian's sqlite3 from the schema that the manual prints (so a manual
that drifts from the program's schema fails the report's check), and the
sqlite3 readers the tests compare the tools with.

The season is the manual's worked example: week 1 at 10 % vigorish, week 2
at 0 %, a push, a no-play, games without a bet, an unreviewed game."""

import os
import re
import shutil
import subprocess

APPLICATION_ID = 1364474163  # "QT93"

TEAMS = [None, "San Francisco", "Chicago", "Indianapolis", "Denver", "Philadelphia",
         "Atlanta", "NY Gnts", "Phoenix", "Cincinnati", "NY Jts", "LA Rms", "Detroit",
         "Miami", "New England"]

# week, game, visitor, home, spread, pick, bet side, amount, vigorish,
# py visitor/home, sa visitor/home, final visitor/home (None: not reviewed)
GAMES = [
    (1, 1, 2, 1, -3, "home", "home", 100, 0.1, 20, 27, 17, 24, 17, 24),
    (1, 2, 4, 3, 2.5, "visitor", "visitor", 50, 0.1, 24, 20, 23, 19, 21, 20),
    (1, 3, 6, 5, -7, None, None, None, 0.1, 20, 27, 17, 28, 20, 27),
    (2, 1, 8, 7, -3, "home", None, None, 0, 21, 25, 20, 24, 21, 24),
    (2, 2, 10, 9, 0, "visitor", "visitor", 80, 0, 24, 20, 22, 21, 13, 10),
    (2, 3, 12, 11, -1, "home", "home", 40, 0, 17, 20, 18, 21, 20, 17),
    (2, 4, 14, 13, -4.5, "home", "home", 30, 0, 17, 24, 18, 25, None, None),
]
WEEKS = [(1, "1993-09-05", 0.1), (2, "1993-09-12", 0)]


def sqlite3_cli():
    tool = shutil.which("sqlite3")
    if not tool:
        raise AssertionError("sqlite3 is not installed (apt-get install sqlite3)")
    return tool


def query(db, sql):
    """Rows of a query as lists of texts, read by Debian's sqlite3."""
    out = subprocess.run([sqlite3_cli(), "-batch", "-noheader", "-separator", "\t",
                          "-nullvalue", "NULL", db, sql],
                         check=True, capture_output=True, text=True).stdout
    return [line.split("\t") for line in out.splitlines()]


def run_sql(db, sql):
    subprocess.run([sqlite3_cli(), "-batch", db], input=sql, check=True, text=True,
                   capture_output=True)


def manual_schema():
    """The ledger's CREATE statements and PRAGMAs as the manual prints them."""
    path = os.path.join(os.environ["QUENTARO_SOURCE"], "QUENTAR5.DOC")
    text = open(path, encoding="ascii").read().replace("\f", "\n")
    # The page header lines that may cut the block are not SQL.
    lines = [l for l in text.splitlines() if not l.startswith("QUENTARO 1993 ")]
    text = "\n".join(lines)
    start = text.index("CREATE TABLE games (")
    end = text.index("PRAGMA user_version")
    end = text.index(";", end) + 1
    return text[start:end]


def settle(home_score, visitor_score, spread, side):
    a = home_score + spread
    if a == visitor_score:
        return "push", "T"
    covered = "home" if a > visitor_score else "visitor"
    return covered, (None if side is None else ("W" if side == covered else "L"))


def quote(v):
    if v is None:
        return "NULL"
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    return repr(v)


def write_ledger(db, reviewed=True):
    """The fixture season in a new SEASON.DB; with reviewed False only saved."""
    sql = [manual_schema()]
    for week, sunday, vig in WEEKS:
        sql.append("INSERT INTO weeks (week, sunday, vigorish, previous_season) "
                   "VALUES (%d, '%s', %s, 1);" % (week, sunday, vig))
    for (week, game, visitor, home, spread, pick, bet, amount, vig, pyv, pyh, sav, sah,
         vs, hs) in GAMES:
        ats = pick_result = bet_result = bet_pl = reviewed_at = None
        if reviewed and hs is not None:
            ats, _ = settle(hs, vs, spread, None)
            pick_result = settle(hs, vs, spread, pick)[1] if pick else None
            bet_result = settle(hs, vs, spread, bet)[1] if bet else None
            if bet_result == "W":
                bet_pl = float(amount)
            elif bet_result == "L":
                bet_pl = round(-amount * (1 + vig), 2)
            elif bet_result == "T":
                bet_pl = 0.0
            reviewed_at = "1993-09-14T10:00:00Z"
        else:
            vs = hs = None
        values = [week, game, visitor, home, TEAMS[visitor], TEAMS[home], float(spread), 3, 20,
                  pyv, pyh, sav, sah, 41, pick, bet, None if amount is None else float(amount),
                  vig, vs, hs, ats, pick_result, bet_result, bet_pl, "1993-09-10T20:00:00Z",
                  reviewed_at]
        sql.append("INSERT INTO games VALUES (%s);" % ", ".join(quote(v) for v in values))
    run_sql(db, "\n".join(sql) + "\n")


def empty_ledger(db):
    run_sql(db, manual_schema() + "\n")

"""An independent reading of the line-anchored cover chance, from the
formulas of the manual's page on the opinions and the ledger as Debian's
sqlite3 reads it, against quentaro-report's CSV files.

For an opinion's predicted home margin m and the home spread S:
e = m + S; y = home score - visitor score + S for a reviewed game. A game
of week w weighs the reviewed games of the weeks before w:
P = 1/0.35^2 + sum(e^2)/13.86^2, mu = (sum(e y)/13.86^2)/P, and the home
team covers with Phi(mu e / sqrt(13.86^2 + e^2/P)). The pick is the side of
e; the EV of $100 on it is 100 p - 100 (1 + v)(1 - p). The scores leave
the pushes out. The Elo margin is (R_home - R_visitor + 65)/25 from the
ratings before the game that the CSV gives (no 65 in week 22).

Run as a script on a season folder, it prints the figures and the
differences: python3 line_chances.py FOLDER"""

import csv
import io
import math
import os
import subprocess
import sys

import books_fixture as books

SIGMA = 13.86
PRIOR_SD = 0.35
OPINIONS = [("py", "points_per_yard"), ("sa", "sum_of_averages"), ("elo", "elo")]
SUMMARY = ["weight", "weight_low95", "weight_high95", "brier_cover", "log_loss_cover",
           "brier_fit", "log_loss_fit"]
CHANCE_TOLERANCE, EV_TOLERANCE = 0.0002, 0.01


def phi(x):
    return 0.5 * math.erfc(-x / math.sqrt(2))


def ledger_games(db):
    rows = books.query(db, "SELECT week, game, spread, py_visitor, py_home, sa_visitor, sa_home, "
                           "visitor_score, home_score, vigorish FROM games")
    out = []
    for r in rows:
        num = [None if v == "NULL" else float(v) for v in r]
        week, game, spread, pyv, pyh, sav, sah, vs, hs, vig = num
        out.append({
            "key": (int(week), int(game)), "week": int(week), "spread": spread, "vig": vig,
            "py": None if pyv is None or pyh is None else pyh - pyv,
            "sa": None if sav is None or sah is None else sah - sav,
            "y": None if vs is None or hs is None else hs - vs + spread})
    return out


def report_csv(folder, *args):
    done = subprocess.run([os.environ["QUENTARO_REPORT"], "--dir", folder] + list(args)
                          + ["--csv", "-"], capture_output=True, text=True, check=True)
    table = list(csv.reader(io.StringIO(done.stdout, newline="")))
    return [dict(zip(table[0], r)) for r in table[1:]]


def add_elo_margins(games, csv_rows):
    by_key = {(int(r["week"]), int(r["game"])): r for r in csv_rows}
    for g in games:
        r = by_key[g["key"]]
        if r["elo_home"] == "":
            g["elo"] = None
            continue
        field = 0 if g["week"] == 22 else 65
        g["elo"] = (float(r["elo_home"]) - float(r["elo_visitor"]) + field) / 25


def fit(pairs):
    """mu and P from the (e, y) of the games weighed."""
    p = 1 / PRIOR_SD ** 2 + sum(e * e for e, _ in pairs) / SIGMA ** 2
    return sum(e * y for e, y in pairs) / SIGMA ** 2 / p, p


def opinion_figures(games, key):
    """Each game's weight, home chance and EV (None without a margin), and
    the season's summary row."""
    per_game = {}
    for g in games:
        if g[key] is None:
            per_game[g["key"]] = None
            continue
        e = g[key] + g["spread"]
        mu, p = fit([(h[key] + h["spread"], h["y"]) for h in games
                     if h["week"] < g["week"] and h[key] is not None and h["y"] is not None])
        home = phi(mu * e / math.sqrt(SIGMA ** 2 + e * e / p))
        side = home if e > 0 else 1 - home
        ev = None if e == 0 else 100 * side - 100 * (1 + g["vig"]) * (1 - side)
        per_game[g["key"]] = {"weight": mu, "fit": home, "word": phi(e / SIGMA), "ev": ev}
    reviewed = [g for g in games if g[key] is not None and g["y"] is not None]
    mu, p = fit([(g[key] + g["spread"], g["y"]) for g in reviewed])
    summary = {"weight": mu, "weight_low95": mu - 1.96 / math.sqrt(p),
               "weight_high95": mu + 1.96 / math.sqrt(p)}
    if not reviewed:  # nothing weighs the opinion yet: no weight to report
        summary = dict.fromkeys(summary)
    scored = [g for g in reviewed if g["y"] != 0]
    for kind, name in (("word", "cover"), ("fit", "fit")):
        if not scored:
            summary["brier_" + name] = summary["log_loss_" + name] = None
            continue
        chances = [(per_game[g["key"]][kind], g["y"] > 0) for g in scored]
        summary["brier_" + name] = sum((c - o) ** 2 for c, o in chances) / len(chances)
        summary["log_loss_" + name] = -sum(math.log(c if o else 1 - c)
                                           for c, o in chances) / len(chances)
    return per_game, summary


def differences(folder):
    """Every figure of the report's CSV files that disagrees with this
    reading, as (where, what the report says, what this reading gives)."""
    db = os.path.join(folder, "SEASON.DB")
    games = ledger_games(db)
    rows = report_csv(folder)
    add_elo_margins(games, rows)
    summary_rows = {r["opinion"]: r for r in report_csv(folder, "--summary")}
    wrong, figures = [], {}
    for short, name in OPINIONS:
        per_game, summary = opinion_figures(games, short)
        figures[name] = summary
        for r in rows:
            want = per_game[(int(r["week"]), int(r["game"]))]
            cells = [(short + "_weight", "weight", CHANCE_TOLERANCE),
                     (short + "_home_cover_fit", "fit", CHANCE_TOLERANCE),
                     (short + "_ev", "ev", EV_TOLERANCE)]
            for column, kind, tolerance in cells:
                wrong += compare("%s game %s/%s" % (column, r["week"], r["game"]), r[column],
                                 None if want is None else want[kind], tolerance)
        for column in SUMMARY:
            wrong += compare("%s %s" % (name, column), summary_rows[name][column],
                             summary[column], CHANCE_TOLERANCE)
    for name in ("quentaro", "home", "favourite", "underdog", "line"):
        wrong += [(name + " " + c, summary_rows[name][c], None) for c in SUMMARY
                  if summary_rows[name][c] != ""]
    return wrong, figures


def compare(where, cell, want, tolerance):
    if want is None:
        return [] if cell == "" else [(where, cell, None)]
    if cell == "" or abs(float(cell) - want) > tolerance:
        return [(where, cell, want)]
    return []


if __name__ == "__main__":
    found, season = differences(sys.argv[1])
    for opinion, s in season.items():
        print(opinion, " ".join("%s %s" % (k, "-" if v is None else "%.4f" % v)
                                for k, v in s.items()))
    for d in found:
        print("differs: %s: report %r, reading %r" % d)
    sys.exit(1 if found else 0)

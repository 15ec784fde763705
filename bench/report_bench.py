"""quentaro-report over a large ledger: a generated SEASON.DB of 100,000
games (the ledger's own schema as the manual prints it, its checks set aside
while the rows go in, so that a week may hold more than fourteen games) and every form of the report timed
on it (the median of three runs, the whole process, output to /dev/null),
with the largest resident memory of the runs. Then a ledger whose first row
holds a 200 MB text (a formula's start, then x) and whose week 1 has a
200 MB Sunday: the report's time and memory over it. The goal: under a
second in each form, and memory that does not grow with the text. (The
kernel's peak of a child counts the memory of this script at the fork, about
50 MiB: the column's floor, not the report's; /usr/bin/time -f %M shows the
report's own.)

    /usr/bin/python3 bench/report_bench.py BUILD_DIR
"""

import os
import random
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

APPLICATION_ID = 1364474163
def settle(hs, vs, spread, side):
    a = hs + spread
    if a == vs:
        return "push", "T"
    covered = "home" if a > vs else "visitor"
    return covered, None if side is None else ("W" if side == covered else "L")


def game_row(rng, n):
    week = n % 22 + 1
    visitor, home = rng.sample(range(1, 29), 2)
    spread = rng.choice([-7, -3.5, -3, -1, 0, 1, 2.5, 3, 6.5])
    pick = rng.choice(["home", "visitor", None])
    bet = pick if rng.random() < 0.6 else None
    amount = 100.0 if bet else None
    vig = 0.1 if week % 2 else 0
    pyv, pyh, sav, sah = (rng.randint(10, 35) for _ in range(4))
    vs, hs = rng.randint(0, 40), rng.randint(0, 40)
    ats, _ = settle(hs, vs, spread, None)
    pick_result = settle(hs, vs, spread, pick)[1] if pick else None
    bet_result = settle(hs, vs, spread, bet)[1] if bet else None
    bet_pl = None
    if bet_result:
        bet_pl = {"W": 100.0, "L": round(-100 * (1 + vig), 2), "T": 0.0}[bet_result]
    return (week, n // 22 + 1, visitor, home, "V", "H", float(spread), 3, 20, pyv, pyh, sav, sah,
            41, pick, bet, amount, vig, vs, hs, ats, pick_result, bet_result, bet_pl,
            "1993-09-10T20:00:00Z", "1993-09-14T10:00:00Z")


def manual_schema():
    """The ledger's CREATE statements as the manual prints them (a ledger of
    any other schema is refused)."""
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    text = open(os.path.join(source, "QUENTAR5.DOC"), encoding="ascii").read().replace("\f", "\n")
    lines = [l for l in text.splitlines() if not l.startswith("QUENTARO 1993 ")]
    text = "\n".join(lines)
    start = text.index("CREATE TABLE games (")
    return text[start:text.index("PRAGMA application_id", start)]


def make_ledger(path, games, big_text=0):
    db = sqlite3.connect(path)
    db.executescript(manual_schema())
    db.execute("PRAGMA ignore_check_constraints = ON")
    rng = random.Random(1993)
    db.executemany("INSERT INTO games VALUES (%s)" % ",".join("?" * 26),
                   (game_row(rng, n) for n in range(games)))
    for week in range(1, 23):
        sunday = "1993-09-%02d" % week
        db.execute("INSERT INTO weeks (week, sunday, vigorish, previous_season) VALUES (?,?,?,1)",
                   (week, sunday, 0.1 if week % 2 else 0))
    if big_text:
        db.execute("UPDATE games SET saved_at = ? WHERE rowid = 1", ("=" + "x" * big_text,))
        db.execute("UPDATE weeks SET sunday = ? WHERE week = 1", ("y" * big_text,))
    db.execute("PRAGMA application_id = %d" % APPLICATION_ID)
    db.execute("PRAGMA user_version = 2")
    db.commit()
    db.close()


def timed(argv):
    """Seconds of one run and the largest resident memory of it in MiB (read
    as the kernel counts it for the child)."""
    start = time.monotonic()
    with open(os.devnull, "wb") as null:
        done = subprocess.Popen(argv, stdout=null, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(done.pid, 0)
        done.stderr.read()
        done.stderr.close()
    seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("%s: exit %d" % (" ".join(argv), os.waitstatus_to_exitcode(status)))
    return seconds, usage.ru_maxrss / 1024


FORMS = [
    ("text", []),
    ("csv", ["--csv", "-"]),
    ("html", ["--html", "{page}"]),
    ("summary", ["--summary"]),
    ("summary csv", ["--summary", "--csv", "-"]),
    ("week 5", ["--week", "5"]),
    ("ratings", ["--ratings"]),
]


def bench(tool, folder, label):
    page = os.path.join(folder, "report.html")
    print("%s" % label)
    print("  %-14s %9s %10s" % ("form", "seconds", "peak MiB"))
    for name, args in FORMS:
        argv = [tool, "--dir", folder] + [a.format(page=page) for a in args]
        probe = subprocess.run(argv, capture_output=True)
        if probe.returncode == 2:
            print("  %-14s %9s" % (name, "(no such form)"))
            continue
        runs = [timed(argv) for _ in range(3)]
        print("  %-14s %9.3f %10.1f" % (name, statistics.median(r[0] for r in runs),
                                       max(r[1] for r in runs)))


def main():
    if sys.argv[1:2] == ["--make"]:
        make_ledger(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        return
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    tool = os.path.join(build, "quentaro-report")
    top = tempfile.mkdtemp(prefix="quentaro-report-bench-")
    try:
        for label, games, big in (("100,000 games", 100000, 0),
                                  ("300 games, one 200 MB text", 300, 200 * 1024 * 1024)):
            folder = os.path.join(top, label.split()[0].replace(",", ""))
            os.makedirs(folder)
            for name in ("1992STAT.DAT", "SCHEDULE.93"):
                source = os.path.join(build, "data", name)
                if os.path.exists(source):
                    shutil.copy(source, folder)
            # Made by a process of its own: a child forked from this one
            # would count this one's memory in its own peak.
            subprocess.run([sys.executable, __file__, "--make", os.path.join(folder, "SEASON.DB"),
                            str(games), str(big)], check=True)
            bench(tool, folder, label)
    finally:
        shutil.rmtree(top, True)


if __name__ == "__main__":
    main()

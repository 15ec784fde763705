"""quentaro-import killed at random moments: each trial imports a week's
yards into a fresh season folder, sends SIGKILL after a random delay within
the import's own running time, then runs the same import again without
--again, as a user would after a crash. A trial is counted twice when the
week's yards are in FOOTBALL.DAT twice, lost when the second run refused
the file while the first never wrote it; the goal is none of either.

    /usr/bin/python3 bench/import_kill_bench.py BUILD_DIR [TRIALS [IMPORT_TOOL]]

(IMPORT_TOOL: another build's quentaro-import, the data and the dump tool
still taken from BUILD_DIR.)
"""

import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

WEEK = ("team,rush_for,pass_for,rush_against,pass_against\n" +
        "".join("%d,%d,%d,%d,%d\n" % (t, 100 + t, 200 + t, 90 + t, 180 + t)
                for t in range(1, 29)))


def rush_of_team_1(dump, folder):
    out = subprocess.run([dump, os.path.join(folder, "FOOTBALL.DAT")], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.match(r"team 1 .*?: ats \"[^\"]*\" (.*)", line)
        if m:
            words = m.group(1).split()
            return float(words[words.index("rushing_yards_offense") + 1])
    raise SystemExit("no team 1 in the dump")


def fresh_folder(build, top, n):
    folder = os.path.join(top, "t%d" % n)
    os.makedirs(folder)
    for name in ("FOOTBALL.DAT", "SCHEDULE.93", "1992STAT.DAT"):
        shutil.copy(os.path.join(build, "data", name), folder)
    with open(os.path.join(folder, "week.csv"), "w") as f:
        f.write(WEEK)
    return folder


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    trials = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    tool = sys.argv[3] if len(sys.argv) > 3 else os.path.join(build, "quentaro-import")
    dump = os.path.join(build, "quentaro-dump")
    top = tempfile.mkdtemp(prefix="quentaro-import-kill-")
    rng = random.Random(1993)
    try:
        # The import's running time, to spread the kills over.
        runs = []
        for n in range(5):
            folder = fresh_folder(build, top, 100000 + n)
            start = time.monotonic()
            subprocess.run([tool, "--dir", folder, "week.csv"], cwd=folder, check=True,
                           capture_output=True)
            runs.append(time.monotonic() - start)
        span = statistics.median(runs)
        killed = twice = lost = 0
        for n in range(trials):
            folder = fresh_folder(build, top, n)
            base = rush_of_team_1(dump, folder)
            p = subprocess.Popen([tool, "--dir", folder, "week.csv"], cwd=folder,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, span))
            p.send_signal(signal.SIGKILL)
            killed += p.wait() == -signal.SIGKILL
            again = subprocess.run([tool, "--dir", folder, "week.csv"], cwd=folder,
                                   capture_output=True)
            final = rush_of_team_1(dump, folder)
            twice += final == base + 2 * 101
            lost += final == base and again.returncode != 0
            shutil.rmtree(folder, True)
        print("import's running time %.1f ms; %d trials, %d killed before the end" %
              (span * 1000, trials, killed))
        print("counted twice: %d; lost (refused, never written): %d" % (twice, lost))
    finally:
        shutil.rmtree(top, True)


if __name__ == "__main__":
    main()

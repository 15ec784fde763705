"""Fixtures that write a stored week straight into a copy of FOOTBALL.DAT,
for the end-to-end tests that start from a saved slate."""

import csv
import os
import struct


def mbf(value):
    """A number as the 4-byte MBF single of the data files."""
    if value == 0:
        return b"\0\0\0\0"
    bits = struct.unpack("<I", struct.pack("<f", value))[0]
    sign = bits >> 31
    exponent = ((bits >> 23) & 0xFF) + 2
    mantissa = bits & 0x7FFFFF
    return bytes([mantissa & 0xFF, (mantissa >> 8) & 0xFF,
                  (sign << 7) | (mantissa >> 16), exponent])


def week_games(week):
    """(visitor, home) of each game of a 1993 week, from the season's table."""
    path = os.path.join(os.environ["QUENTARO_SOURCE"], "data", "schedule-1993.csv")
    with open(path, newline="") as f:
        return [(int(r["visitor"]), int(r["home"])) for r in csv.DictReader(f)
                if int(r["week"]) == week]


def store_slate(folder, week, games):
    """Writes the week's slate as a saved one waiting for review: last week run
    `week`, every game with the home team's spread -3, advantage 3, no bet."""
    path = os.path.join(folder, "FOOTBALL.DAT")
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        week_record = 29 * 32
        data[week_record + 20:week_record + 24] = b"0%2d0" % week
        for k, (visitor, home) in enumerate(games, start=1):
            at = (29 + k) * 32
            data[at:at + 32] = (mbf(home) + b"    " + mbf(visitor) + mbf(-3) + mbf(3)
                                + mbf(0) + mbf(1) + b"N   ")
        f.seek(0)
        f.write(data)


def replay_rest(t, first, last):
    """Games first..last of Run This Weeks Games with the stored answers:
    a bare Enter takes the stored spread (the home team giving 3), YES, the
    stored advantage, YES, Next Game."""
    for g in range(first, last + 1):
        t.wait_text(2, 19, " * * * *       GAME #%s" % (" %d " % g))
        t.wait_text(8, 15, "What Is The Spread For ")
        t.wait_text(8, 62, "{-3 }")
        t.key("Enter")
        t.wait_text(14, 28, "Verify The Spread, Is It")
        t.wait_for(lambda t: t.text(16, 1, 80).rstrip().endswith(" - 3"),
                   what="the stored spread confirmed")
        t.key("Enter")
        t.wait_text(6, 10, "How Many Points As A Home Field Advantage")
        t.key("Enter")
        t.wait_text(10, 20, "Home Field Advantage =  3  ?")
        t.key("Enter")
        t.wait_text(23, 1, "Please Enter Your Choice...")
        t.key("Enter")

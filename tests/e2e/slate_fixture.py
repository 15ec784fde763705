"""Fixtures that write a stored week straight into a copy of FOOTBALL.DAT,
for the end-to-end tests that start from a saved slate. The record numbers
and field places are this file's own reading of FOOTBALL.DAT, written out
once for every end-to-end test that writes into it."""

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


# FOOTBALL.DAT: 45 records of 32 bytes, numbered from 1.
RECORD_BYTES = 32
UNUSED_RECORD = 29
WEEK_RECORD = 30
FIRST_SLATE_RECORD = 31      # record 30 + k holds game k of the slate
WEEK_TALLY = (0, 8)          # (offset, width) in the week record
SETTINGS_TEXT = (20, 4)
REVIEW_MARK = (28, 4)        # in a slate record


def record_start(record):
    """The first byte of a record."""
    return (record - 1) * RECORD_BYTES


def slate_start(k):
    """The first byte of game k's slate record."""
    return record_start(FIRST_SLATE_RECORD + k - 1)


def put_field(data, start, field, value):
    """Writes a text field (offset, width) of the record at `start`."""
    offset, width = field
    assert len(value) == width, value
    data[start + offset:start + offset + width] = value


def put_week_field(data, field, value):
    put_field(data, record_start(WEEK_RECORD), field, value)


def slate_record(home, visitor, spread=-3, advantage=3, amount=0, code=1, mark=b"N   "):
    """The 32 bytes of a slate record: the home team followed by four blanks,
    the visitor, the spread, the advantage, the bet, the code and the mark."""
    return (mbf(home) + b"    " + mbf(visitor) + mbf(spread) + mbf(advantage)
            + mbf(amount) + mbf(code) + mark)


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
        put_week_field(data, SETTINGS_TEXT, b"0%2d0" % week)
        for k, (visitor, home) in enumerate(games, start=1):
            at = slate_start(k)
            data[at:at + RECORD_BYTES] = slate_record(home, visitor)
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

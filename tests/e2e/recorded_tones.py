"""The speaker's sound as SDL's disk audio driver records it (signed 16-bit
little-endian mono samples at the rate the program opens the device with),
cut into its tones and measured: each tone's frequency from its zero
crossings, its length from its count of samples.

    rec = recorded_tones.Recording()        # env=rec.env() for the program
    ...run the program...
    for hz, samples in rec.tones(): ...
"""

import array
import os
import sys
import tempfile

RATE = 48000                            # the speaker's sample rate
TICK_SECONDS = 65536 / 1193182          # one timer tick


def tick_samples(ticks):
    return ticks * TICK_SECONDS * RATE


def read_samples(path):
    data = array.array("h")
    with open(path, "rb") as f:
        raw = f.read()
    data.frombytes(raw[: len(raw) // 2 * 2])
    if sys.byteorder != "little":
        data.byteswap()
    return data


def cut_tones(samples, rate=RATE):
    """[(hz, length in samples)] of the tones in order. A tone is a stretch
    of one wave: silence (zero samples) ends one, and so does a change of the
    distance between zero crossings by more than 8 %."""
    tones = []
    n = len(samples)
    i = 0
    while i < n:
        if samples[i] == 0:
            i += 1
            continue
        start = i
        while i < n and samples[i] != 0:
            i += 1
        tones.extend(_cut_run(samples, start, i, rate))
    return tones


def _cut_run(s, start, end, rate):
    crossings = [k for k in range(start + 1, end) if (s[k] > 0) != (s[k - 1] > 0)]
    groups = []  # [first crossing, [half periods]]
    for a, b in zip(crossings, crossings[1:]):
        d = b - a
        if groups:
            recent = groups[-1][1][-8:]
            mean = sum(recent) / len(recent)
            if abs(d - mean) <= 0.08 * mean:
                groups[-1][1].append(d)
                continue
        groups.append([a, [d]])
    # A half period cut by the change of tone stands alone: it belongs to the
    # tone before it.
    groups = [g for g in groups if len(g[1]) >= 4]
    tones = []
    for k, (first, halves) in enumerate(groups):
        begin = start if k == 0 else first
        finish = end if k + 1 == len(groups) else groups[k + 1][0]
        hz = rate / (2 * sum(halves) / len(halves))
        tones.append((hz, finish - begin))
    return tones


class Recording:
    """A file for SDL's disk audio driver, removed at the end."""

    def __init__(self):
        fd, self.path = tempfile.mkstemp(prefix="quentaro-sound-", suffix=".raw")
        os.close(fd)
        os.unlink(self.path)  # the driver makes it; none there means no device opened

    def env(self):
        return {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.path}

    def exists(self):
        return os.path.exists(self.path)

    def tones(self):
        return cut_tones(read_samples(self.path))

    def close(self):
        if os.path.exists(self.path):
            os.unlink(self.path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def assert_tones(test, found, expected):
    """found [(hz, samples)] holds the expected [(hz, ticks)] in order, each
    within 1.5 % in frequency and a couple of half periods (and 1 %) in
    length."""
    test.assertGreaterEqual(len(found), len(expected), "tones found: %r" % (found,))
    for k, ((hz, samples), (want_hz, ticks)) in enumerate(zip(found, expected)):
        want = tick_samples(ticks)
        test.assertAlmostEqual(hz, want_hz, delta=want_hz * 0.015,
                               msg="tone %d: %.1f Hz for %d samples" % (k, hz, samples))
        slack = 2 * RATE / (2 * want_hz) + want * 0.01
        test.assertAlmostEqual(samples, want, delta=slack,
                               msg="tone %d of %d Hz: %d samples, %d ticks are %.0f"
                               % (k, want_hz, samples, ticks, want))

"""Debian's chromium, headless, for the HTML report: a screenshot, the DOM
as the browser built it, and the console messages the page caused (which
chromium logs on standard error as "...:CONSOLE...] "message", source: ...").

A missing chromium is a failure, never a skip (tools/ensure-deps.sh test
installs it)."""

import os
import shutil
import struct
import subprocess
import tempfile
import zlib
from html.parser import HTMLParser


def chromium():
    for name in ("chromium", "chromium-browser"):
        tool = shutil.which(name)
        if tool:
            return tool
    raise AssertionError("chromium is not installed (apt-get install chromium)")


def run(url, *extra, timeout=180):
    """Runs headless chromium on a URL with a fresh profile; gives
    (stdout, the console lines of stderr)."""
    profile = tempfile.mkdtemp(prefix="quentaro-chromium-")
    try:
        args = [chromium(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--user-data-dir=" + profile,
                "--enable-logging=stderr", "--v=0"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        done = subprocess.run(args + list(extra) + [url], capture_output=True, text=True,
                              timeout=timeout)
        if done.returncode != 0:
            raise AssertionError("chromium ended with %d:\n%s" % (done.returncode, done.stderr))
        console = [l for l in done.stderr.splitlines() if ":CONSOLE" in l]
        return done.stdout, console
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def png_facts(path):
    """(width, height, distinct byte values of the pixel data) of a PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG: %s" % path
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    return width, height, len(set(zlib.decompress(idat)))


class Elements(HTMLParser):
    """Every element's tag and attributes, in document order."""

    def __init__(self, text):
        super().__init__()
        self.found = []
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        self.found.append((tag, dict(attrs)))

    def where(self, tag=None, **has):
        out = []
        for t, a in self.found:
            if tag and t != tag:
                continue
            if all((a.get(k.replace("_", "-")) == v) if v is not True
                   else k.replace("_", "-") in a for k, v in has.items()):
                out.append(a)
        return out

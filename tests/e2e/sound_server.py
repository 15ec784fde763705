"""A sound server of the tests' own, as a desktop user has one: PulseAudio
with a null sink, in a runtime folder of its own, so that the program's
audio goes through the real client library (its shared memory, its
socket) the way it does on a desktop.

    with sound_server.PulseServer() as pulse:
        harness.Term(..., env=pulse.env())
        pulse.clients()     # the names of the clients that connected
"""

import os
import shutil
import subprocess
import tempfile
import time


class PulseServer:
    def __init__(self):
        binary = shutil.which("pulseaudio")
        if binary is None:
            raise AssertionError("pulseaudio is missing (tools/ensure-deps.sh test installs it)")
        self.dir = tempfile.mkdtemp(prefix="quentaro-pulse-")
        os.chmod(self.dir, 0o700)
        self.socket = os.path.join(self.dir, "pulse", "native")
        self.log_path = os.path.join(self.dir, "server.log")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.dir, HOME=self.dir)
        env.pop("PULSE_SERVER", None)
        self._log = open(self.log_path, "wb")
        # -n: none of the system's configuration; a null sink and the local
        # socket only. (Run as root, it warns that it is meant for a user's
        # session, and serves all the same.)
        self.proc = subprocess.Popen(
            [binary, "--daemonize=no", "--exit-idle-time=-1", "-n", "-v",
             "--load=module-null-sink", "--load=module-native-protocol-unix"],
            env=env, stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log)
        end = time.monotonic() + 15
        while not os.path.exists(self.socket):
            if self.proc.poll() is not None or time.monotonic() > end:
                self.close()
                raise AssertionError("the sound server did not start:\n" + self.log())
            time.sleep(0.05)

    def env(self):
        """What a program needs to find the server, and SDL told to use it."""
        return {"XDG_RUNTIME_DIR": self.dir, "HOME": self.dir,
                "PULSE_SERVER": "unix:" + self.socket, "SDL_AUDIODRIVER": "pulseaudio"}

    def log(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def clients(self):
        """The names of the clients that have left, as the server logs them."""
        names = []
        for line in self.log().splitlines():
            if "client.c: Freed" in line and '"' in line:
                names.append(line.split('"')[1])
        return names

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self._log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

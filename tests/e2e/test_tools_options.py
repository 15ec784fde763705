"""One command line on every tool: -h/--help prints the usage on standard
output, -V/--version the tool's name and version (exit 0); an unknown option
is refused with exit 2 and the usage's first line on standard error. And
build/quentaro-newseason works from the build folder as the installed one
does from its prefix. The package installs of make run and make test say one
line per step and keep apt's output in build/apt.log."""

import os
import shutil
import subprocess
import tempfile
import unittest

import harness

BUILD = os.path.dirname(os.environ["QUENTARO_DUMP"])
TOOLS = {
    "quentaro-import": os.environ["QUENTARO_IMPORT"],
    "quentaro-dump": os.environ["QUENTARO_DUMP"],
    "quentaro-newseason": os.path.join(BUILD, "quentaro-newseason"),
}
VERSION = "1.0.0"

# (arguments, exit status, what standard output starts with, what standard
# error starts with); NAME stands for the tool's name.
CASES = [
    (["-h"], 0, "usage: NAME ", ""),
    (["--help"], 0, "usage: NAME ", ""),
    (["-V"], 0, "NAME %s\n" % VERSION, ""),
    (["--version"], 0, "NAME %s\n" % VERSION, ""),
    (["-q", "x"], 2, "", "NAME: unknown option -q\nusage: NAME "),
    (["--x-ray", "x"], 2, "", "NAME: unknown option --x-ray\nusage: NAME "),
    (["--x-ray=1", "x"], 2, "", "NAME: unknown option --x-ray\nusage: NAME "),
    ([], 2, "", "NAME: "),
]


class CommandLine(unittest.TestCase):
    def test_every_tool_takes_help_version_and_refuses_unknown_options(self):
        for name, path in TOOLS.items():
            for args, status, out, err in CASES:
                with self.subTest(tool=name, args=args):
                    done = subprocess.run([path] + args, capture_output=True, text=True,
                                          cwd=tempfile.gettempdir())
                    self.assertEqual(done.returncode, status, done.stderr)
                    self.assertTrue(done.stdout.startswith(out.replace("NAME", name)),
                                    done.stdout)
                    self.assertTrue(done.stderr.startswith(err.replace("NAME", name)),
                                    done.stderr)
                    if status == 2:
                        self.assertIn("usage: %s " % name, done.stderr)
                        self.assertEqual(done.stdout, "")
                    if not out.startswith("usage"):
                        continue
                    # The usage names every option the tool takes.
                    for option in ("-h, --help", "-V, --version"):
                        self.assertIn(option, done.stdout)

    def test_newseason_from_the_build_folder(self):
        folder = os.path.join(tempfile.mkdtemp(prefix="quentaro-e2e-"), "new season")
        done = subprocess.run([TOOLS["quentaro-newseason"], folder], capture_output=True,
                              text=True, cwd="/")
        self.assertEqual(done.returncode, 0, done.stderr)
        for name in harness.DATA_FILES:
            with open(os.path.join(folder, name), "rb") as a, \
                    open(os.path.join(BUILD, "data", name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)
        self.assertTrue(os.path.isfile(os.path.join(folder, "QUENTAR5.DOC")))
        again = subprocess.run([TOOLS["quentaro-newseason"], "--", folder], capture_output=True,
                               text=True)
        self.assertEqual(again.returncode, 1)
        self.assertIn("already exists; it is left as it is", again.stderr)

    def test_package_installs_say_one_line_per_step_and_log_apts_output(self):
        # A copy of the script in a tree of its own, with stand-ins for the
        # package tools: every package missing, apt-get talkative, and
        # failing on demand; run as root.
        tree = tempfile.mkdtemp(prefix="quentaro-e2e-")
        self.addCleanup(shutil.rmtree, tree, True)
        os.makedirs(os.path.join(tree, "tools"))
        os.makedirs(os.path.join(tree, "bin"))
        shutil.copy(os.path.join(os.environ["QUENTARO_SOURCE"], "tools/ensure-deps.sh"),
                    os.path.join(tree, "tools"))
        for name, body in (("dpkg-query", "echo unknown"), ("id", "echo 0"),
                           ("apt-get", 'for i in 1 2 3; do echo "apt says $i: $*"; done\n'
                                       '[ "$1" != install ] || [ -z "${APT_FAILS:-}" ] || exit 100')):
            path = os.path.join(tree, "bin", name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\n%s\n" % body)
            os.chmod(path, 0o755)
        env = dict(os.environ, PATH=os.path.join(tree, "bin") + ":" + os.environ["PATH"])
        script = os.path.join(tree, "tools", "ensure-deps.sh")
        log = os.path.join(tree, "build", "apt.log")

        done = subprocess.run([script, "format"], capture_output=True, text=True, env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.splitlines(), [
            "ensure-deps: updating the package lists (apt's output: build/apt.log)",
            "ensure-deps: installing git clang-format python3 (apt's output: build/apt.log)",
            "ensure-deps: 3 package(s) installed"])
        self.assertEqual(done.stderr, "")
        with open(log) as f:
            self.assertEqual(len(f.read().splitlines()), 6)

        failed = subprocess.run([script, "format"], capture_output=True, text=True,
                                env=dict(env, APT_FAILS="1"))
        self.assertEqual(failed.returncode, 1)
        self.assertEqual(len(failed.stdout.splitlines()), 2)
        self.assertIn("ensure-deps: installing git clang-format python3 failed; the end of %s:\n"
                      "apt says 1: update" % log, failed.stderr)


if __name__ == "__main__":
    harness.main()

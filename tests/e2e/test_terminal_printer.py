"""The real binary with --printer lp: the chart's printout goes to the print
spooler as one job, as UTF-8 text on lp's input, and a spooler that fails is
a printer error the program lives through. Without --printer, a print finds
no printer, and the end of the run says how to name one. A printer that
cannot take the copy (/dev/full, a file that cannot grow) is not ready or
fails the copy, says so at once on the screen and once at the end with the
system's reason."""

import os
import resource
import stat
import unittest

import harness
import startup


def to_spread_chart(t):
    startup.to_main_menu(t, week=1, date="09/05/93")
    t.key("F1")
    t.wait_text(3, 28, "    Data   Section    ")
    t.key("F2")
    t.wait_text(7, 23, "      Teams vs. The Spread      ")
    t.key("Enter")
    t.wait_text(3, 39, "NFC")


def fake_lp(folder, body):
    """A stand-in lp on a PATH of its own."""
    bindir = os.path.join(folder, "bin")
    os.mkdir(bindir)
    lp = os.path.join(bindir, "lp")
    with open(lp, "w") as f:
        f.write("#!/bin/sh\n" + body + "\n")
    os.chmod(lp, stat.S_IRWXU)
    return {"PATH": bindir + ":/usr/bin:/bin"}


class Spooler(unittest.TestCase):
    def test_chart_is_one_job_on_lps_input(self):
        folder = harness.play_folder()
        jobs = os.path.join(folder, "job")
        env = fake_lp(folder, 'n=$(ls %s* 2>/dev/null | wc -l); cat > %s$n; echo "request id is x"'
                      % (jobs, jobs))
        with harness.Term(args=["--date", "09-05-1993", "--printer", "lp"], cwd=folder,
                          env=env) as t:
            to_spread_chart(t)
            t.type("p")
            t.wait_text(24, 47, "  Printing Chart...  ")
            t.wait_gone(24, 47, "  Printing Chart...  ")
            t.wait_text(25, 37, " P  Print Chart ")
            t.quiet(0.3)
            self.assertTrue(os.path.exists(jobs + "0"), os.listdir(folder))
            self.assertFalse(os.path.exists(jobs + "1"))
            with open(jobs + "0", encoding="utf-8", newline="") as f:
                printed = f.read()
            self.assertIn("│  Teams vs. The Spread  │", printed)
            self.assertTrue(printed.endswith("\f"), repr(printed[-20:]))
            # lp's own message never reaches the screen
            self.assertFalse(any("request id" in r for r in t.rows()), t.dump())
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

    def test_failing_spooler_is_a_printer_error_not_a_crash(self):
        folder = harness.play_folder()
        env = fake_lp(folder, "exec 0<&-; exit 1")
        with harness.Term(args=["--date", "09-05-1993", "--printer", "lp"], cwd=folder,
                          env=env) as t:
            to_spread_chart(t)
            t.type("p")
            t.quiet(1.0)
            self.assertIsNone(t.poll_exit(), t.dump())
            # A page the spooler did not take shows the printer dialog, which
            # Esc answers (F10 does not end it); else Esc leaves the chart.
            t.key("Esc")
            t.quiet(0.5)
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)

    def test_slow_spooler_never_freezes_the_screen(self):
        folder = harness.play_folder()
        job = os.path.join(folder, "job")
        env = fake_lp(folder, "sleep 60; cat > %s" % job)
        with harness.Term(args=["--date", "09-05-1993", "--printer", "lp"], cwd=folder,
                          env=env) as t:
            to_spread_chart(t)
            t.type("p")
            t.wait_text(24, 47, "  Printing Chart...  ")
            t.wait_gone(24, 47, "  Printing Chart...  ", timeout=10)
            t.wait_text(25, 37, " P  Print Chart ", timeout=10)
            self.assertFalse(os.path.exists(job))  # lp is still at work
            t.key("F10")
            self.assertEqual(t.wait_exit(timeout=10), 0)


def print_refused(t):
    """P on the chart: the printer dialog at once instead of the copy's
    message; Esc gives the copy up and the chart's keys come back."""
    t.type("p")
    t.wait_text(22, 47, "  Printer Not Ready...  ")
    t.key("Esc")
    t.wait_text(22, 45, "     Print Cancelled...    ")
    t.wait_text(25, 37, " P  Print Chart ")
    assert not any("Printing Chart" in r for r in t.rows()), t.dump()


class PrinterThatCannotTakeTheCopy(unittest.TestCase):
    def test_a_full_device_fails_its_ready_test(self):
        folder = harness.play_folder()
        err = os.path.join(folder, "stderr.txt")
        with harness.Term(args=["--date", "09-05-1993", "--printer", "/dev/full"], cwd=folder,
                          stderr=err) as t:
            to_spread_chart(t)
            print_refused(t)
            print_refused(t)  # twice: still one line at the end
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
        with open(err) as f:
            self.assertEqual(f.read(), "quentaro: the printer /dev/full did not take its ready "
                                       "test: No space left on device\n")

    def test_a_file_that_cannot_grow_fails_the_copy_and_keeps_whole_pages(self):
        # The file-size limit stands for a disk that fills: the file takes
        # the first kilobytes of the page, then no more.
        folder = harness.play_folder()
        err = os.path.join(folder, "stderr.txt")
        paper = os.path.join(folder, "printout.txt")
        earlier = "an earlier page\r\n" * 3000 + "\f"
        with open(paper, "w", newline="") as f:
            f.write(earlier)
        limit = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (len(earlier) + 1024, limit[1]))
        try:
            t = harness.Term(args=["--date", "09-05-1993", "--printer", paper, "--no-ledger",
                                   "--sound", "off"], cwd=folder, stderr=err)
        finally:
            resource.setrlimit(resource.RLIMIT_FSIZE, limit)
        with t:
            to_spread_chart(t)
            print_refused(t)
            with open(paper, newline="") as f:
                self.assertEqual(f.read(), earlier, "the cut-off page is taken away again")
            t.key("F10")
            self.assertEqual(t.wait_exit(), 0)
        with open(err) as f:
            self.assertEqual(f.read(), "quentaro: a printout to %s was not written whole: File "
                                       "too large\n" % paper)


class NoPrinter(unittest.TestCase):
    HINT = ("quentaro: no printer was named: --printer FILE adds printouts to a file, "
            "--printer lp sends them to the print spooler\n")

    def test_a_print_without_a_printer_names_the_option_at_the_end(self):
        # With a --printer that is not ready the user named one: no advice,
        # the system's reason.
        for args, said in (([], self.HINT),
                           (["--printer", "/no-such-folder/paper"],
                            "quentaro: the printer /no-such-folder/paper cannot be opened: No "
                            "such file or directory\n")):
            with self.subTest(args=args):
                folder = harness.play_folder()
                err = os.path.join(folder, "stderr.txt")
                with harness.Term(args=["--date", "09-05-1993"] + args, cwd=folder,
                                  stderr=err) as t:
                    to_spread_chart(t)
                    t.type("p")
                    t.wait_text(22, 47, "  Printer Not Ready...  ")
                    t.key("Esc")
                    t.wait_text(22, 45, "     Print Cancelled...    ")
                    t.wait_text(25, 37, " P  Print Chart ")
                    t.key("F10")
                    self.assertEqual(t.wait_exit(), 0)
                with open(err) as f:
                    self.assertEqual(f.read(), said)


if __name__ == "__main__":
    harness.main()

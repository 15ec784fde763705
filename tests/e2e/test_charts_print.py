"""The reference charts in a real terminal: the Teams vs. The Spread chart
printed to a file (--printer), the other conference by a click, and one
team's schedule, then the way back through the Data Section."""

import os
import sys
import time

import harness
import startup


def to_data_section(t):
    t.key("F1")
    t.wait_text(3, 28, "    Data   Section    ")


def main():
    folder = harness.play_folder()
    paper = os.path.join(folder, "printout.txt")
    t = harness.Term(args=["--date", "09-05-1993", "--printer", paper], cwd=folder)
    try:
        startup.to_main_menu(t, week=1, date="09/05/93")
        to_data_section(t)

        # The chart, through its introduction.
        t.key("F2")
        t.wait_text(7, 23, "      Teams vs. The Spread      ")
        t.key("Enter")
        t.wait_text(1, 28, "│  Teams vs. The Spread  │")
        t.wait_text(3, 39, "NFC")
        t.wait_text(8, 17, "Chicago        10-6-0    9-7-0   5-11-0    0-0-0")
        t.wait_text(25, 22, " ◄─┘  For AFC")

        # Print it: the page goes to the file, the footer comes back.
        t.type("p")
        t.wait_text(24, 47, "  Printing Chart...  ")
        t.wait_gone(24, 47, "  Printing Chart...  ")
        t.wait_text(25, 37, " P  Print Chart ")
        with open(paper, encoding="utf-8", newline="") as f:
            printed = f.read()
        lines = printed.split("\r\n")
        assert lines[:8] == [""] * 8, repr(printed[:200])
        page = lines[8:33]
        # UTF-8 lines without the blanks at their ends.
        assert all(len(line) <= 80 and not line.endswith(" ") for line in page), page
        assert page[0] == " " * 13 + "╔" + "═" * 13 + "│  Teams vs. The Spread  │" + "═" * 13 + "╗", page[0]
        assert page[2].strip() == "║                        NFC                         ║", page[2]
        assert page[7][13:67] == "║  Chicago        10-6-0    9-7-0   5-11-0    0-0-0  ║", page[7]
        assert page[21].strip() == "╚" + "═" * 52 + "╝", page[21]
        assert page[22:25] == [""] * 3, page[22:25]  # no footer on paper
        assert lines[33:] == ["\f", ""], lines[33:]

        # A click on the Enter key of the footer shows the AFC.
        t.click(25, 24)
        t.wait_text(3, 39, "AFC")
        t.wait_text(25, 22, " ◄─┘  For NFC")
        t.wait_text(13, 17, "Kansas City    11-5-0   6-10-0    8-7-1    0-0-0")

        # C: back to the Data Section.
        t.type("c")
        t.wait_text(3, 28, "    Data   Section    ")

        # The team schedules: Washington, whose week 9 is the Monday game.
        t.key("F3")
        t.wait_text(7, 23, "         Team Schedules         ")
        t.key("Enter")
        t.wait_text(2, 19, " * *  T E A M   S C H E D U L E S  * * ")
        t.wait_text(16, 42, " W  Washington")
        t.type("w")
        t.wait_text(1, 22, "│  Washington 1993 Team Schedule  │")
        t.wait_text(13, 15, "11/01/93m  Washington           BUFFALO")
        t.wait_text(8, 15, "09/26/93")
        t.wait_text(8, 32, "***  Open Week  ***")
        t.wait_text(5, 15, "09/06/93m  Dallas               WASHINGTON")
        t.wait_for(lambda t: t.dos_attr(5, 47) & 0x7F == 31 and t.dos_attr(5, 26) & 0x7F == 23,
                   what="the home team bright, the visitor plain")

        # Esc: back to the Data Section, then F10 ends the run.
        t.key("Esc")
        t.wait_text(3, 28, "    Data   Section    ")
        t.key("F10")
        status = t.wait_exit(timeout=15)
        assert status == 0, status
    except BaseException:
        sys.stderr.write(t.dump() + "\n")
        raise
    finally:
        t.close()
    print("ok")


if __name__ == "__main__":
    main()

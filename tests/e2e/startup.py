"""The start-up walk, from the title to the main menu, for every end-to-end
test that starts the program: the week screen (the proposed week, moved to
the answer and confirmed), the vigorish and, in weeks 1 to 18, the
previous-year question. By keys or by the mouse, in any of the harness's
runners (a Term, or a Tmux for the keys). Every wait names what it waits
for; a timed-out wait shows the screen.

    import startup
    with harness.Term(args=["--date", "10-04-1993", "/S"], cwd=folder) as t:
        startup.to_main_menu(t, week=5, date="10/03/93")
"""

import time

import harness

MAIN_MENU_LABELS = {4: "      Data Section       ", 9: " Game Selection Section  ",
                    14: "  Run This Weeks Games   ", 19: "   The Week In Review    "}

# Where the start-up screens take a click.
WEEK_UP = (9, 55)
WEEK_DOWN = (11, 55)
WEEK_NUMBER = (11, 32)       # the week number is Enter
YES = (19, 39)
NO = (21, 39)
VIGORISH_OK = (16, 59)
VIGORISH_CHANGE = (16, 71)


def at_week_prompt(test, args=("--date", "10-04-1993", "/s"),
                   prompt="Please Enter Last Sunday's Week Number", **kw):
    """The program started in a fresh play folder (on the Monday after week
    5's Sunday unless `args` say otherwise), at the week screen with its
    prompt and settled; closed when the test ends. kw go to harness.Term."""
    folder = harness.play_folder()
    t = harness.Term(args=list(args), cwd=folder, **kw)
    test.addCleanup(t.close)
    t.wait_text(5, 20, prompt, timeout=15)
    settle(t, 0.3)
    return t


def settle(t, seconds=0.2):
    """Waits until the program has stopped drawing (a pyte Term watches its
    output; tmux gets a short pause)."""
    if hasattr(t, "quiet"):
        t.quiet(seconds)
    else:
        time.sleep(seconds + 0.2)


def _press(t, mouse, key, place):
    if mouse:
        settle(t)
        t.click(*place)
    else:
        t.key(key)


def to_main_menu(t, week=None, date=None, which=None, monday=False, answer=None,
                 vigorish=None, previous_year=None, mouse=False, timeout=20):
    """Walks the start-up to the main menu.

    week: the week the screen proposes (checked when given); which: "This" or
    "Last" Sunday's week, as the prompt says (checked when given); monday: the
    blinking "Monday" shown. answer: the week to confirm, reached with Up and
    Down from the proposed one (the proposed week when None); date: the
    Sunday of the confirmed week as the screens show it ("10/03/93", checked
    when given). vigorish: 0 or 10, changed with Tab when the screen opens on
    the other (as the screen opens when None). previous_year: True for YES,
    False for NO (the question's own answer when None); a week after 18 is
    not asked. mouse: clicks on the screens' buttons in place of the keys."""
    prompt = "Please Enter %s Sunday's Week Number" % which if which else "Please Enter "
    t.wait_text(5, 20, prompt, timeout=timeout)
    if week is not None:
        t.wait_text(11, 32, "%2d" % week)
    if monday:
        t.wait_text(11, 20, "Monday")
    if answer is not None:
        if week is None:
            raise ValueError("an answer needs the proposed week")
        step = 1 if answer > week else -1
        for w in range(week, answer, step):
            _press(t, mouse, "Up" if step > 0 else "Down", WEEK_UP if step > 0 else WEEK_DOWN)
            t.wait_text(11, 32, "%2d" % (w + step))
    chosen = answer if answer is not None else week
    if date is not None:
        t.wait_text(11, 39, date)
    _press(t, mouse, "Enter", WEEK_NUMBER)

    confirm = "Is Week # "
    if chosen is not None:
        confirm += "%d " % chosen
        if date is not None:
            confirm += "(%s) Correct ?" % date
    t.wait_text(16, 23, confirm)
    t.wait_text(19, 37, "  YES ")
    _press(t, mouse, "Enter", YES)

    t.wait_text(10, 20, " Enter Vigorish % :")
    if vigorish is not None:
        settle(t)  # the screen opens on the vigorish saved with the last slate
        if t.text(10, 43, 2) != "%2d" % vigorish:
            _press(t, mouse, "Tab", VIGORISH_CHANGE)
            t.wait_text(10, 43, "%2d" % vigorish)
    _press(t, mouse, "Enter", VIGORISH_OK)

    if chosen is None:
        # The week is not known here: the question comes, or the menu does.
        t.wait_for(lambda t: t.text(11, 32, 15) == "Previous Year's"
                   or t.text(4, 31, 25) == MAIN_MENU_LABELS[4],
                   timeout=timeout, what="the previous-year question or the main menu")
        asked = t.text(11, 32, 15) == "Previous Year's"
    else:
        asked = chosen <= 18
    if asked:
        t.wait_text(11, 32, "Previous Year's")
        t.wait_text(19, 37, "  YES ")
        if previous_year is not None or mouse:
            settle(t)  # from week 6 on the question opens on NO
        yes_now = t.dos_attr(19, 38) == 112
        if mouse:
            t.click(*(YES if (yes_now if previous_year is None else previous_year) else NO))
        else:
            if previous_year is not None and yes_now != previous_year:
                t.key("Down")
                t.wait_for(lambda t: (t.dos_attr(19, 38) == 112) == previous_year,
                           what="the previous-year answer")
            t.key("Enter")
    wait_main_menu(t)


def wait_main_menu(t):
    """The main menu's four items, drawn and settled."""
    for row, label in MAIN_MENU_LABELS.items():
        t.wait_text(row, 31, label)
    settle(t)

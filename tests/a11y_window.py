# The main window through the accessibility bus: every control has a name and a role to
# speak, Tab visits them all in the designed order, Space, typing and Enter do the work,
# a command's answer is announced, and the log reads by lines.
import pyatspi

from a11y_bus import CONTROLS, NAMES, Announcements, Failure, fresh, wait_for


def check_names_and_roles(s):
    for name, role in CONTROLS:
        control = s.controls[name]
        if control.getRole() != role:
            raise Failure(f"{name!r} has the role {control.getRoleName()!r}")
    multi = {n: s.controls[n].getState().contains(pyatspi.STATE_MULTI_LINE) for n in ("Log", "Key")}
    if multi != {"Log": True, "Key": False}:
        raise Failure(f"the log should be multi-line text and the key field one line: {multi}")
    for name in ("+", "-"):
        if not s.controls[name].description:
            raise Failure(f"the {name!r} button has no description")
    print(f"ok: {len(CONTROLS)} controls, named {', '.join(NAMES)}")


def check_tab_order(s):
    s.expect_focus(NAMES[0], "the window opened")
    for step in range(1, len(NAMES) + 1):
        s.key("Tab")
        s.expect_focus(NAMES[step % len(NAMES)], f"Tab from {NAMES[step - 1]!r}")
    for step in range(1, len(NAMES) + 1):
        s.key("shift+Tab")
        s.expect_focus(NAMES[-step], f"Shift+Tab from {NAMES[(1 - step) % len(NAMES)]!r}")
    print("ok: Tab and Shift+Tab visit every control in order and come round")


def check_work_from_keyboard(s):
    s.tab_to("+")
    s.key("space")
    wait_for(f"Space on '+' left {s.rows()} rows, not 13", lambda: s.rows() == 13)
    s.tab_to("-")
    s.key("space", "space")
    wait_for(f"Space on '-' left {s.rows()} rows, not 11", lambda: s.rows() == 11)

    s.tab_to("Numbers")
    s.type("42")
    s.key("Return")
    wait_for(f"typing into the grid left {s.cell(0)!r} in its first cell", lambda: s.cell(0) == "42")

    s.tab_to("Key")
    s.type("5")
    wait_for(f"the key field holds {s.text('Key')!r}", lambda: s.text("Key") == "5")
    s.key("shift+Tab")
    s.expect_focus("Find", "Shift+Tab from 'Key'")
    s.key("space")
    wait_for(f"Find logged {s.text('Log')!r}", lambda: s.text("Log").endswith("Элемента 5 нет!"))
    s.tab_to("Add")
    s.key("space")
    s.tab_to("Find")
    s.key("space")
    wait_for(f"Find after Add logged {s.text('Log')!r}", lambda: s.text("Log").endswith("Элемент 5 есть!"))
    print("ok: Space presses buttons, the grid and the key field take typing, the log reads back")


def check_answers_are_announced(s):
    """From Qt 6.8 on, a command's one-line answer is announced from the log, the focus
    staying where it was; long outputs are not. Before, nothing is announced."""
    heard = Announcements()
    try:
        s.tab_to("Key")
        s.key("ctrl+a")
        s.type("77")
        wait_for(f"the key field holds {s.text('Key')!r}", lambda: s.text("Key") == "77")
        steps = [("Find", "Элемента 77 нет!"), ("Add", None), ("Find", "Элемент 77 есть!"),
                 ("Add", "Duplicate Key!"), ("Прямой", None)]
        for button, message in steps:
            s.tab_to(button)
            lines = s.text("Log").count("\n")
            s.key("space")
            wait_for(f"{button} wrote nothing into the log", lambda: s.text("Log").count("\n") > lines or
                     (button == "Add" and message is None))
            if message and s.qt >= (6, 8):
                heard.expect(message, f"{button} on the key 77")
            else:
                heard.pump(0.5)
                if heard.heard:
                    raise Failure(f"{button} on the key 77 announced {heard.take()}")
            if s.focused() != button:
                raise Failure(f"after {button} the focus is on {s.focused()!r}")
    finally:
        heard.close()
    if s.qt >= (6, 8):
        print("ok: Find's answers and Add's 'Duplicate Key!' are announced from the log, the focus "
              "staying on the button; a listing is not")
    else:
        print(f"ok: nothing is announced on Qt {'.'.join(map(str, s.qt))}, which has no announcements")


def check_log_by_lines(s):
    """The log read a line at a time through the bus, as a screen reader reads it on each
    cursor move: the caret, the line at the caret, and the selection Shift+Home makes."""
    s.tab_to("Log")
    log = s.controls["Log"]
    s.key("ctrl+End", "Up")
    lines = s.text("Log").split("\n")
    if len(lines) < 3:
        raise Failure(f"the log holds {lines!r}, too few lines to read")
    # The whole text and the count a screen reader is told agree, the program's lines in both.
    whole, count = fresh(log).queryText().getText(0, -1), fresh(log).queryText().characterCount
    if len(whole) != count or whole.split("\n") != lines:
        raise Failure(f"the log's text has {len(whole)} characters, its count says {count}")
    start = len("\n".join(lines[:-2])) + 1
    text = lambda: fresh(log).queryText()
    wait_for(f"after Ctrl+End and Up the caret is at {text().caretOffset}, not within {start}..",
             lambda: start <= text().caretOffset <= start + len(lines[-2]))
    line, line_start, line_end = text().getTextAtOffset(text().caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    if (line, line_start, line_end) != (lines[-2] + "\n", start, start + len(lines[-2]) + 1):
        raise Failure(f"the line at the caret reads {line!r} at {line_start}..{line_end}, "
                      f"not {lines[-2] + chr(10)!r} at {start}..")
    s.key("End", "shift+Home")
    wait_for(f"Shift+Home selected {text().getSelection(0) if text().getNSelections() else None}, "
             f"not {start}..{start + len(lines[-2])}",
             lambda: text().getNSelections() == 1 and tuple(text().getSelection(0)) == (start, start + len(lines[-2])))
    print("ok: the log reads by lines at the caret, with its selection")

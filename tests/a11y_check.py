#!/usr/bin/python3
# Uses the program as a screen reader user would, through the accessibility bus
# (AT-SPI) and real key presses: every control has a name to speak, Tab visits them all
# in the designed order, and Space, typing and Enter do the work.
# Usage: a11y_check.py PROGRAM, on an X server (DISPLAY) inside a D-Bus session.
import os
import subprocess
import sys
import time

import pyatspi

# The controls in tab order: accessible name, AT-SPI role (None: any role).
CONTROLS = [
    ("Tree", None),
    ("Set", pyatspi.ROLE_PUSH_BUTTON),
    ("Numbers", pyatspi.ROLE_TABLE),
    ("Log", pyatspi.ROLE_TEXT),
    ("Find", pyatspi.ROLE_PUSH_BUTTON),
    ("Key", pyatspi.ROLE_TEXT),
    ("Прямой", pyatspi.ROLE_PUSH_BUTTON),
    ("Balance", pyatspi.ROLE_PUSH_BUTTON),
    ("+", pyatspi.ROLE_PUSH_BUTTON),
    ("-", pyatspi.ROLE_PUSH_BUTTON),
    ("Delete", pyatspi.ROLE_PUSH_BUTTON),
    ("DeleteAll", pyatspi.ROLE_PUSH_BUTTON),
    ("Add", pyatspi.ROLE_PUSH_BUTTON),
    ("Возрастание", pyatspi.ROLE_PUSH_BUTTON),
    ("Обратный", pyatspi.ROLE_PUSH_BUTTON),
]
NAMES = [name for name, _ in CONTROLS]


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=10.0):
    """Polls probe until it returns something true; returns that, or fails with what."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(what)
        time.sleep(0.05)


def fresh(obj):
    obj.clear_cache()
    return obj


def find_application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def top_controls(obj, found):
    """The focusable objects below obj that are not inside another focusable one."""
    for child in obj:
        if child is None:
            continue
        if child.getState().contains(pyatspi.STATE_FOCUSABLE):
            found.append(child)
        else:
            top_controls(child, found)
    return found


class Session:
    def __init__(self, program):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([program], env=env)
        self.app = wait_for("the program did not appear on the accessibility bus",
                            lambda: find_application(self.process.pid), 20)
        self.window = self.app[0]
        if self.window.name != "Form1" or self.window.getRole() != pyatspi.ROLE_FRAME:
            raise Failure(f"the window is a {self.window.getRoleName()!r} named {self.window.name!r}, "
                          "not a 'frame' named 'Form1'")
        controls = wait_for("the window shows no controls", lambda: top_controls(fresh(self.window), []))
        self.controls = {c.name: c for c in controls}
        if sorted(self.controls) != sorted(NAMES) or len(controls) != len(NAMES):
            raise Failure(f"the controls are named {[c.name for c in controls]}, expected {NAMES}")
        # Keys go to the window with the X input focus; there is no window manager here.
        window_id = subprocess.check_output(
            ["xdotool", "search", "--sync", "--pid", str(self.process.pid), "--name", "^Form1$"]).split()[0]
        subprocess.check_call(["xdotool", "windowfocus", "--sync", window_id])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def focused(self):
        names = [n for n, c in self.controls.items() if fresh(c).getState().contains(pyatspi.STATE_FOCUSED)]
        return names[0] if len(names) == 1 else None

    def key(self, *keys):
        subprocess.check_call(["xdotool", "key", "--delay", "20", *keys])

    def type(self, text):
        subprocess.check_call(["xdotool", "type", "--delay", "20", text])

    def expect_focus(self, name, after):
        wait_for(f"after {after} the focus is on {self.focused()!r}, not {name!r}", lambda: self.focused() == name)

    def tab_to(self, name):
        for _ in range(len(NAMES)):
            if self.focused() == name:
                return
            before = self.focused()
            self.key("Tab")
            wait_for(f"Tab did not move the focus from {before!r}", lambda: self.focused() not in (None, before))
        self.expect_focus(name, "going round the window")

    def text(self, name):
        t = fresh(self.controls[name]).queryText()
        return t.getText(0, t.characterCount)

    def rows(self):
        return fresh(self.controls["Numbers"]).queryTable().nRows

    def cell(self, row):
        return fresh(fresh(self.controls["Numbers"]).queryTable().getAccessibleAt(row, 0)).name


def check_names_and_roles(s):
    for name, role in CONTROLS:
        control = s.controls[name]
        if role is not None and control.getRole() != role:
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


def check_log_by_lines(s):
    """The log read a line at a time through the bus, as a screen reader reads it on each
    cursor move: the caret, the line at the caret, and the selection Shift+Home makes."""
    s.tab_to("Log")
    log = s.controls["Log"]
    s.key("ctrl+End", "Up")
    lines = s.text("Log").split("\n")
    if len(lines) < 3:
        raise Failure(f"the log holds {lines!r}, too few lines to read")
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


def main():
    if len(sys.argv) != 2:
        print("usage: a11y_check.py PROGRAM", file=sys.stderr)
        return 2
    session = None
    try:
        session = Session(sys.argv[1])
        check_names_and_roles(session)
        check_tab_order(session)
        check_work_from_keyboard(session)
        check_log_by_lines(session)
    except Failure as f:
        print(f"FAIL: {f}", file=sys.stderr)
        return 1
    finally:
        if session:
            session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
# Uses the program as a screen reader user would, through the accessibility bus
# (AT-SPI) and real key presses: every control has a name and a role to speak, Tab visits
# them all in the designed order, Space, typing and Enter do the work, and the outline is
# a tree that reads back as Qt's own tree view reads the same tree.
# Usage: a11y_check.py PROGRAM OUTLINE_PAIR OUTLINE_TEST, on an X server (DISPLAY) inside
# a D-Bus session; OUTLINE_PAIR shows our outline beside Qt's tree view
# (tests/outline_pair.cpp); OUTLINE_TEST is tst_outlinemodel, whose check of the events a
# screen reader hears needs the accessibility bus.
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The controls in tab order: accessible name, AT-SPI role.
CONTROLS = [
    ("Tree", pyatspi.ROLE_TREE),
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


def qt_version(app):
    """The Qt version the program runs on, as its toolkit tells the bus: (6, 8) and so on."""
    return tuple(int(p) for p in app.get_toolkit_version().split(".")[:2])


class Announcements:
    """What the program announces to screen readers (AT-SPI's object:announcement), heard
    while the checks wait: each as the name of the object that said it and the message."""

    def __init__(self):
        self.heard = []
        self.listener = lambda event: self.heard.append((event.source.name, event.any_data))
        pyatspi.Registry.registerEventListener(self.listener, "object:announcement")

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.listener, "object:announcement")

    def pump(self, seconds):
        """Delivers the events that arrive within seconds."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def take(self):
        heard, self.heard = self.heard, []
        return heard

    def expect(self, message, after):
        def arrived():
            self.pump(0.05)
            return (("Log", message) in self.heard) or None
        wait_for(f"after {after} the program announced {self.heard}, not {message!r} from the log", arrived)
        self.take()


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


def start(program):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return subprocess.Popen([program], env=env)


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


class Session:
    def __init__(self, program):
        self.process = start(program)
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
        self.qt = qt_version(self.app)

    def close(self):
        stop(self.process)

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


def read_samples():
    """The seven-key example, from the header the C++ tests share: the keys as the grid
    holds them, and the outline Set makes of them as (text, depth, has children, position
    among its siblings, their number), right child first."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "samples.h"), encoding="utf-8") as f:
        header = f.read()
    keys = re.search(r"SevenKeys = \{([^}]*)\}", header).group(1).replace(" ", "").split(",")
    tree = re.search(r'SevenTree = QStringLiteral\("([^"]*)"\)', header).group(1)
    items, stack = [], []  # stack: for each open parent, the indexes of its children so far
    for token in re.findall(r"-?\d+|[(),]", tree):
        if token == "(":
            stack.append([])
        elif token == ")":
            children = stack.pop()
            for place, i in enumerate(children, 1):
                items[i][3:] = [place, len(children)]
        elif token != ",":
            if stack:
                stack[-1].append(len(items))
            items.append([token, len(stack), False, 1, 1])
        if token == "(":
            items[-1][2] = True
    return keys, [tuple(i) for i in items]


SEVEN_KEYS, SEVEN_ITEMS = read_samples()
# The outline's items as a screen reader must find them: text, depth, has children.
SEVEN = [(name, depth, parent) for name, depth, parent, _, _ in SEVEN_ITEMS]
ITEM_ROLES = (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM)
STATES = {"expandable": pyatspi.STATE_EXPANDABLE, "expanded": pyatspi.STATE_EXPANDED,
          "collapsed": pyatspi.STATE_COLLAPSED, "selectable": pyatspi.STATE_SELECTABLE,
          "focusable": pyatspi.STATE_FOCUSABLE, "selected": pyatspi.STATE_SELECTED,
          "focused": pyatspi.STATE_FOCUSED}


def read_tree(tree):
    """The shown items of a tree, through its table as a screen reader reads them: for each
    one its text, role, depth and states. The depth comes from the item's position: each
    level starts further in."""
    table = fresh(tree).queryTable()
    cells = [fresh(table.getAccessibleAt(row, 0)) for row in range(table.nRows)]
    xs = [c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x for c in cells]
    levels = sorted(set(xs))
    items = []
    for cell, x in zip(cells, xs):
        states = cell.getState()
        items.append({"name": cell.name, "role": cell.getRole(), "level": levels.index(x),
                      **{k: states.contains(v) for k, v in STATES.items()}})
    return items


def shape(items):
    """What a tree's items must tell: text, depth, children, open or closed."""
    out = []
    for i in items:
        if i["role"] not in ITEM_ROLES:
            raise Failure(f"the item {i['name']!r} has the role {pyatspi.Role(i['role']).value_nick!r}")
        parent = i["expandable"]
        state = (("expanded" if i["expanded"] else "") + ("collapsed" if i["collapsed"] else "")) if parent else ""
        out.append((i["name"], i["level"], parent, state))
    return out


def expect_outline(s, names, what):
    def matches():
        items = read_tree(s.controls["Tree"])
        return items if [i["name"] for i in items] == names else None
    return wait_for(f"{what}: the outline shows {[i['name'] for i in read_tree(s.controls['Tree'])]}", matches)


def check_outline_is_a_tree(s):
    # The seven keys into the grid, from the keyboard, then Set.
    s.tab_to("-")
    for _ in range(s.rows() - len(SEVEN)):
        s.key("space")
    wait_for(f"Space on '-' left {s.rows()} rows, not {len(SEVEN)}", lambda: s.rows() == len(SEVEN))
    s.tab_to("Numbers")
    s.key("ctrl+Home")
    for name in SEVEN_KEYS:
        s.type(name)
        s.key("Return", "Down")
    wait_for(f"the grid holds {[s.cell(r) for r in range(s.rows())]}", lambda: [s.cell(r) for r in range(s.rows())] == SEVEN_KEYS)
    s.tab_to("Set")
    s.key("space")
    items = expect_outline(s, [n for n, _, _ in SEVEN], "after Set")
    want = [(n, level, parent, "expanded" if parent else "") for n, level, parent in SEVEN]
    if shape(items) != want:
        raise Failure(f"the outline reads {shape(items)}, expected {want}")
    table = fresh(s.controls["Tree"]).queryTable()
    if (table.nRows, table.nColumns) != (len(SEVEN), 1):
        raise Failure(f"the outline's table has {table.nRows} rows and {table.nColumns} columns")

    # The current item is selected and focused; collapsing it says so and hides its rows.
    s.tab_to("Tree")
    s.key("Home", "Down")
    wait_for("Down did not make 70 the selected, focused item",
             lambda: any(i["name"] == "70" and i["selected"] and i["focused"] for i in read_tree(s.controls["Tree"])))
    s.key("minus")
    items = expect_outline(s, ["50", "70", "30", "40", "20"], "after Minus on 70")
    if shape(items)[1] != ("70", 1, True, "collapsed"):
        raise Failure(f"after Minus, 70 reads {shape(items)[1]}")
    s.key("plus")
    items = expect_outline(s, [n for n, _, _ in SEVEN], "after Plus on 70")
    if shape(items)[1] != ("70", 1, True, "expanded"):
        raise Failure(f"after Plus, 70 reads {shape(items)[1]}")
    print("ok: the outline of the seven keys reads as a tree: roles, depths from the positions, "
          "expandable, expanded and collapsed, the current item selected and focused")
    check_outline_attributes(s)


# Each item of the seven keys' outline: its level (1 for the root), its position among
# its siblings, and their number, as told from Qt 6.8 on.
SEVEN_PLACES = {name: (depth + 1, place, count) for name, depth, _, place, count in SEVEN_ITEMS}


def check_outline_attributes(s):
    table = fresh(s.controls["Tree"]).queryTable()
    places = {}
    for row in range(table.nRows):
        cell = fresh(table.getAccessibleAt(row, 0))
        attributes = dict(a.split(":", 1) for a in cell.getAttributes())
        try:
            places[cell.name] = tuple(int(attributes[k]) for k in ("level", "posinset", "setsize"))
        except (KeyError, ValueError):
            places[cell.name] = attributes
    if s.qt < (6, 8):
        print(f"ok: (Qt {'.'.join(map(str, s.qt))} tells no item attributes: {places['50']})")
        return
    if places != SEVEN_PLACES:
        raise Failure(f"the outline's items tell the places {places}, expected {SEVEN_PLACES}")
    print("ok: each outline item tells its level, its position among its siblings and their number")


def frame_named(app, name):
    for window in fresh(app):
        if window is not None and window.name == name and window.getRole() == pyatspi.ROLE_FRAME \
                and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def find_role(obj, role):
    for child in obj:
        if child is None:
            continue
        if child.getRole() == role:
            return child
        found = find_role(child, role)
        if found:
            return found
    return None


def check_drawing(s):
    """The drawing window, with the seven keys set: Ctrl+T opens it, the drawing reads as
    "Tree drawing" with its size, each node the keys reach is read with its depth and
    children, Escape closes it, and the main window's controls are as they were."""
    s.key("ctrl+t")
    frame = wait_for("Ctrl+T opened no window named 'Drawing'; the program shows "
                     f"{[(w.name, w.getRoleName()) for w in fresh(s.app) if w is not None]}",
                     lambda: frame_named(s.app, "Drawing"))
    drawing = wait_for("the drawing window holds no canvas", lambda: find_role(fresh(frame), pyatspi.ROLE_CANVAS))
    if (drawing.name, drawing.description) != ("Tree drawing", "7 keys, height 3"):
        raise Failure(f"the drawing reads {drawing.name!r}, {drawing.description!r}")
    window_id = subprocess.check_output(
        ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", "^Drawing$"]).split()[-1]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", window_id])

    def current():
        d = fresh(drawing)
        if d.childCount != 1:
            return None
        node = fresh(d[0])
        return (node.name, node.getRole() in ITEM_ROLES, node.getState().contains(pyatspi.STATE_FOCUSED))
    # It starts on the outline's current item, 70.
    wait_for(f"the drawing opened on {current()}, not on the outline's 70",
             lambda: current() == ("70, depth 1, left child 60, right child 80", True, True))
    for key, name in (("Home", "50, depth 0, left child 30, right child 70"),
                      ("Left", "30, depth 1, left child 20, right child 40"), ("Right", "40, depth 2, no children")):
        s.key(key)
        want = (name, True, True)
        wait_for(f"after {key} the drawing's current node reads {current()}, not {want}", lambda: current() == want)
    s.key("Escape")
    wait_for("Escape did not close the drawing window", lambda: frame_named(s.app, "Drawing") is None)
    names = sorted(c.name for c in top_controls(fresh(s.window), []))
    if names != sorted(NAMES):
        raise Failure(f"after the drawing the main window's controls are {names}")
    print("ok: Ctrl+T opens 'Drawing', its canvas 'Tree drawing' reads each current node, Escape closes it")


STEP_CONTROLS = [
    ("Code", pyatspi.ROLE_LIST),
    ("First step", pyatspi.ROLE_PUSH_BUTTON),
    ("Step back", pyatspi.ROLE_PUSH_BUTTON),
    ("Play", pyatspi.ROLE_PUSH_BUTTON),
    ("Step forward", pyatspi.ROLE_PUSH_BUTTON),
    ("Last step", pyatspi.ROLE_PUSH_BUTTON),
    # Qt names a combo box on Linux by its current text; its label is a relation.
    ("1x", pyatspi.ROLE_COMBO_BOX),
    ("Show steps", pyatspi.ROLE_CHECK_BOX),
    ("Show code", pyatspi.ROLE_CHECK_BOX),
    ("Step", pyatspi.ROLE_SLIDER),
    ("Go to step", pyatspi.ROLE_SPIN_BUTTON),
]
FIND_45 = [
    "Find 45: start at the root, 50",
    "Compare 45 with 50: smaller, go left",
    "Compare 45 with 30: greater, go right",
    "Compare 45 with 40: greater, go right",
    "45 is not in the tree: it would hang right of 40. Last step of Find 45",
]


class Told:
    """What a screen reader is given for the steps: from Qt 6.8 on the drawing's
    announcements; before, the objects that take the focus, by their descriptions (a step
    is its node told anew, described by the sentence), and every change of a description
    (which would be a second utterance)."""

    def __init__(self, qt):
        self.heard = []
        if qt >= (6, 8):
            self.kinds = ("object:announcement",)
            self.listener = lambda event: self.heard.append(event.any_data)
        else:
            self.kinds = ("object:property-change:accessible-description", "object:state-changed:focused")

            def listener(event):
                if event.type.startswith("object:state-changed") and not event.detail1:
                    return
                source = fresh(event.source)
                # A reader speaks a changed description only of the object it follows: the
                # code panel's, which names its lit line, changes while the focus is elsewhere.
                if (event.type.startswith("object:property-change") and source.getRole() == pyatspi.ROLE_LIST
                        and not source.getState().contains(pyatspi.STATE_FOCUSED)):
                    return
                self.heard.append(source.description)
            self.listener = listener
        for kind in self.kinds:
            pyatspi.Registry.registerEventListener(self.listener, kind)

    def close(self):
        for kind in self.kinds:
            pyatspi.Registry.deregisterEventListener(self.listener, kind)

    def take(self, seconds):
        """What was told, waiting seconds for the rest to arrive."""
        Announcements.pump(None, seconds)
        heard, self.heard = self.heard, []
        return heard

    def expect(self, want, after):
        """Waits for want to be told; returns all that was told, once things settle."""
        def told():
            Announcements.pump(None, 0.05)
            return want in self.heard
        wait_for(f"{after} told {self.heard}, not {want!r}", told)
        return self.take(0.4)


ADD_45 = FIND_45[:4] + ["Attach 45 as the right child of 40. Last step of Add 45"]
ADD_45 = [t.replace("Find 45", "Add 45") for t in ADD_45]


def walk_steps(s, told, sentences, what, in_drawing):
    """Presses "." for each of sentences: each must be told, and nothing else with it."""
    for k, want in enumerate(sentences, 2):
        s.key("period")
        heard = told.expect(want, f"'.' to step {k}{what}")
        if heard != [want]:
            raise Failure(f"'.' to step {k}{what} told {heard}, not once {want!r}")
        if in_drawing and not in_drawing():
            raise Failure(f"after step {k}{what} the focus left the drawing")


def check_steps(s):
    """The steps of Find 45 with the drawing open, as a screen reader user meets them:
    with a reader on they start on the first step, paused, and that step is told when the
    user comes to the drawing's window (not the plain node); each "." tells the next step
    once, the last with the word that the steps are over, and "." past it tells nothing
    more; "]" and "[" tell the speed; with the focus on a button of the steps bar, Space
    tells the step too; and the steps bar's controls have their names and roles."""
    main_id = subprocess.check_output(
        ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", "^Form1$"]).split()[0]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
    wait_for("the main window has no focused control", lambda: s.focused() is not None)
    s.tab_to("Key")
    s.key("ctrl+a")
    s.type("45")
    s.key("ctrl+t")
    frame = wait_for("Ctrl+T opened no drawing", lambda: frame_named(s.app, "Drawing"))
    drawing = wait_for("the drawing window holds no canvas", lambda: find_role(fresh(frame), pyatspi.ROLE_CANVAS))
    found = {}

    def walk(obj):
        for child in obj:
            if child is None:
                continue
            if child.name and child.name not in found:
                found[child.name] = child
            walk(child)
    walk(fresh(frame))
    for name, role in STEP_CONTROLS:
        if name not in found or found[name].getRole() != role:
            raise Failure(f"the drawing window has no {pyatspi.Role(role)} named {name!r}: {sorted(found)}")
    labels = [r.getTarget(i).name for r in found["1x"].getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
    if labels != ["Speed:"]:
        raise Failure(f"the speed control is labelled by {labels}, not 'Speed:'")
    subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
    s.tab_to("Find")
    told = Told(s.qt)
    try:
        s.key("space")
        # Run from the main window, the first step waits for the drawing's window.
        heard = told.take(0.8)
        if FIND_45[0] in heard:
            raise Failure(f"Find 45 told its first step to the main window: {heard}")
        window_id = subprocess.check_output(
            ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", "^Drawing$"]).split()[-1]
        subprocess.check_call(["xdotool", "windowfocus", "--sync", window_id])

        def in_drawing():
            d = fresh(drawing)
            return d.getState().contains(pyatspi.STATE_FOCUSED) or (
                d.childCount == 1 and fresh(d[0]).getState().contains(pyatspi.STATE_FOCUSED))
        wait_for("the focus is not in the drawing", in_drawing)
        told.expect(FIND_45[0], "coming to the drawing after Find 45")
        walk_steps(s, told, FIND_45[1:], "", in_drawing)
        s.key("period", "period")
        heard = [h for h in told.take(0.8) if h]
        if heard:
            raise Failure(f"'.' past the last step told {heard}: the end is said once")
        s.key("bracketright")
        told.expect("Speed 2x", "']'")
        s.key("bracketleft")
        told.expect("Speed 1x", "'['")
        # The focus on a button of the bar: Space on "Step forward" tells the step.
        s.key("ctrl+Home")
        told.expect(FIND_45[0], "Ctrl+Home")
        s.key("period")
        told.expect(FIND_45[1], "'.' to step 2")

        def forward_focused():
            return fresh(found["Step forward"]).getState().contains(pyatspi.STATE_FOCUSED)
        for _ in range(8):
            if forward_focused():
                break
            s.key("Tab")
            time.sleep(0.2)
        wait_for("Tab did not reach 'Step forward'", forward_focused)
        told.take(0.5)
        s.key("space")
        told.expect(FIND_45[2], "Space on 'Step forward'")
        if not forward_focused():
            raise Failure("Space on 'Step forward' moved the focus")
        # Add 45, whose last step hangs a new node and makes the tree higher: still one
        # utterance a step (neither the plain node nor the drawing's new size besides).
        for _ in range(8):
            if in_drawing():
                break
            s.key("shift+Tab")
            time.sleep(0.2)
        wait_for("Shift+Tab did not come back to the drawing", in_drawing)
        subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
        s.tab_to("Add")
        s.key("space")
        subprocess.check_call(["xdotool", "windowfocus", "--sync", window_id])
        told.expect(ADD_45[0], "coming to the drawing after Add 45")
        walk_steps(s, told, ADD_45[1:], " of Add 45", in_drawing)
    finally:
        told.close()
    s.key("Escape")
    wait_for("Escape did not close the drawing window", lambda: frame_named(s.app, "Drawing") is None)
    how = "announced" if s.qt >= (6, 8) else "told as the current node's description"
    print(f"ok: each step of Find 45 is {how} once, the first when the drawing's window is reached, the end "
          "once, the speed when changed, with the focus in the drawing or on the steps bar; its controls are named")


def check_step_controls(s):
    """The code panel and the ways to any step of Find 45, with a screen reader on: the
    panel's one selected line is the lit one, described as the step's line, and the focus
    comes into the panel on it; the sentence under the bar reads as itself; the slider
    and the number box (Ctrl+G) go to a step."""
    main_id = subprocess.check_output(
        ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", "^Form1$"]).split()[0]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
    wait_for("the main window has no focused control", lambda: s.focused() is not None)
    s.key("ctrl+t")
    frame = wait_for("Ctrl+T opened no drawing", lambda: frame_named(s.app, "Drawing"))
    subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
    s.tab_to("Find")
    s.key("space")
    window_id = subprocess.check_output(
        ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", "^Drawing$"]).split()[-1]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", window_id])

    def named(name, role=None):
        hits = []

        def walk(obj):
            for child in obj:
                if child is None:
                    continue
                if child.name == name and (role is None or child.getRole() == role):
                    hits.append(child)
                walk(child)
        walk(fresh(frame))
        return hits[0] if hits else None
    code = wait_for("the drawing window has no list named 'Code'", lambda: named("Code", pyatspi.ROLE_LIST))
    s.key("period", "period")
    wait_for(f"the sentence does not read {FIND_45[2]!r}", lambda: named(FIND_45[2], pyatspi.ROLE_LABEL))

    def lit():
        c = fresh(code)
        match = re.match(r"Line (\d+) of (\d+) is lit: (.*)", c.description)
        if not match:
            return None
        items = [fresh(c[i]) for i in range(c.childCount)]
        selected = [i for i in items if i.getState().contains(pyatspi.STATE_SELECTED)]
        if len(selected) != 1 or selected[0].name.strip() != match.group(3):
            return None
        if items.index(selected[0]) != int(match.group(1)) - 1 or selected[0].description != "The step's line":
            return None
        return selected[0].name
    line = wait_for(f"the code panel reads {fresh(code).description!r}, its lit line not the one selected", lit)
    s.key("Tab")

    def focused_line():
        c = fresh(code)
        focused = [fresh(c[i]) for i in range(c.childCount) if fresh(c[i]).getState().contains(pyatspi.STATE_FOCUSED)]
        return focused[0].name if focused else None
    wait_for(f"Tab from the drawing brought the focus to {focused_line()!r}, not the lit line {line!r}",
             lambda: focused_line() == line)
    slider = named("Step", pyatspi.ROLE_SLIDER)
    if slider is None or fresh(slider).queryValue().currentValue != 3:
        raise Failure("the slider over the steps is not named 'Step' or does not stand on step 3")
    s.key("Tab")
    wait_for("Tab from the code panel did not reach the slider",
             lambda: fresh(slider).getState().contains(pyatspi.STATE_FOCUSED))
    # A step moves the lit line, and the code panel's current line with it, but the focus
    # stays on the slider: the panel tells no focus of its own.
    focus_events = []

    def heard_focus(event):
        focus_events.append((event.source.name, event.source.getRole(), event.type, event.detail1))
    kinds = ("focus:", "object:state-changed:focused")
    for kind in kinds:
        pyatspi.Registry.registerEventListener(heard_focus, kind)
    try:
        s.key("Right", "Right")
        # The steps check before this one added 45: Find 45 now ends on it.
        found = "Compare 45 with 45: equal, found"
        wait_for(f"Right twice on the slider did not go to step 5, {found!r}",
                 lambda: named(found, pyatspi.ROLE_LABEL))
        Announcements.pump(None, 0.5)
    finally:
        for kind in kinds:
            pyatspi.Registry.deregisterEventListener(heard_focus, kind)
    items = [e[0] for e in focus_events if e[1] == pyatspi.ROLE_LIST_ITEM and (e[2] == "focus:" or e[3])]
    if items:
        raise Failure(f"a step with the focus on the slider told screen readers the code line {items} has the focus")
    s.key("ctrl+g")
    box = named("Go to step", pyatspi.ROLE_SPIN_BUTTON)
    wait_for("Ctrl+G did not bring the focus to 'Go to step'", lambda: box is not None and (
        fresh(box).getState().contains(pyatspi.STATE_FOCUSED) or
        any(fresh(c).getState().contains(pyatspi.STATE_FOCUSED) for c in fresh(box) if c is not None)))
    s.type("2")
    s.key("Return")
    wait_for(f"2 and Enter in the box did not go to step 2, {FIND_45[1]!r}", lambda: named(FIND_45[1], pyatspi.ROLE_LABEL))
    s.key("Escape")
    wait_for("Escape did not close the drawing window", lambda: frame_named(s.app, "Drawing") is None)
    print("ok: the code panel's selected line is the lit one and the focus comes in on it; the sentence reads as "
          "itself; the slider and Ctrl+G reach a step")


# After check_steps's Add 45, Find finds it: 45 hangs right of 40.
YOUR_TURN_FIND_45 = [
    ("Left", "Right: 45 is smaller than 50, so Find goes left. Find 45, at 30: left, right, or here?"),
    ("Left", "Not this time: 45 is greater than 30, so Find goes right, not left. Find 45, at 40: left, right, or here?"),
    ("Right", "Right: 45 is greater than 40, so Find goes right. Find 45, at 45: left, right, or here?"),
    ("Return", "Right: 45 is the key sought, so Find has found it here. Compare 45 with 45: equal, found. "
               "Find 45: 3 of 4 right; today 3 of 4 right"),
]


def check_your_turn(s):
    """"Your turn" by keys alone, as a screen reader user meets it: Y turns it on, Find 45
    run from the main window asks its first decision when the drawing's window is reached,
    and each answer by a key tells its feedback and the next question, the end the score;
    one answer wrong, the right step shown."""
    main_id = subprocess.check_output(
        ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", "^Form1$"]).split()[0]
    subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
    wait_for("the main window has no focused control", lambda: s.focused() is not None)
    s.tab_to("Key")
    s.key("ctrl+a")
    s.type("45")
    s.key("ctrl+t")
    frame = wait_for("Ctrl+T opened no drawing", lambda: frame_named(s.app, "Drawing"))
    drawing = wait_for("the drawing window holds no canvas", lambda: find_role(fresh(frame), pyatspi.ROLE_CANVAS))
    window_id = subprocess.check_output(
        ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", "^Drawing$"]).split()[-1]

    def in_drawing():
        d = fresh(drawing)
        return d.getState().contains(pyatspi.STATE_FOCUSED) or (
            d.childCount == 1 and fresh(d[0]).getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.check_call(["xdotool", "windowfocus", "--sync", window_id])
    wait_for("the focus is not in the drawing", in_drawing)
    # Before Qt 6.8 a sentence is told as the current node's description: one is current.
    s.key("Home")
    told = Told(s.qt)
    try:
        s.key("y")
        told.expect("Your turn on", "Y")
        subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
        s.tab_to("Find")
        s.key("space")
        subprocess.check_call(["xdotool", "windowfocus", "--sync", window_id])
        wait_for("the focus is not in the drawing", in_drawing)
        told.expect("Your turn: Find 45. Find 45, at 50: left, right, or here?", "coming to the drawing after Find 45")
        for key, want in YOUR_TURN_FIND_45:
            s.key(key)
            heard = [h for h in told.expect(want, f"{key} in Your turn") if h]
            if heard != [want]:
                raise Failure(f"{key} in Your turn told {heard}, not once {want!r}")
        s.key("y")
        told.expect("Your turn off", "Y again")
    finally:
        told.close()
    s.key("Escape")
    wait_for("Escape did not close the drawing window", lambda: frame_named(s.app, "Drawing") is None)
    how = "announced" if s.qt >= (6, 8) else "told as the node asked at, by its description"
    print(f"ok: Your turn on Find 45 by keys: each question and each answer's feedback {how}, the score at the end")


DRAWING_EVENTS_TEST = "screenReadersHearEachNodeAsItBecomesCurrent"


def check_drawing_events(outline_test):
    """The drawing's announcements, recorded inside its test program while the bus is up;
    that program sits beside the outline's."""
    test = os.path.join(os.path.dirname(outline_test), "tst_drawing")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    run = subprocess.run([test, DRAWING_EVENTS_TEST], env=env, capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or f"PASS   : DrawingTest::{DRAWING_EVENTS_TEST}()" not in run.stdout:
        raise Failure(f"tst_drawing {DRAWING_EVENTS_TEST} did not pass:\n{run.stdout}{run.stderr}")
    print("ok: the drawing announces each node as it becomes current")


def check_outline_reads_as_qt(pair):
    """Our outline beside Qt's tree view with the same tree: they must read the same."""
    process = start(pair)
    try:
        app = wait_for("the outline pair did not appear on the accessibility bus",
                       lambda: find_application(process.pid), 20)

        def trees():
            found = {}
            def walk(obj):
                for child in obj:
                    if child is None:
                        continue
                    if child.getRole() == pyatspi.ROLE_TREE:
                        found[child.name] = child
                    else:
                        walk(child)
            walk(fresh(app[0]))
            return found if sorted(found) == ["Ours", "Stock"] else None
        found = wait_for("the outline pair shows no trees named 'Ours' and 'Stock'", trees)
        ours, stock = (read_tree(found[n]) for n in ("Ours", "Stock"))
        if shape(ours) != shape(stock):
            raise Failure(f"our outline reads {shape(ours)}, Qt's tree view {shape(stock)}")
        # Qt marks its leaves expanded as well; only their other states are compared.
        keys = ("selectable", "focusable", "selected", "focused")
        for a, b in zip(ours, stock):
            if {k: a[k] for k in keys} != {k: b[k] for k in keys}:
                raise Failure(f"item {a['name']!r}: ours {a}, Qt's {b}")
        sizes = {n: (t.queryTable().nRows, t.queryTable().nColumns) for n, t in found.items()}
        if sizes["Ours"] != sizes["Stock"]:
            raise Failure(f"the tables differ in size: {sizes}")
    finally:
        stop(process)
    print("ok: our outline reads as Qt's tree view holding the same tree")


EVENTS_TEST = "screenReadersHearTheCurrentItemAndItsExpansion"


def check_outline_events(test):
    """The events of the outline, recorded inside the test program while the bus is up."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    run = subprocess.run([test, EVENTS_TEST], env=env, capture_output=True, text=True, timeout=60)
    if run.returncode != 0 or f"PASS   : OutlineModelTest::{EVENTS_TEST}()" not in run.stdout:
        raise Failure(f"{os.path.basename(test)} {EVENTS_TEST} did not pass:\n{run.stdout}{run.stderr}")
    print("ok: the outline announces the item that becomes current and every change of expansion")


def main():
    if len(sys.argv) != 4:
        print("usage: a11y_check.py PROGRAM OUTLINE_PAIR OUTLINE_TEST", file=sys.stderr)
        return 2
    session = None
    try:
        check_outline_reads_as_qt(sys.argv[2])
        check_outline_events(sys.argv[3])
        check_drawing_events(sys.argv[3])
        session = Session(sys.argv[1])
        check_names_and_roles(session)
        check_tab_order(session)
        check_work_from_keyboard(session)
        check_answers_are_announced(session)
        check_log_by_lines(session)
        check_outline_is_a_tree(session)
        check_drawing(session)
        check_steps(session)
        check_step_controls(session)
        check_your_turn(session)
    except Failure as f:
        print(f"FAIL: {f}", file=sys.stderr)
        return 1
    finally:
        if session:
            session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

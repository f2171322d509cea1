# The drawing window through the accessibility bus: its canvas and current node, a
# command's steps as a screen reader user meets them, the steps bar's controls, "Your
# turn" by keys, and the announcements the drawing's own test program hears.
import os
import re
import subprocess
import time

import pyatspi

from a11y_bus import NAMES, Announcements, Failure, find_role, frame_named, fresh, top_controls, wait_for
from a11y_outline import ITEM_ROLES


def x_window(s, name, newest=True):
    """The X window of the program's window named name: the newest of those xdotool finds,
    or the first."""
    ids = subprocess.check_output(
        ["xdotool", "search", "--sync", "--pid", str(s.process.pid), "--name", f"^{name}$"]).split()
    return ids[-1] if newest else ids[0]


def focus_main(s):
    """The main window given the focus, once one of its controls has it; its X window."""
    main_id = x_window(s, "Form1", newest=False)
    subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
    wait_for("the main window has no focused control", lambda: s.focused() is not None)
    return main_id


def drawing_for_key(s, key):
    """Key typed into the main window's Key field, and the drawing opened from there with
    Ctrl+T: the main window's X window, the drawing's frame and its canvas."""
    main_id = focus_main(s)
    s.tab_to("Key")
    s.key("ctrl+a")
    s.type(key)
    s.key("ctrl+t")
    frame = wait_for("Ctrl+T opened no drawing", lambda: frame_named(s.app, "Drawing"))
    drawing = wait_for("the drawing window holds no canvas", lambda: find_role(fresh(frame), pyatspi.ROLE_CANVAS))
    return main_id, frame, drawing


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
    window_id = x_window(s, "Drawing")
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
    main_id, frame, drawing = drawing_for_key(s, "45")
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
        window_id = x_window(s, "Drawing")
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
    main_id = focus_main(s)
    s.key("ctrl+t")
    frame = wait_for("Ctrl+T opened no drawing", lambda: frame_named(s.app, "Drawing"))
    subprocess.check_call(["xdotool", "windowfocus", "--sync", main_id])
    s.tab_to("Find")
    s.key("space")
    window_id = x_window(s, "Drawing")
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
    main_id, frame, drawing = drawing_for_key(s, "45")
    window_id = x_window(s, "Drawing")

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

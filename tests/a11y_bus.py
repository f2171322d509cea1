# The program on the accessibility bus, for the checks of tests/a11y_check.py: a session
# with the real program and its main window's controls, real key presses through xdotool,
# waiting for what the bus reports, and what the program announces.
import os
import subprocess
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

# The outline through the accessibility bus: a tree that reads back as Qt's own tree view
# reads the same tree, its items' places, and the events a screen reader hears of it.
import os
import re
import subprocess

import pyatspi

from a11y_bus import Failure, find_application, fresh, start, stop, wait_for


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

#!/usr/bin/python3
# Uses the program as a screen reader user would, through the accessibility bus
# (AT-SPI) and real key presses: every control has a name and a role to speak, Tab visits
# them all in the designed order, Space, typing and Enter do the work, and the outline is
# a tree that reads back as Qt's own tree view reads the same tree.
# Usage: a11y_check.py PROGRAM OUTLINE_PAIR OUTLINE_TEST, on an X server (DISPLAY) inside
# a D-Bus session; OUTLINE_PAIR shows our outline beside Qt's tree view
# (tests/outline_pair.cpp); OUTLINE_TEST is tst_outlinemodel, whose check of the events a
# screen reader hears needs the accessibility bus. The checks are in a11y_window.py,
# a11y_outline.py and a11y_drawing.py, what they share in a11y_bus.py.
import sys

# The check's modules sit beside it in the source tree, which running it must not write into.
sys.dont_write_bytecode = True

from a11y_bus import Failure, Session  # noqa: E402
from a11y_drawing import (check_drawing, check_drawing_events, check_step_controls, check_steps,  # noqa: E402
                          check_your_turn)
from a11y_outline import check_outline_is_a_tree, check_outline_events, check_outline_reads_as_qt  # noqa: E402
from a11y_window import (check_answers_are_announced, check_log_by_lines, check_names_and_roles,  # noqa: E402
                         check_tab_order, check_work_from_keyboard)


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

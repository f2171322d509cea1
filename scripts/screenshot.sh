#!/usr/bin/env bash
# Makes the README's pictures of the real windows: starts the program on a private X
# server, types the seven-key example into the grid, presses "Set" from the keyboard and
# takes a picture of the window alone; then finds 45 and takes one of the drawing window
# that Ctrl+T opens; then deletes 50 with the drawing open and takes one of its ninth step
# (the predecessor 40 standing apart, its links set), paused there; then turns "Your turn"
# on and finds 45 again, answering two of its questions, the second wrong.
# Usage: scripts/screenshot.sh [OUTPUT.png] [PROGRAM]
#   OUTPUT defaults to docs/screenshot.png (the drawing goes beside it, as drawing.png,
#   the steps as steps.png, that step copied as step-copy.png and "Your turn" as yourturn.png),
#   PROGRAM to build/bstree, built from the
#   current sources first so that the picture never shows older code.
#   SCALE=2 takes the picture at a device pixel ratio of 2.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/screenshot.png}")
program=${2:-}
source scripts/packages.sh
scripts/setup.sh "${SCREENSHOT_PACKAGES[@]}"
if [ -z "$program" ]; then
    scripts/setup.sh "${BUILD_PACKAGES[@]}"
    scripts/build-release.sh
    program=build/bstree
fi
[ -x "$program" ] || { echo "$program is not a program"; exit 1; }

XVFB_SCREEN=2048x1536x24 source scripts/xserver.sh
pid=
bstree_on_exit '[ -z "$pid" ] || kill $pid 2>/dev/null || true'

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=${SCALE:-1} "$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Form1$' | head -n 1)
xdotool windowfocus --sync "$window"
keys() { xdotool key --delay 40 "$@"; }

# The focus starts on the outline; the grid is two stops on. Each number replaces a cell.
keys Tab Tab
# The seven-key example, as the tests hold it.
example=$(sed -n 's/.*SevenKeys = {\(.*\)};/\1/p' tests/samples.h | tr -d ,)
[ -n "$example" ] || { echo "no SevenKeys in tests/samples.h"; exit 1; }
for key in $example; do
    xdotool type --delay 40 "$key"
    keys Return Down
done
# Seven rows: "-" is seven stops past the grid, pressed five times.
keys Tab Tab Tab Tab Tab Tab Tab space space space space space
# "Set" is seven stops past "-".
keys Tab Tab Tab Tab Tab Tab Tab space
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "wrote $out"

# "Key" is four stops past "Set", and "Find" just before it.
keys Tab Tab Tab Tab
xdotool type --delay 40 45
keys shift+Tab space ctrl+t
# The search by process and name also answers with the main window: it is left out.
drawing=
for _ in $(seq 100); do
    drawing=$(xdotool search --all --pid "$pid" --name '^Drawing$' | grep -vx "$window" | head -n 1) && break
    sleep 0.2
done
[ -n "$drawing" ] || { echo "the drawing window did not appear"; exit 1; }
sleep 1
import -window "$drawing" "$(dirname "$out")/drawing.png"
echo "wrote $(dirname "$out")/drawing.png"

# Back in the main window, on "Find": "Key" is the next stop and "Delete" five after it.
xdotool windowfocus --sync "$window"
keys Tab ctrl+a
xdotool type --delay 40 50
keys Tab Tab Tab Tab Tab space
xdotool windowfocus --sync "$drawing"
# Paused, from the first step, eight steps on; the last one's glide is over after a second.
keys space ctrl+Home period period period period period period period period
sleep 1
import -window "$drawing" "$(dirname "$out")/steps.png"
echo "wrote $(dirname "$out")/steps.png"
# The same step copied (Ctrl+C), as a slide takes it: its marks and its sentence as a caption.
keys ctrl+c
sleep 0.5
xclip -selection clipboard -t image/png -o >"$(dirname "$out")/step-copy.png"
echo "wrote $(dirname "$out")/step-copy.png"

# "Your turn" (Y) on, Find 45 again from the main window (50 is gone: 40 is the root),
# answered Right, then Right again, which is wrong: the drawing asks at 60, the feedback under the question.
keys y
xdotool windowfocus --sync "$window"
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
xdotool type --delay 40 45
keys shift+Tab space
xdotool windowfocus --sync "$drawing"
keys Right Right
sleep 1
import -window "$drawing" "$(dirname "$out")/yourturn.png"
echo "wrote $(dirname "$out")/yourturn.png"

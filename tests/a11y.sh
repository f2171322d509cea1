#!/usr/bin/env bash
# Starts a private X server and a private D-Bus session, in which the accessibility bus
# starts on demand, and runs the accessibility check against the real program there.
# Usage: a11y.sh CHECK PROGRAM...
set -euo pipefail
check=$1
shift
for tool in Xvfb dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "python3-pyatspi is not installed"; exit 1; }
fifo=$(mktemp -u) && mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo"
# The bus daemons complain that they may not raise their file limit; that is harmless.
DISPLAY=:$display dbus-run-session -- /usr/bin/python3 "$check" "$@" \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' >&2)

#!/usr/bin/env bash
# Starts a private X server and a private D-Bus session, in which the accessibility bus
# starts on demand, and runs the accessibility check against the real program there.
# Usage: a11y.sh CHECK PROGRAM...
set -euo pipefail
check=$1
shift
for tool in dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "python3-pyatspi is not installed"; exit 1; }
source "$(dirname "$0")/../scripts/xserver.sh"
# The bus daemons complain that they may not raise their file limit; that is harmless.
dbus-run-session -- /usr/bin/python3 "$check" "$@" \
    2> >(grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' >&2)

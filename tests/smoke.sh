#!/usr/bin/env bash
# Starts a private X server, runs the smoke client against the real program on it, and
# stops the server again. Usage: smoke.sh CLIENT PROGRAM
set -euo pipefail
client=$1 program=$2
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
fifo=$(mktemp -u) && mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo"
DISPLAY=:$display QT_QPA_PLATFORM=xcb "$client" "$program"

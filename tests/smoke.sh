#!/usr/bin/env bash
# Starts a private X server, runs the smoke client against the real program on it, and
# stops the server again. Usage: smoke.sh CLIENT PROGRAM
set -euo pipefail
client=$1 program=$2
source "$(dirname "$0")/../scripts/xserver.sh"
QT_QPA_PLATFORM=xcb "$client" "$program"

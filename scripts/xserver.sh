# Sourced by the scripts that need an X server of their own (bash, with set -e): starts
# Xvfb on a display it picks itself and exports DISPLAY. When the script exits, the
# commands given to bstree_on_exit run, the latest first, and then the server is stopped
# and its pipe removed; a script that sources this sets no EXIT trap of its own.
# XVFB_SCREEN sets the screen, 1024x768x24 by default.
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }

bstree_exit_actions=()
# Runs a command (evaluated then, so it sees the variables as they are at the exit) when
# the script exits, before the ones given earlier.
bstree_on_exit() {
    bstree_exit_actions=("$1" "${bstree_exit_actions[@]}")
}
trap 'for bstree_action in "${bstree_exit_actions[@]}"; do eval "$bstree_action"; done' EXIT

# Xvfb writes the display it took into the pipe once it takes connections.
bstree_xpipe=$(mktemp -u)
mkfifo "$bstree_xpipe"
bstree_on_exit 'rm -f "$bstree_xpipe"'
Xvfb -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$bstree_xpipe" >/dev/null 2>&1 &
bstree_xvfb=$!
bstree_on_exit 'kill $bstree_xvfb 2>/dev/null || true'
read -r -t 20 bstree_display <"$bstree_xpipe" || { echo "the X server did not start"; exit 1; }
rm -f "$bstree_xpipe"
export DISPLAY=:$bstree_display

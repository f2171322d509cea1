#!/usr/bin/env bash
# Makes the Debian package, installs it on a fresh minimal Debian 12 in a folder (chroot)
# together with what it depends on, and starts the installed program there on a private
# X server until its window appears. Needs root and Debian's package archive; takes a
# few minutes. Usage: scripts/deb-clean-check.sh [MIRROR]
set -euo pipefail
cd "$(dirname "$0")/.."
mirror=${1:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "run as root: it makes a chroot"; exit 1; }
source scripts/packages.sh
scripts/setup.sh "${BUILD_PACKAGES[@]}" dpkg-dev file debootstrap xvfb xdotool

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBSTREE_TESTS=OFF >/dev/null
cmake --build build --target bstree
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/bstree_*.deb)

root=$(mktemp -d)
xvfb= program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    umount "$root/tmp/.X11-unix" 2>/dev/null || true
    umount "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
cp "$deb" "$root/tmp/"
mount -t proc proc "$root/proc"
chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$deb")" >/dev/null
chroot "$root" dpkg-query -W bstree

fifo=$(mktemp -u) && mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 display <"$fifo"
rm -f "$fifo"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot "$root" env DISPLAY=:"$display" HOME=/root /usr/bin/bstree &
program=$!
DISPLAY=:$display timeout 20 xdotool search --sync --name '^Form1$' >/dev/null
echo "the installed program shows its window on a clean Debian 12"

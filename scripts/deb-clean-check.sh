#!/usr/bin/env bash
# Makes the Debian package, installs it on a fresh minimal Debian 12 in a folder (chroot)
# together with what it depends on, and starts the installed program there on a private
# X server until its window appears. Needs root and Debian's package archive; takes a
# few minutes. Usage: scripts/deb-clean-check.sh [MIRROR]
# Without MIRROR it uses the archive this system's apt gets Debian 12 from, and apt's
# proxy, so it works wherever apt-get does.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "run as root: it makes a chroot"; exit 1; }

# The archive of the first enabled source of Debian 12's main suite, as apt itself reads
# its sources (deb822 .sources files and sources.list alike); failing that, the first
# source of any main suite. Only addresses debootstrap can fetch from count.
system_mirror() {
    local targets
    targets=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' |
        awk '$1 ~ /^(https?|ftp|file):/')
    awk 'NF == 2 && $2 == "bookworm" { print $1; found = 1; exit } END { exit !found }' <<<"$targets" ||
        awk 'NF == 2 && $2 !~ /[-\/]/ { print $1; found = 1; exit } END { exit !found }' <<<"$targets"
}
if [ $# -ge 1 ]; then
    mirror=$1
elif ! mirror=$(system_mirror); then
    echo "no Debian 12 archive in this system's apt sources: give one, scripts/deb-clean-check.sh MIRROR" >&2
    exit 1
fi
if [ -z "${http_proxy:-}" ]; then
    eval "$(apt-config shell http_proxy Acquire::http::Proxy)"
    [ -n "${http_proxy:-}" ] && export http_proxy
fi
echo "mirror: $mirror"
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
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 display <"$fifo"
rm -f "$fifo"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot "$root" env DISPLAY=:"$display" HOME=/root /usr/bin/bstree &
program=$!
DISPLAY=:$display timeout 20 xdotool search --sync --name '^Form1$' >/dev/null
echo "the installed program shows its window on a clean Debian 12"

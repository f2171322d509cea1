#!/usr/bin/env bash
# Makes the Debian package on a release, installs it without Recommends on a fresh minimal
# system of the same release in a folder (chroot), together with what it depends on, and
# starts the installed program there on a private X server until its window appears with
# its icon; and runs Debian's package checker (lintian) on the package, which must report no
# error and no warning. Needs root and Debian's package archive; takes a few minutes.
# Usage: scripts/deb-clean-check.sh [--mirror URL] [RELEASE]
#   RELEASE (12 or bookworm, 13 or trixie) is this system's by default. For another one
#   the package is made on a fresh system of that release (scripts/fresh-root.sh), from
#   what this checkout has committed, and checked from there.
#   Without --mirror the systems come from the archive this system's apt uses, through
#   apt's proxy, so it works wherever apt-get does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/roots.sh
mirror_args=()
[ "${1:-}" = --mirror ] && { mirror_args=(--mirror "$2"); shift 2; }
[ "$(id -u)" -eq 0 ] || { echo "run as root: it makes a chroot"; exit 1; }
release=$(release_codename "${1:-}")
if [ "$release" != "$(release_codename)" ]; then
    exec scripts/fresh-root.sh "${mirror_args[@]}" "$release" scripts/deb-clean-check.sh "${mirror_args[@]}"
fi
if [ ${#mirror_args[@]} -gt 0 ]; then
    mirror=${mirror_args[1]}
elif ! mirror=$(root_mirror "$release"); then
    echo "no Debian archive in this system's apt sources: give one, scripts/deb-clean-check.sh --mirror URL" >&2
    exit 1
fi
echo "Debian $release, mirror: $mirror"
source scripts/packages.sh
scripts/setup.sh "${BUILD_PACKAGES[@]}" dpkg-dev file lintian debootstrap xvfb xdotool x11-utils

scripts/build-release.sh build bstree
rm -f build/bstree_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/bstree_*.deb)
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
# Notes (I:) and the overrides the package ships (O:) pass; errors and warnings do not.
checked=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$checked" ] || echo "$checked"
if grep -q '^[EW]: ' <<<"$checked"; then
    echo "lintian reports errors or warnings on the package"
    exit 1
fi
echo "lintian $(lintian --version | sed 's/^Lintian v//'): no error and no warning"

mkdir -p "${ROOTS_DIR:-/var/tmp}"
root=$(mktemp -d "${ROOTS_DIR:-/var/tmp}/bstree-clean-$release.XXXXXX")
chmod 755 "$root"
# The private X server, and on exit the clean-up chained before it is stopped: the program
# is ended and the root removed, the latest first.
source scripts/xserver.sh
bstree_on_exit 'remove_root "$root"'

make_root "$release" "$root" "$mirror"
cp "$deb" "$root/tmp/"
chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb")" >/dev/null
chroot "$root" dpkg-query -W bstree

mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot "$root" env DISPLAY="$DISPLAY" HOME=/root /usr/bin/bstree &
program=$!
bstree_on_exit 'kill $program 2>/dev/null || true'
# Read whole, not through head: a tool writing on after head has gone ends with SIGPIPE,
# which fails the pipeline (seen once, status 141).
window=$(timeout 20 xdotool search --sync --name '^Form1$')
window=${window%%$'\n'*}
# The icon is drawn by Qt's SVG plugins: without them the window has none.
icon=$(timeout 10 xprop -id "$window" _NET_WM_ICON)
case ${icon:0:80} in
    *CARDINAL*) ;;
    *) echo "the installed program's window has no icon: ${icon:0:80}"; exit 1 ;;
esac
echo "the installed program shows its window, with its icon, on a clean Debian $release"

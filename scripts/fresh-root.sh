#!/usr/bin/env bash
# Runs a command in a clone of this checkout on a fresh minimal Debian of the given
# release, with git as the only package added, as a new user of that release would: by
# default the README's ./test. The system is made in a folder (a chroot) from the archive
# this system's apt uses, through apt's proxy, and removed afterwards with whatever still
# runs in it. Needs root and debootstrap; the clone holds what is committed, not the
# changes in the work tree.
# Usage: scripts/fresh-root.sh [--mirror URL] [--keep] RELEASE [COMMAND [ARG...]]
#   RELEASE is 12 or bookworm, 13 or trixie; COMMAND runs in the clone (/src) as root.
#   --keep leaves the system in place and prints where it is.
#   ROOTS_DIR chooses the folder the system is made in (/var/tmp by default).
#   FUZZ_SECONDS and CI are passed on to the command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/roots.sh
mirror= keep=
while [ $# -gt 0 ]; do
    case $1 in
        --mirror) mirror=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { sed -n 's/^# Usage: //p' "$0"; exit 2; }
release=$(release_codename "$1")
shift
[ $# -ge 1 ] || set -- ./test
[ "$(id -u)" -eq 0 ] || { echo "run as root: it makes a chroot"; exit 1; }
command -v debootstrap >/dev/null || scripts/setup.sh debootstrap
if [ -z "$mirror" ] && ! mirror=$(root_mirror "$release"); then
    echo "no Debian archive in this system's apt sources: give one with --mirror URL" >&2
    exit 1
fi
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "note: the clone holds the last commit; changes in the work tree are not in it" >&2

mkdir -p "${ROOTS_DIR:-/var/tmp}"
root=$(mktemp -d "${ROOTS_DIR:-/var/tmp}/bstree-$release.XXXXXX")
chmod 755 "$root"   # a system's root is open to its users, _apt among them
finish() {
    if [ -n "$keep" ]; then
        echo "the system is kept in $root (scripts/roots.sh's remove_root removes it)"
    else
        remove_root "$root"
    fi
}
trap finish EXIT
echo "making a fresh Debian $release in $root from $mirror"
start=$SECONDS
make_root "$release" "$root" "$mirror" git
echo "made in $((SECONDS - start)) s"
git clone -q --no-local "$PWD" "$root/src"

env=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM="${TERM:-dumb}")
[ -n "${FUZZ_SECONDS:-}" ] && env+=(FUZZ_SECONDS="$FUZZ_SECONDS")
[ -n "${CI:-}" ] && env+=(CI="$CI")
echo "running in it: $*"
start=$SECONDS
rc=0
chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -c 'cd /src && exec "$@"' bash "$@" || rc=$?
echo "on Debian $release, '$*' took $((SECONDS - start)) s and exited with $rc"
exit $rc

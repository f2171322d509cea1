# Fresh minimal Debian systems in a folder (a chroot), made from the archive this
# system's apt uses. Sourced by scripts/fresh-root.sh and scripts/deb-clean-check.sh;
# needs root.

# The codename of a release given by number or name: 12 or bookworm, 13 or trixie; with
# no argument, this system's own.
release_codename() {
    local release=${1:-}
    if [ -z "$release" ]; then
        # shellcheck disable=SC1091
        release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    fi
    case $release in
        12) echo bookworm ;;
        13) echo trixie ;;
        14) echo forky ;;
        *[!a-z]* | '') echo "not a Debian release: '$release'" >&2; return 1 ;;
        *) echo "$release" ;;
    esac
}

# The archive of the first enabled source of the release's main suite, as apt itself
# reads its sources (deb822 .sources files and sources.list alike); failing that, the
# first source of any main suite: one archive serves every release. Only addresses
# debootstrap can fetch from count.
root_mirror() {
    local targets
    targets=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' |
        awk '$1 ~ /^(https?|ftp|file):/')
    awk -v r="$1" 'NF == 2 && $2 == r { print $1; found = 1; exit } END { exit !found }' <<<"$targets" ||
        awk 'NF == 2 && $2 !~ /[-\/]/ { print $1; found = 1; exit } END { exit !found }' <<<"$targets"
}

# The archive of this system's security updates, if its apt has one.
security_mirror() {
    apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' |
        awk '$1 ~ /^(https?|ftp|file):/ && $2 ~ /-security$/ { print $1; exit }'
}

# Makes a fresh minimal system of RELEASE (a codename) in the empty folder DIR from
# MIRROR, with EXTRA packages (comma-separated) besides, its apt set up as a new install's
# (the release, its updates and its security updates, through this system's proxy), and
# the kernel's file systems mounted. Usage: make_root RELEASE DIR MIRROR [EXTRA]
make_root() {
    local release=$1 dir=$2 mirror=$3 extra=${4:-}
    local proxy=${http_proxy:-}
    [ -n "$proxy" ] || eval "$(apt-config shell proxy Acquire::http::Proxy)"
    http_proxy=$proxy debootstrap --variant=minbase ${extra:+--include="$extra"} \
        "$release" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 ||
        { tail -20 "$dir.debootstrap.log"; rm -f "$dir.debootstrap.log"; return 1; }
    rm -f "$dir.debootstrap.log"
    {
        echo "deb $mirror $release main"
        echo "deb $mirror $release-updates main"
        local security
        security=$(security_mirror)
        [ -n "$security" ] && echo "deb $security $release-security main"
    } >"$dir/etc/apt/sources.list"
    [ -n "$proxy" ] && echo "Acquire::http::Proxy \"$proxy\";" >"$dir/etc/apt/apt.conf.d/01proxy"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    mount -t proc proc "$dir/proc"
    mount -t sysfs sysfs "$dir/sys"
    mount --rbind /dev "$dir/dev"
    mount --make-rslave "$dir/dev"
}

# Ends every process still running inside DIR, unmounts what make_root mounted there and
# removes the folder. Safe to call on a half-made root.
remove_root() {
    local dir=$1 pid
    [ -d "$dir" ] || return 0
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$dir" ] && kill -KILL "$pid" 2>/dev/null
    done
    sleep 0.5
    local mounts
    mounts=$(awk -v d="$dir" 'index($2, d "/") == 1 { print $2 }' /proc/self/mounts | sort -r)
    [ -n "$mounts" ] && umount -l $mounts 2>/dev/null
    rm -rf --one-file-system "$dir"
}

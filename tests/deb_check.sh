#!/usr/bin/env bash
# Makes the Debian package from a configured build folder, into a folder of its own, and
# checks what it holds: the program, the menu entry, the icon and the description, the
# manual page and the changelog, and dependencies read off the program; and that Debian's
# package checker (lintian) reports no error and no warning on it.
# Usage: deb_check.sh BUILD_DIR APP_ID [CONFIG] (CONFIG: the configuration of a
# multi-config build folder to package).
set -euo pipefail
build=$1 id=$2 config=${3:-}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB ${config:+-C "$config"} --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/bstree_*.deb)
echo "made $(basename "$deb")"

fail=0
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/bstree ./usr/share/applications/$id.desktop \
            ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
            ./usr/share/doc/bstree/copyright ./usr/share/doc/bstree/changelog.gz \
            ./usr/share/man/man1/bstree.1.gz ./usr/share/lintian/overrides/bstree; do
    grep -qx -- "$path" <<<"$contents" || { echo "the package lacks $path"; fail=1; }
done
# The copyright file in Debian's machine-readable form, with the whole licence in it.
dpkg-deb -x "$deb" "$out/root"
copyright=$out/root/usr/share/doc/bstree/copyright
if [ -f "$copyright" ]; then
    for line in 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
                'Copyright: 2026 the bstree authors' 'License: Expat' \
                ' Permission is hereby granted, free of charge, to any person obtaining a copy' ' SOFTWARE.'; do
        grep -qxF -- "$line" "$copyright" || { echo "the copyright file lacks the line \"$line\""; fail=1; }
    done
    grep -qx '' <(sed -n '/^License:/,$p' "$copyright") && { echo "an empty line ends the licence text early"; fail=1; }
fi
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Every alternative of every dependency, by name alone.
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
# The packages of this system, under its release's names, that hold a file: the one that
# a dependency must name.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
owners() {
    dpkg-query -S "$1" 2>/dev/null | sed 's/: .*//; s/, /\n/g' | sed 's/:.*//' | sort -u
}
# Each library the program links to, the SVG plugin that draws its icon, and the fonts
# its captions are laid out for.
needed=$(readelf -d "$out/root/usr/bin/bstree" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "the program links to no library"; fail=1; }
for file in $needed qt6/plugins/iconengines/libqsvgicon.so; do
    held=$(owners "*/$multiarch/$file")
    if [ -z "$held" ]; then
        echo "no package here holds $file"
        fail=1
    elif ! grep -qxF -f <(echo "$held") <<<"$names"; then
        echo "the package depends on none of $(echo $held) (which hold $file)"
        fail=1
    fi
done
grep -qx -e fonts-liberation2 -e fonts-liberation <<<"$names" || { echo "the package does not depend on the Liberation fonts"; fail=1; }
# Errors and warnings fail; the notes (I:, P:) and the overrides the package ships, each
# saying why (O:), do not. A failure without a report is lintian's own.
rc=0
lintian --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || rc=$?
grep -v 'running with root privileges' "$out/lintian.log" || true
if grep -q '^[EW]: ' "$out/lintian.log"; then
    echo "lintian reports errors or warnings"
    fail=1
elif [ $rc -ne 0 ]; then
    echo "lintian failed (status $rc)"
    fail=1
fi
exit $fail

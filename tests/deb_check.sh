#!/usr/bin/env bash
# Makes the Debian package from a configured build folder, into a folder of its own, and
# checks what it holds: the program, the menu entry, the icon and the description, and
# dependencies read off the program. Usage: deb_check.sh BUILD_DIR APP_ID [CONFIG]
# (CONFIG: the configuration of a multi-config build folder to package).
set -euo pipefail
build=$1 id=$2 config=${3:-}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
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
            ./usr/share/doc/bstree/copyright; do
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
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for pkg in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libstdc++6 libc6 fonts-liberation2; do
    grep -qxF -- "$pkg" <<<"$names" || { echo "the package does not depend on $pkg"; fail=1; }
done
exit $fail

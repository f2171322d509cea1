#!/usr/bin/env bash
# Validates the AppStream description as strictly as appstreamcli can: pedantic, and any
# warning or error fails, as does a failed validation.
# The project has no home page, and an address made up to fill the field would be false:
# appstream 1.0 warns that the homepage link is missing (url-homepage-missing), so that
# one tag is lowered to a note here. Older validators (0.16, Debian 12) do not know the tag
# and refuse to override it; they are run without the override.
# Usage: metainfo_check.sh APPSTREAMCLI METAINFO
set -uo pipefail
cli=$1 file=$2
override=--override=url-homepage-missing=info
out=$("$cli" validate --no-net --pedantic "$override" "$file" 2>&1)
rc=$?
if grep -q "'url-homepage-missing' is not recognized" <<<"$out"; then
    out=$("$cli" validate --no-net --pedantic "$file" 2>&1)
    rc=$?
fi
echo "$out"
[ $rc -eq 0 ] || exit 1
if grep -qE '^[WE]: ' <<<"$out"; then
    echo "the validator warns"
    exit 1
fi

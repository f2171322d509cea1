#!/usr/bin/env bash
# Brings translations/*.ts up to date with the texts in the source (lupdate): a new or
# changed text comes in unfinished, a text no longer used leaves. Translate what is
# unfinished (Qt Linguist: linguist translations/bstree_ru.ts, or by hand), then build:
# the build compiles the files into the program. The test "translations" lists whatever
# is still unfinished. Usage: scripts/update-translations.sh [LANGUAGE...]
#   LANGUAGE (e.g. de) starts a new translations/bstree_LANGUAGE.ts; list it in
#   BSTREE_TS_FILES in CMakeLists.txt as well. BSTREE_TS_DIR names another folder of .ts
#   files to update instead (the test's copies); LUPDATE, the lupdate to run.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=$(command -v lupdate) || { echo "lupdate is not installed (qt6-l10n-tools)"; exit 1; }
# Every folder whose code or form holds our texts; -I . reads includes as the build does.
sources=(main.cpp platform steps widgets window tree)
options=(-no-obsolete -locations relative -I .)
dir=${BSTREE_TS_DIR:-translations}
for language in "$@"; do
    [ -e "$dir/bstree_$language.ts" ] || "$lupdate" "${options[@]}" "${sources[@]}" \
        -target-language "$language" -ts "$dir/bstree_$language.ts"
done
for ts in "$dir"/bstree_*.ts; do
    case $ts in
        # English is the texts' own language: its file holds only their plural forms.
        */bstree_en.ts) "$lupdate" "${options[@]}" -pluralonly "${sources[@]}" -ts "$ts" ;;
        *) "$lupdate" "${options[@]}" "${sources[@]}" -ts "$ts" ;;
    esac
done

#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
# An argument "a|b|c" names one package under the names of different releases: the first
# of them that apt can install is the one meant (installed or not), so that a release
# that still knows an older name, with other contents, does not stop the search.
# Uses sudo when not run as root. Run by ./run, ./test, ./benchmark and the scripts.
set -euo pipefail

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
updated=
update() {
    [ -n "$updated" ] && return
    "${sudo[@]}" apt-get update -qq
    updated=1
}
installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
installable() {
    apt-get install -s -qq --no-install-recommends "$1" >/dev/null 2>&1
}
# Sets chosen to the name meant by an entry with alternatives; the package lists are
# fetched anew once when none of them can be installed from the lists at hand (a fresh
# system has none).
choose() {
    local names
    IFS='|' read -r -a names <<<"$1"
    local attempt name
    for attempt in 1 2; do
        for name in "${names[@]}"; do
            if installed "$name" || installable "$name"; then
                chosen=$name
                return
            fi
        done
        [ $attempt -eq 1 ] && update
    done
    echo "none of the packages ${names[*]} can be installed here" >&2
    return 1
}

missing=()
for entry in "$@"; do
    pkg=$entry
    if [[ $entry == *'|'* ]]; then
        choose "$entry"
        pkg=$chosen
    fi
    installed "$pkg" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
update
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

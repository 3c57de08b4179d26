#!/usr/bin/env bash
# Runs a command with the Wine prefix's screen resolution set to <dpi>, and sets it back to 96,
# which the other tests expect, when the command ends.
# Usage: at_dpi.sh <wine-env.sh> <state folder> <dpi> <command> [argument...]
set -uo pipefail
[ $# -ge 4 ] || { echo "usage: $0 <wine-env.sh> <state folder> <dpi> <command> [argument...]" >&2; exit 2; }
in_wine=("$1" "$2")
dpi=$3
shift 3

# Wine reads the resolution when a program starts, from the first of these that it knows.
set_dpi() {
    local key
    for key in 'HKCU\Control Panel\Desktop' 'HKCU\Software\Wine\Fonts' \
        'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
        "${in_wine[@]}" wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 || return 1
    done
}

trap 'set_dpi 96 || echo "could not set the prefix back to 96 dpi" >&2' EXIT
set_dpi "$dpi" || { echo "could not set the prefix to $dpi dpi" >&2; exit 1; }
"$@"

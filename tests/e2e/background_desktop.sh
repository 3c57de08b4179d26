#!/usr/bin/env bash
# The Desktop Background window of the real program on a GNOME desktop: the program, installed
# as bin/vellory beside share/vellory/backgrounds/, finds the picture of a clicked button there
# from its own place and hands it to gsettings (a stand-in that logs its arguments). A button
# whose picture is missing is only recorded.
. "$(dirname "$0")/lib.sh"
APP=$1
e2e_start

prefix="$E2E_TMP/prefix"
mkdir -p "$prefix/bin" "$prefix/share/vellory/backgrounds"
cp "$APP" "$prefix/bin/vellory"
printf 'picture' >"$prefix/share/vellory/backgrounds/Calvary.jpg"
# It also leaves a child behind, which must not outlive it.
printf '#!/bin/sh\n{ printf "%%s" gsettings; for a in "$@"; do printf "|%%s" "$a"; done; printf "\\n"; } >>"%s/gsettings.log"\nsleep 30 & echo $! >>"%s/children.pids"\n' \
    "$E2E_TMP" "$E2E_TMP" >"$E2E_TMP/bin/gsettings"
chmod +x "$E2E_TMP/bin/gsettings"
export XDG_CURRENT_DESKTOP=ubuntu:GNOME

expect_tools() {
    local actual=
    for _ in $(seq 30); do
        actual=$(cat "$E2E_TMP/gsettings.log" 2>/dev/null || true)
        [ "$actual" = "$1" ] && return 0
        sleep 0.1
    done
    fail "gsettings was called as: '$actual', expected: '$1'"
}

# gsettings left this many children, and every one of them has gone (or is a zombie waiting
# for whoever adopted it).
expect_children_gone() {
    local left= count= pid state
    for _ in $(seq 30); do
        count=$(wc -l <"$E2E_TMP/children.pids" 2>/dev/null || echo 0)
        left=
        if [ "$count" = "$1" ]; then
            while read -r pid; do
                state=$(sed 's/.*) \(.\).*/\1/' "/proc/$pid/stat" 2>/dev/null || true)
                [ -n "$state" ] && [ "$state" != Z ] && left="$left $pid"
            done <"$E2E_TMP/children.pids"
            [ -z "$left" ] && return 0
        fi
        sleep 0.1
    done
    fail "gsettings left $count children (expected $1), still running:$left"
}

e2e_launch "$prefix/bin/vellory"
form=$(e2e_main_window)
background=$(e2e_open_by_key "$form" ctrl+b "Desktop Background")

# Calvary at 240,5040 in the picture frame at 240,120; Got Jesus at 5280,1200.
e2e_click_twips "$background" 480 5160 1700 650
e2e_expect_stored 'C:\share\Vellory\Christian\backgrounds\Calvary.bmp' "$E2E_HKCU" 'Control Panel\Desktop' Wallpaper
uri="'file://$prefix/share/vellory/backgrounds/Calvary.jpg'"
calvary="gsettings|set|org.gnome.desktop.background|picture-uri|$uri
gsettings|set|org.gnome.desktop.background|picture-uri-dark|$uri"
expect_tools "$calvary"
expect_children_gone 2

# There is no GotJesus.jpg: recorded, and gsettings is not called again.
e2e_click_twips "$background" 5520 1320 1700 650
e2e_expect_stored 'C:\share\Vellory\Christian\backgrounds\GotJesus.bmp' "$E2E_HKCU" 'Control Panel\Desktop' Wallpaper
expect_tools "$calvary"
e2e_is_open "Desktop Background" || fail "the window closed after a click"

# Cancel (at 8160,240 in the frame at 240,6240): the program ends with its last window.
e2e_click_twips "$background" 8400 6480 1215 495
e2e_closed "Desktop Background"

e2e_close_main_window "$form"
e2e_pass

#!/usr/bin/env bash
# Start-up, splash and main window of the real program.
. "$(dirname "$0")/lib.sh"
APP=$1
e2e_start

# Esc on the splash opens the main window; Ctrl+F4 closes it and the program ends cleanly.
e2e_launch "$APP"
form=$(e2e_main_window)
size=$(e2e_client_size "$form")
width=${size%x*}
height=${size#*x}
[ "$width" -eq 662 ] || fail "main window is $size wide, expected 662"
# 459 pixels of client area below a menu bar.
[ "$height" -gt 459 ] && [ "$height" -lt 520 ] || fail "main window is $size high"
e2e_focus "$form"
xdotool key ctrl+k
for _ in $(seq 50); do [ -s "$E2E_TMP/xdg-open.log" ] && break; sleep 0.1; done
[ "$(cat "$E2E_TMP/xdg-open.log")" = "http://www.vellory.com" ] || fail "website: $(cat "$E2E_TMP/xdg-open.log" 2>/dev/null)"
e2e_close_main_window "$form"

# The program reads no command line: the toolkit's own options change nothing, so the splash
# still appears on this display and the main window keeps its title.
e2e_launch "$APP" -platform offscreen -qwindowtitle Renamed -reverse
splash=$(e2e_splash)
[ "$(xdotool getwindowname "$splash")" != Renamed ] || fail "the command line renamed the splash"
e2e_click_twips "$splash" 5760 3360 1215 495
e2e_close_main_window "$(e2e_window "Vellory - Christian Edition")"

# Without a display: one line that says so, and status 1 (not the toolkit's abort).
for display in unset "" ":4242"; do
    status=0
    if [ "$display" = unset ]; then
        said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$APP" 2>&1 >/dev/null) || status=$?
    else
        said=$(env -u WAYLAND_DISPLAY DISPLAY="$display" "$APP" 2>&1 >/dev/null) || status=$?
    fi
    [ "$status" -eq 1 ] || fail "without a display ($display): exit status $status, expected 1: $said"
    [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "without a display ($display) it said: $said"
    case "$said" in
    "vellory: no display found"*xvfb-run*) ;;
    *) fail "without a display ($display) it said: $said" ;;
    esac
done

# Keys that type no character, the keypad's arrows among them, leave the splash open with the
# focus on OK, where Enter then opens the main window.
e2e_launch "$APP"
splash=$(e2e_splash)
e2e_focus "$splash"
xdotool key Tab shift+Tab Up Down KP_Up KP_Down Left KP_Left Right KP_Right Right
sleep 0.5
[ -s "$E2E_TMP/app.status" ] && fail "a key that types nothing ended the program"
e2e_is_open "Vellory - Christian Edition" && fail "a key that types nothing opened the main window"
xdotool search --onlyvisible --classname vellory 2>/dev/null | grep -qx "$splash" || fail "the splash closed"
xdotool key Return
e2e_close_main_window "$(e2e_window "Vellory - Christian Edition")"

# A typed digit closes the splash and the program ends without the main window.
e2e_launch "$APP"
splash=$(e2e_splash)
e2e_focus "$splash"
xdotool type 7
e2e_expect_exit 0 "after a digit"
e2e_pass

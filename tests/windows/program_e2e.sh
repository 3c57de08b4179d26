#!/usr/bin/env bash
# Drives the real vellory.exe under Wine, on a virtual display of its own with a window
# manager, by keyboard and mouse as a user would.
# Usage: program_e2e.sh <source folder> <build folder>
set -uo pipefail
root=$1
build=$2
exe="$build/vellory.exe"
source "$(dirname "$0")/wine_lib.sh"

desktop=$("${in_wine[@]}" wine winepath -u 'C:\users\'"$(whoami)"'\Desktop' 2>/dev/null)
[ -d "$desktop" ] || fail "no Desktop folder in the prefix ($desktop)"
rm -f "$desktop/Harvest Online.url"
"${in_wine[@]}" wine reg add 'HKCU\Software\Microsoft\Internet Explorer\Main' /v "Start Page" /d "about:blank" /f \
    >/dev/null 2>&1

# System Info starts the test's marker program, which leaves "<its path>.started".
marker="$build/tests/windows/vellory_marker.exe"
rm -f "$marker.started"
"${in_wine[@]}" wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH \
    /d "$("${in_wine[@]}" wine winepath -w "$marker" 2>/dev/null | tr -d '\r')" /f >/dev/null 2>&1

echo "Splash, then Esc: the main window"
start_program
# The splash has the keyboard by itself: a user presses Esc without clicking it first.
splash=$(find_splash)
[ -n "$splash" ] || fail "the splash did not appear"
for _ in $(seq 30); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$splash" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$splash" ] || fail "the splash does not have the keyboard when it appears"
escape_splash

echo "Ctrl+M, a click on the main window, Ctrl+M again: Start Menu in front, where Esc goes"
open_with_key "Vellory - Christian Edition" ctrl+m "Start Menu"
menu=$(wait_for_window "Start Menu")
form=$(xdotool search --onlyvisible --name '^Vellory - Christian Edition$' | head -1)
# Start Menu, centred like the main window and larger, covers it: the user drags it aside, then
# clicks the main window's "I.E. Browser" frame beside its buttons, which brings the main
# window to the front and does nothing else.
xdotool windowmove --sync "$menu" 40 60
for _ in 1 2 3; do
    xdotool mousemove --window "$form" 620 330 click 1
    for _ in $(seq 30); do
        [ "$(in_front "$menu" "$form")" = "$form" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$form" ] && break
        sleep 0.1
    done
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$form" ] && break
done
[ "$(in_front "$menu" "$form")" = "$form" ] || fail "a click on the main window left it behind Start Menu"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$form" ] || fail "a click on the main window did not give it the keyboard"
sleep 0.3
xdotool key ctrl+m
for _ in $(seq 50); do
    [ "$(in_front "$menu" "$form")" = "$menu" ] && break
    sleep 0.1
done
[ "$(in_front "$menu" "$form")" = "$menu" ] || fail "Ctrl+M again left Start Menu behind the main window"
# The keys now go to Start Menu, in front: Esc closes it and leaves the main window. (Wine 8
# does not ask the window manager to move its focus, so the main window's title bar may still
# look active; where the keys go is Wine's choice, and this checks it.)
sleep 0.3
xdotool key Escape
closed=""
for _ in $(seq 30); do
    xdotool search --onlyvisible --name '^Start Menu$' >/dev/null 2>&1 || { closed=yes; break; }
    sleep 0.1
done
[ -n "$closed" ] || fail "Esc after Ctrl+M did not close Start Menu"
shown_within "Vellory - Christian Edition" 1 || fail "Esc after Ctrl+M closed the main window"

echo "Ctrl+S: Desktop Shortcuts; Tab past Cancel and OK to the first site, Enter"
open_with_key "Vellory - Christian Edition" ctrl+s "Desktop Shortcuts"
wait_for_window "Desktop Shortcuts" >/dev/null
xdotool key Tab Tab Return
for _ in $(seq 50); do [ -f "$desktop/Harvest Online.url" ] && break; sleep 0.1; done
printf '[InternetShortcut]\r\nURL=http://www.harvest.org/\r\n' | cmp - "$desktop/Harvest Online.url" \
    || fail "the desktop shortcut's bytes"

echo "Esc closes Desktop Shortcuts; Ctrl+P on the main window: Home Page; a click on Bible Gateway"
close_by_escape "Desktop Shortcuts"
open_with_key "Vellory - Christian Edition" ctrl+p "Home Page"
home=$(wait_for_window "Home Page")
# Bible Gateway: frame 120 + grid 240 + column 2520 twips = 192 pixels across, 120 + 360 = 32
# down, within a button 40 pixels wide and high at least.
xdotool mousemove --window "$home" 212 52 click 1
sleep 1
"${in_wine[@]}" wine reg query 'HKCU\Software\Microsoft\Internet Explorer\Main' /v "Start Page" 2>/dev/null \
    | tr -d '\r' | grep -q "REG_SZ *http://www.biblegateway.com/$" || fail "the start page"

echo "Esc closes Home Page; Ctrl+O: About; Alt+S starts the program the registry names"
close_by_escape "Home Page"
open_with_key "Vellory - Christian Edition" ctrl+o "About Vellory Christian Edition"
wait_for_window "About Vellory Christian Edition" >/dev/null
xdotool key alt+s
for _ in $(seq 100); do [ -f "$marker.started" ] && break; sleep 0.1; done
[ -f "$marker.started" ] || fail "System Info did not start $marker"

echo "Esc closes About, Esc on the main window closes it: the program ends with status 0"
close_by_escape "About Vellory Christian Edition"
close_by_escape "Vellory - Christian Edition"
wait_for_end
[ "$status" = "0" ] || fail "exit status after the last window: $status"

echo "Arrows (the keypad's too), Tab and Shift+Tab on the splash do nothing; Enter then opens the main window"
start_program
splash=$(wait_for_splash)
xdotool key Tab shift+Tab Up Down KP_Up KP_Down Left KP_Left Right KP_Right Right
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "a key that types nothing ended the program"
xdotool search --onlyvisible --name '^Vellory - Christian Edition$' >/dev/null 2>&1 \
    && fail "a key that types nothing opened the main window"
xdotool search --onlyvisible --class vellory.exe 2>/dev/null | grep -qx "$splash" || fail "the splash closed"
xdotool key Return
shown_within "Vellory - Christian Edition" 5 || fail "Enter after those keys did not open the main window"
close_by_escape "Vellory - Christian Edition"
wait_for_end
[ "$status" = "0" ] || fail "exit status after the main window: $status"

echo "A digit typed on the splash ends the program with status 0"
start_program
splash=$(wait_for_splash)
for _ in 1 2 3; do
    xdotool key 7
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app" 2>/dev/null || break
    ready "$splash"
done
wait_for_end
[ "$status" = "0" ] || fail "exit status after a digit on the splash: $status"
xdotool search --onlyvisible --name '^Vellory - Christian Edition$' >/dev/null 2>&1 && fail "the main window opened"

echo "A read-only shortcut: the failure's message box, then the end with status 1"
chmod a-w "$desktop/Harvest Online.url"
start_program
escape_splash
open_with_key "Vellory - Christian Edition" ctrl+s "Desktop Shortcuts"
wait_for_window "Desktop Shortcuts" >/dev/null
xdotool key Tab Tab Return
box=$(wait_for_window "Vellory Christian Edition")
xdotool windowactivate --sync "$box" 2>/dev/null
xdotool key Return
wait_for_end
chmod u+w "$desktop/Harvest Online.url"
[ "$status" = "1" ] || fail "exit status after a failed write: $status"
printf '[InternetShortcut]\r\nURL=http://www.harvest.org/\r\n' | cmp - "$desktop/Harvest Online.url" \
    || fail "the read-only shortcut changed"

echo "PASS"

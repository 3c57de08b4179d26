#!/usr/bin/env bash
# Drives the real vellory.exe under Wine, on a virtual display of its own with a window
# manager, by keyboard and mouse as a user would.
# Usage: program_e2e.sh <source folder> <build folder>
set -uo pipefail
root=$1
build=$2
exe="$build/vellory.exe"
in_wine=("$root/cmake/wine-env.sh" "$build/wine")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/test-windows.sh installs it)"
done

# A display number nobody uses.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
openbox_pid=""
app=""
# A process and everything it started, by process id.
kill_tree() {
    local child
    for child in $(pgrep -P "$1"); do kill_tree "$child"; done
    kill "$1" 2>/dev/null
}
cleanup() {
    [ -z "$app" ] || kill_tree "$app"
    [ -z "$openbox_pid" ] || kill "$openbox_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
openbox_pid=$!
sleep 1

export VELLORY_WINE_DISPLAY=":$display"

# $app ends with the program, with its exit status.
start_program() {
    "${in_wine[@]}" wine "$exe" </dev/null >/dev/null 2>&1 &
    app=$!
}

# Waits up to 20 seconds for the program to end; sets status to its exit status.
wait_for_end() {
    status="still running"
    for _ in $(seq 200); do
        if ! kill -0 "$app" 2>/dev/null; then
            wait "$app"
            status=$?
            app=""
            return
        fi
        sleep 0.1
    done
}

# Keys go to the window once it has the focus.
ready() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    for _ in $(seq 20); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && break; sleep 0.1; done
    sleep 0.3
}

# Whether a window of exactly this title is shown, within the seconds given.
shown_within() {
    local tries=$(($2 * 10))
    for _ in $(seq "$tries"); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A key that opens (or brings forward) a window, typed on the window titled $1; typed again
# if the window manager had not handed the focus over yet.
open_with_key() {
    local id
    for _ in 1 2 3; do
        id=$(wait_for_window "$1")
        xdotool key "$2"
        shown_within "$3" 5 && return
    done
    fail "$2 on \"$1\" did not open \"$3\""
}

# The id of the visible window with exactly this title, once it is there.
wait_for_window() {
    local id=
    # Asked again and again rather than with --sync: a window that closes while xdotool looks
    # through the windows makes it end with an X error and print nothing.
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window titled \"$1\""
    ready "$id"
    echo "$id"
}

# Esc on the splash opens the main window.
escape_splash() {
    local splash
    splash=$(wait_for_splash)
    for _ in 1 2 3; do
        xdotool key Escape
        shown_within "Vellory - Christian Edition" 5 && return
        ready "$splash"
    done
    fail "Esc on the splash did not open the main window"
}

# Esc on the window of this title, which then closes.
close_by_escape() {
    for _ in 1 2 3; do
        shown_within "$1" 1 || return
        wait_for_window "$1" >/dev/null
        xdotool key Escape
        for _ in $(seq 30); do
            xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return
            sleep 0.1
        done
    done
    fail "Esc did not close \"$1\""
}

# The splash: a window of the program with no title, 7380 x 4245 twips = 492 x 283 pixels at 96 dpi.
wait_for_splash() {
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --class vellory.exe 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "" ] \
                && xdotool getwindowgeometry "$id" | grep -q "Geometry: 492x283"; then
                ready "$id"
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    fail "the splash did not appear"
}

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
wait_for_splash >/dev/null
escape_splash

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

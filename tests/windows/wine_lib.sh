# Shared by the tests that drive Windows programs under Wine: a virtual display of their own
# with a window manager, and the steps a user takes. Sourced with root, build and exe set.
# shellcheck shell=bash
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

# Of the two windows given by id, the one that stands in front in the window manager's stacking
# order (_NET_CLIENT_LIST_STACKING lists the windows from the bottom up); nothing when neither
# is listed.
in_front() {
    local id front=""
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr ',' ' '); do
        [ "$((id))" = "$1" ] && front=$1
        [ "$((id))" = "$2" ] && front=$2
    done
    echo "$front"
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

# The splash: a window of the program named after the product (though it shows no title bar),
# 7380 x 4245 twips = 492 x 283 pixels at 96 dpi.
# The splash once it is shown, left as the program left it.
find_splash() {
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --class vellory.exe 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "Vellory Christian Edition" ] \
                && xdotool getwindowgeometry "$id" | grep -q "Geometry: 492x283"; then
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    fail "the splash did not appear"
}

wait_for_splash() {
    local id
    id=$(find_splash)
    [ -n "$id" ] || fail "the splash did not appear"
    ready "$id"
    echo "$id"
}

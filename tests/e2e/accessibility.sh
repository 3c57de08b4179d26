#!/usr/bin/env bash
# What a screen reader finds of the windows on a real X server, with the desktop's accessibility
# bus (AT-SPI) up and switched on as a screen reader leaves it: the QAccessible test
# (test_accessibility, the second argument) with Qt's bridge to the bus active, and the real
# program's windows read back from the bus.

# A session bus of our own, ended with the test; the accessibility bus starts on it when asked,
# and keeps its socket in a runtime folder of our own.
if [ -z "${VELLORY_ACCESSIBILITY_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing" >&2; exit 1; }
    runtime=$(mktemp -d /tmp/vellory-a11y.XXXXXX)
    status=0
    XDG_RUNTIME_DIR=$runtime VELLORY_ACCESSIBILITY_BUS=1 dbus-run-session -- bash "$0" "$@" || status=$?
    # The accessibility bus ends with the session bus, a moment after it.
    for _ in $(seq 50); do rm -rf "$runtime" 2>/dev/null && break; sleep 0.1; done
    exit $status
fi
runtime=$XDG_RUNTIME_DIR
. "$(dirname "$0")/lib.sh"
APP=$1
TEST=$2
export VELLORY_ACCESSIBILITY_BUS
e2e_start
export XDG_RUNTIME_DIR=$runtime

# What a screen reader does on starting: it says so to the accessibility bus, which that call
# starts (at-spi2-core).
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
    fail "the accessibility bus did not start"
A11Y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress |
    sed -n "s/^('\(.*\)',)\$/\1/p")
[ -n "$A11Y" ] || fail "no address for the accessibility bus"

QT_QPA_PLATFORM=xcb "$TEST" || fail "the QAccessible test with the bridge to AT-SPI active"

# ---- the program's windows as AT-SPI gives them -------------------------------------------

atspi_call() {
    gdbus call --address "$A11Y" --dest "$1" --object-path "$2" --method "$3" "${@:4}" </dev/null 2>/dev/null
}

# The children of an accessible object, one "bus path" a line (gdbus marks only the first path
# of a list as an object path).
atspi_children() {
    atspi_call "$1" "$2" org.a11y.atspi.Accessible.GetChildren |
        grep -oE "'[^']*', (objectpath )?'/[^']*'" | sed -E "s/^'([^']*)', (objectpath )?'([^']*)'\$/\1 \3/"
}

# "role: name" of an accessible object.
atspi_line() {
    local role name
    role=$(atspi_call "$1" "$2" org.a11y.atspi.Accessible.GetRoleName | sed -n "s/^('\(.*\)',)\$/\1/p")
    name=$(atspi_call "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name |
        sed -n "s/^(<'\(.*\)'>,)\$/\1/p")
    echo "$role: $name"
}

# Every object below this one (itself included), as "role: name", indented two blanks a level.
atspi_tree() {
    local bus path
    echo "$3$(atspi_line "$1" "$2")"
    while read -r bus path; do
        atspi_tree "$bus" "$path" "$3  "
    done < <(atspi_children "$1" "$2")
}

# The program's top-level windows, one "bus path" a line.
program_windows() {
    local bus path
    while read -r bus path; do
        [ "$(atspi_line "$bus" "$path")" = "application: vellory" ] && atspi_children "$bus" "$path"
    done < <(atspi_children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root)
}

# Waits for the program's top-level window with this "role: name" and prints its tree.
window_tree() {
    local bus path
    for _ in $(seq 50); do
        while read -r bus path; do
            if [ "$(atspi_line "$bus" "$path")" = "$1" ]; then
                atspi_tree "$bus" "$path" ""
                return 0
            fi
        done < <(program_windows)
        sleep 0.1
    done
    echo "AT-SPI has no window \"$1\"; it has:" >&2
    while read -r bus path; do atspi_line "$bus" "$path" >&2; done < <(program_windows)
    return 1
}

# Fails unless the tree holds this line (leading blanks aside) exactly so many times.
expect_line() {
    local tree=$1 line=$2 times=${3:-1} found
    found=$(sed 's/^ *//' <<<"$tree" | grep -cxF -- "$line" || true)
    [ "$found" -eq "$times" ] || fail "\"$line\" $found times, expected $times, in:
$tree"
}

e2e_launch "$APP"
splash=$(e2e_splash)
tree=$(window_tree "dialog: Vellory Christian Edition") || fail "no splash dialog named after the product"
expect_line "$tree" "graphic: Vellory logo: a cross above an open Bible"
expect_line "$tree" "push button: OK"

e2e_focus "$splash"
xdotool key Escape
form=$(e2e_window "Vellory - Christian Edition")
tree=$(window_tree "frame: Vellory - Christian Edition") || fail "no main frame"
# The Desktop frame inside the options frame by its own caption.
expect_line "$tree" "panel: Vellory Options"
expect_line "$tree" "panel: Desktop"
expect_line "$tree" "panel: I.E. Browser"

about=$(e2e_open_by_key "$form" ctrl+o "About Vellory Christian Edition")
tree=$(window_tree "dialog: About Vellory Christian Edition") || fail "no About dialog"
expect_line "$tree" "graphic: Vellory icon: a cross above an open Bible"
e2e_focus "$about"
xdotool key Escape
e2e_closed "About Vellory Christian Edition"

startMenu=$(e2e_open_by_key "$form" ctrl+m "Start Menu")
tree=$(window_tree "dialog: Start Menu") || fail "no Start Menu dialog"
expect_line "$tree" "panel: Start Menu - Click on Button Picture to Add Shortcut to the Start Menu"
expect_line "$tree" "push button: Bible Gateway"
e2e_focus "$startMenu"
xdotool key Escape
e2e_closed "Start Menu"

e2e_close_main_window "$form"

#!/usr/bin/env bash
# Runs the installer under Wine as a user would, not silently: on a virtual display with a window
# manager it walks the pages with the keyboard (welcome, folder, progress, finish), checks that
# each page is the one expected by reading its controls from outside, that the program got
# installed, and that the finish page's offer starts it through Explorer; then walks the
# uninstaller's pages (confirm, progress, finish) and checks that the program is gone.
# Usage: installer_pages_e2e.sh <source folder> <build folder> [<screenshot folder>]
#   With a screenshot folder (or VELLORY_SCREENSHOTS), every page is saved there as a PNG
#   (ImageMagick's import).
set -uo pipefail
root=$1
build=$2
shots=${3:-${VELLORY_SCREENSHOTS:-}}
reader="$build/tests/windows/vellory_window_reader.exe"
source "$(dirname "$0")/wine_lib.sh"
source "$(dirname "$0")/installed_places.sh"

[ -f "$reader" ] || fail "no $reader: build build-windows first"

setup_title="Vellory Christian Edition Setup"
uninstall_title="Vellory Christian Edition Uninstall"
# The pages' titles end in a blank, the welcome page's too: for xdotool, a title with or without.
window() { echo "$1 ?"; }

# What an interrupted run left in the build's prefix would hide what this install does.
rm -rf "$program_dir" "$share" "$start_menu/Vellory Christian Edition.lnk"
"${in_wine[@]}" wine reg delete "$uninstall_key" /f >/dev/null 2>&1

if [ -n "$shots" ]; then
    mkdir -p "$shots"
    command -v import >/dev/null || fail "screenshots need ImageMagick's import"
fi
snap() {
    [ -z "$shots" ] || import -window root "$shots/$1.png"
}

# The controls of the window titled $1 as the reader lists them (window_reader.cpp), into $controls.
read_controls() {
    controls=$("${in_wine[@]}" wine "$reader" controls "$1" 2>/dev/null | tr -d '\r')
}
# Field $2 (4 state, 6 text) of the visible control with id $1, from the last read.
field() {
    awk -F'\t' -v id="$1" -v n="$2" '$1 == id && $3 == 1 { print $n }' <<<"$controls"
}
shown() { field "$1" 6; }
state() { field "$1" 4; }
# Whether the last read holds a visible control of this id and class.
has_control() {
    awk -F'\t' -v id="$1" -v class="$2" '$1 == id && $2 == class && $3 == 1 { found = 1 } END { exit !found }' \
        <<<"$controls"
}
# Whether the last read holds a visible control showing exactly this text.
has_text() {
    # Through the environment: awk would read the backslashes of -v text as escapes.
    text=$1 awk -F'\t' '$3 == 1 && $6 == ENVIRON["text"] { found = 1 } END { exit !found }' <<<"$controls"
}
# Whether the visible control with id $1 shows exactly $2, or is in the state $2.
is_shown() { [ "$(shown "$1")" = "$2" ]; }
is_state() { [ "$(state "$1")" = "$2" ]; }
# For messages: every text the window shows.
texts() {
    awk -F'\t' '$3 == 1 && $6 != "" { printf "[%s] ", $6 }' <<<"$controls"
}

# Whether the window titled $1 shows, within $4 seconds, a text matching $3 (a whole extended
# regular expression) in its control $2.
shows_within() {
    local tries=$(($4 * 5))
    for _ in $(seq "$tries"); do
        read_controls "$1"
        shown "$2" | grep -qxE "$3" && return 0
        sleep 0.2
    done
    return 1
}
# Waits up to 10 s for the window titled $1 to pass a check of its controls (the command after
# $2): a page makes its controls one by one. Fails with $2 otherwise.
expect() {
    local title=$1 what=$2
    shift 2
    for _ in $(seq 50); do
        read_controls "$title"
        "$@" && return 0
        sleep 0.2
    done
    fail "$what; it shows $(texts)"
}
wait_for_page() {
    shows_within "$1" "$2" "$3" 30 || fail "\"$1\" does not show \"$3\" (control $2); it shows $(texts)"
}

# Presses a key on the window titled $1 until it shows $4 in its control $3: a key typed while
# the window manager was still handing the focus over is typed again.
press() {
    for _ in 1 2 3; do
        wait_for_window "$(window "$1")" >/dev/null
        xdotool key "$2"
        shows_within "$1" "$3" "$4" 5 && return
    done
    fail "$2 on \"$1\" did not lead to \"$4\" (control $3); it shows $(texts)"
}

# The Modern UI's controls, on the outer window and on the page inside it.
next_button=1
header_title=1037
header_picture=1046
page_title=1201
page_text=1202
side_picture=1200
run_box=1203
folder_field=1019
progress_bar=1004
progress_status=1006

echo "Installer: the welcome page"
"${in_wine[@]}" wine "$setup" </dev/null >/dev/null 2>&1 &
setup_process=$!
wait_for_window "$(window "$setup_title")" >/dev/null
wait_for_page "$setup_title" $page_title "Welcome to Vellory Christian Edition Setup"
expect "$setup_title" "the welcome page shows no side picture" has_control $side_picture Static
expect "$setup_title" "the welcome page has no Next button" is_shown $next_button "&Next >"
snap installer-1-welcome

echo "Alt+N: the folder page"
press "$setup_title" alt+n $header_title "Choose Install Location"
expect "$setup_title" "the folder page does not offer the folder" is_shown $folder_field 'C:\Program Files\Vellory'
expect "$setup_title" "the folder page shows no header picture" has_control $header_picture Static
expect "$setup_title" "the folder page has no Install button" is_shown $next_button "&Install"
snap installer-2-folder

echo "Enter: the progress page, until the files are in"
press "$setup_title" Return $header_title "Installing|Installation Complete"
snap installer-3-progress
shows_within "$setup_title" $header_title "Installation Complete" 60 \
    || fail "the installation did not complete; the window shows $(texts)"
expect "$setup_title" "the progress page does not say Completed" is_shown $progress_status "Completed"
bar=$(state $progress_bar)
[ -n "$bar" ] && [ "${bar#*/}" -gt 0 ] && [ "${bar%/*}" = "${bar#*/}" ] || fail "the progress bar stands at $bar"
snap installer-4-complete

echo "The program is installed"
cmp "$build/vellory.exe" "$program_dir/vellory.exe" || fail "the installed vellory.exe"
[ -f "$program_dir/uninstall.exe" ] || fail "no uninstaller"
[ "$(ls "$wallpapers" | wc -l)" = 24 ] || fail "$(ls "$wallpapers" | wc -l) files in $wallpapers, not 24"
[ -f "$start_menu/Vellory Christian Edition.lnk" ] || fail "no Start Menu entry in $start_menu"
registry "$uninstall_key" /v DisplayName | grep -q "REG_SZ *Vellory Christian Edition$" \
    || fail "no entry in the list of installed programs"

echo "Installer and uninstaller carry the program's own icon"
icons() { "${in_wine[@]}" wine "$reader" icons "$("${in_wine[@]}" wine winepath -w "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null | tr -d '\r'; }
ours=$(icons "$root/resources/icons/vellory.ico")
[ "$(wc -l <<<"$ours")" = 7 ] || fail "resources/icons/vellory.ico holds $(wc -l <<<"$ours") pictures, not 7"
[ "$(icons "$setup")" = "$ours" ] || fail "the installer's icon is not resources/icons/vellory.ico"
[ "$(icons "$program_dir/uninstall.exe")" = "$ours" ] || fail "the uninstaller's icon is not resources/icons/vellory.ico"

echo "Alt+N: the finish page offers to run the program"
press "$setup_title" alt+n $page_title "Completing Vellory Christian Edition Setup"
expect "$setup_title" "the finish page does not offer to run the program" \
    is_shown $run_box "&Run Vellory Christian Edition"
expect "$setup_title" "the offer to run the program is not ticked" is_state $run_box 1
expect "$setup_title" "the finish page has no Finish button" is_shown $next_button "&Finish"
snap installer-5-finish

echo "Enter: Setup ends, and Explorer starts the program"
started="$build/tests/windows/installer_pages.started"
rm -f "$started"
"${in_wine[@]}" wine "$reader" started "$exe" 30 </dev/null >"$started" 2>/dev/null &
watcher=$!
# The watcher says when it is looking at the processes, before the key is pressed.
for _ in $(seq 100); do grep -q '^watching' "$started" && break; sleep 0.1; done
wait_for_window "$(window "$setup_title")" >/dev/null
xdotool key Return
wait "$watcher" || fail "the program did not start within 30 s"
route=$(sed -n 2p "$started" | tr -d '\r' | sed 's/\t/ <- /g')
# Under Wine every process runs with the same elevated token, so only the route can be checked.
echo "Started as: $route (elevated: $(sed -n 3p "$started" | cut -f 2 | tr -d '\r'))"
case "$route" in
"vellory.exe <- explorer.exe <- vellory-1.0.0-setup.exe"*) ;;
*) fail "the program was not started by Explorer on behalf of Setup: $route" ;;
esac
for _ in $(seq 100); do kill -0 "$setup_process" 2>/dev/null || break; sleep 0.1; done
kill -0 "$setup_process" 2>/dev/null && fail "Setup did not end after Finish"
splash=$(find_splash)
snap installer-6-started
echo "The program's splash is up; Esc opens the main window, Esc there ends the program"
escape_splash
close_by_escape "Vellory - Christian Edition"
for _ in $(seq 100); do "${in_wine[@]}" wine "$reader" running "$exe" >/dev/null 2>&1 || break; sleep 0.1; done
"${in_wine[@]}" wine "$reader" running "$exe" >/dev/null 2>&1 && fail "the program did not end"

echo "Uninstaller: the confirm page"
# As the list of installed programs starts it: it copies itself elsewhere, starts the copy and
# returns at once.
"${in_wine[@]}" wine "$program_dir/uninstall.exe" </dev/null >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
wait_for_window "$(window "$uninstall_title")" >/dev/null
wait_for_page "$uninstall_title" $header_title "Uninstall Vellory Christian Edition"
expect "$uninstall_title" "the confirm page does not name the folder" has_text 'C:\Program Files\Vellory\'
expect "$uninstall_title" "the confirm page has no Uninstall button" is_shown $next_button "&Uninstall"
snap uninstaller-1-confirm

echo "Enter: the progress page, until the files are gone"
press "$uninstall_title" Return $header_title "Uninstalling|Uninstallation Complete"
shows_within "$uninstall_title" $header_title "Uninstallation Complete" 60 \
    || fail "the uninstallation did not complete; the window shows $(texts)"
expect "$uninstall_title" "the progress page does not say Completed" is_shown $progress_status "Completed"
snap uninstaller-2-complete
[ ! -e "$program_dir" ] || fail "left: $(find "$program_dir")"
[ ! -e "$share" ] || fail "left: $(find "$share")"
[ ! -e "$start_menu/Vellory Christian Edition.lnk" ] || fail "the Start Menu entry is left"
registry "$uninstall_key" >/dev/null && fail "the entry in the list of installed programs is left"

echo "Alt+N: the finish page; Enter closes it"
press "$uninstall_title" alt+n $page_title "Completing Vellory Christian Edition Uninstall"
expect "$uninstall_title" "the uninstaller's finish page does not say the program was removed" \
    is_shown $page_text 'Vellory Christian Edition has been removed from this computer.\n\nClick Finish to close this window.'
expect "$uninstall_title" "the uninstaller's finish page has no Finish button" is_shown $next_button "&Finish"
snap uninstaller-3-finish
wait_for_window "$(window "$uninstall_title")" >/dev/null
xdotool key Return
for _ in $(seq 100); do xdotool search --onlyvisible --name "^$(window "$uninstall_title")\$" >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name "^$(window "$uninstall_title")\$" >/dev/null 2>&1 && fail "the uninstaller did not close"

echo "PASS"

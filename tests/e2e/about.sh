#!/usr/bin/env bash
# The About window of the real program, and the system information tool it starts.
. "$(dirname "$0")/lib.sh"
APP=$1
ABOUT="About Vellory Christian Edition"
e2e_start

# Without a store there is no tool: System Info says so, and the About window stays.
e2e_launch "$APP"
form=$(e2e_main_window)
about=$(e2e_open_by_key "$form" ctrl+o "$ABOUT")
e2e_expect_size "$about" 382x237 "About window"
e2e_focus "$about"
xdotool key alt+s
e2e_answer_message
e2e_closed "Vellory Christian Edition"
e2e_is_open "$ABOUT" || fail "the About window closed with the message"
e2e_focus "$about"
xdotool key Escape
e2e_closed "$ABOUT"
# Enter presses OK as well; the main window stays open throughout.
about=$(e2e_open_by_key "$form" ctrl+o "$ABOUT")
e2e_focus "$about"
xdotool key Return
e2e_closed "$ABOUT"
e2e_close_main_window "$form"

# A store that names a script of ours as the tool: System Info runs it.
marker="$E2E_TMP/sysinfo-ran"
tool="$E2E_TMP/my sysinfo.sh"
printf '#!/bin/sh\necho "$@" > "%s"\n' "$marker" >"$tool"
chmod +x "$tool"
mkdir -p "$(dirname "$E2E_STORE")"
key='SOFTWARE\Microsoft\Shared Tools\MSINFO'
(umask 077 && sqlite3 "$E2E_STORE" <<SQL)
CREATE TABLE registry_key (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY (root, path));
CREATE TABLE registry_value (root INTEGER NOT NULL, path TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY (root, path, name));
INSERT INTO registry_key VALUES ($E2E_HKLM, 'SOFTWARE'), ($E2E_HKLM, 'SOFTWARE\Microsoft'),
    ($E2E_HKLM, 'SOFTWARE\Microsoft\Shared Tools'), ($E2E_HKLM, '$key');
INSERT INTO registry_value VALUES ($E2E_HKLM, '$key', 'PATH', 1, CAST('"$tool" --report' AS BLOB));
SQL

e2e_launch "$APP"
form=$(e2e_main_window)
about=$(e2e_open_by_key "$form" ctrl+o "$ABOUT")
e2e_focus "$about"
xdotool key alt+s
for _ in $(seq 100); do [ -s "$marker" ] && break; sleep 0.1; done
[ -s "$marker" ] || fail "System Info did not run the tool"
[ "$(cat "$marker")" = "--report" ] || fail "the tool got the arguments '$(cat "$marker")'"
e2e_is_open "Vellory Christian Edition" && fail "a message was shown"
e2e_is_open "$ABOUT" || fail "the About window closed"
e2e_focus "$about"
xdotool key Escape
e2e_closed "$ABOUT"
e2e_close_main_window "$form"

# The second lookup names a folder with a blank. A file there that is no program is refused
# with the message, and nothing a shell would have run happens; a real program there starts
# as itself, without arguments, and the program "win" beside the folder never runs.
tool_dir="$E2E_TMP/win dir"
mkdir -p "$tool_dir"
printf 'touch "%s"\n' "$E2E_TMP/shell-ran" >"$tool_dir/MSINFO32.EXE"
chmod +x "$tool_dir/MSINFO32.EXE"
printf '#!/bin/sh\necho "$@" > "%s"\n' "$E2E_TMP/win-ran" >"$E2E_TMP/win"
chmod +x "$E2E_TMP/win"
folder_key='SOFTWARE\Microsoft\Shared Tools Location'
sqlite3 "$E2E_STORE" <<SQL
DELETE FROM registry_value WHERE root = $E2E_HKLM AND path = '$key';
INSERT INTO registry_key VALUES ($E2E_HKLM, '$folder_key');
INSERT INTO registry_value VALUES ($E2E_HKLM, '$folder_key', 'MSINFO', 1, CAST('$tool_dir' AS BLOB));
SQL

e2e_launch "$APP"
form=$(e2e_main_window)
about=$(e2e_open_by_key "$form" ctrl+o "$ABOUT")
e2e_focus "$about"
xdotool key alt+s
e2e_answer_message
e2e_closed "Vellory Christian Edition"
sleep 1
[ -e "$E2E_TMP/shell-ran" ] && fail "a file that is no program was run by a shell"
printf '#!/bin/sh\necho "started $#" > "%s"\n' "$marker" >"$tool_dir/MSINFO32.EXE"
rm -f "$marker"
e2e_focus "$about"
xdotool key alt+s
for _ in $(seq 100); do [ -s "$marker" ] && break; sleep 0.1; done
[ -s "$marker" ] || fail "System Info did not run MSINFO32.EXE of the folder"
[ "$(cat "$marker")" = "started 0" ] || fail "MSINFO32.EXE got '$(cat "$marker")'"
[ -e "$E2E_TMP/win-ran" ] && fail "the program 'win' ran with '$(cat "$E2E_TMP/win-ran")'"
e2e_is_open "Vellory Christian Edition" && fail "a message was shown"
e2e_focus "$about"
xdotool key Escape
e2e_closed "$ABOUT"
e2e_close_main_window "$form"

# A user without a home folder: no HOME and no entry in the password database. The program
# starts all the same; System Info, which finds no store, says the tool is unavailable, and
# only a click that needs a folder fails, with the failure shown and exit status 1.
if [ "$(id -u)" -eq 0 ]; then
    printf '#!/bin/sh\nexec setpriv --reuid 54321 --regid 54321 --clear-groups env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME "%s"\n' \
        "$APP" >"$E2E_TMP/homeless"
    chmod +x "$E2E_TMP/homeless"
    e2e_launch "$E2E_TMP/homeless"
    form=$(e2e_main_window)
    about=$(e2e_open_by_key "$form" ctrl+o "$ABOUT")
    e2e_focus "$about"
    xdotool key alt+s
    e2e_answer_message
    e2e_closed "Vellory Christian Edition"
    e2e_is_open "$ABOUT" || fail "the About window closed with the message"
    # The Cross Daily button of the Desktop Shortcuts window.
    desktop=$(e2e_open_by_key "$form" ctrl+s "Desktop Shortcuts")
    e2e_click_twips "$desktop" $((120 + 5280)) $((120 + 4200)) 1700 650
    e2e_answer_message
    e2e_expect_exit 1 "after a folder was needed without a home"
    grep -q "Error 2: Cannot find the home folder" "$E2E_TMP/app.log" ||
        fail "the failure did not name the home folder"
fi
e2e_pass

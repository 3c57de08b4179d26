#!/usr/bin/env bash
# A user whom the system does not know, without HOME: the program starts as usual, and the
# first click that needs a home folder says that it cannot find one and ends the program.
. "$(dirname "$0")/lib.sh"
APP=$1
e2e_start
uid=54321
getent passwd "$uid" >/dev/null && fail "uid $uid has a passwd entry on this machine"
# The program must be able to reach the X server as that user.
chmod 0755 "$E2E_TMP"

e2e_launch setpriv --reuid "$uid" --regid "$uid" --clear-groups \
    env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME "$APP"
form=$(e2e_main_window)
window=$(e2e_open_by_key "$form" ctrl+s "Desktop Shortcuts")
e2e_click_twips "$window" $((120 + 5280)) $((120 + 4200)) 1700 650
box=$(e2e_window "Vellory Christian Edition")
e2e_focus "$box"
xdotool key Return
e2e_expect_exit 1 "after a click that needs the home folder"
grep -q "^vellory: Error 2: Cannot find the home folder" "$E2E_TMP/app.log" \
    || fail "no failure reported: $(cat "$E2E_TMP/app.log")"
echo "PASS"

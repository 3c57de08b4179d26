#!/usr/bin/env bash
# Installs Vellory with its installer under Wine, silently as an administrator's deployment
# would, uses the installed program once, and uninstalls it: everything the installer put there
# goes, and what the user made stays.
# Usage: installer_e2e.sh <source folder> <build folder>   (the installer: tools/build-installer.sh)
set -uo pipefail
root=$1
build=$2
source "$(dirname "$0")/wine_lib.sh"
source "$(dirname "$0")/installed_places.sh"

source "$(dirname "$0")/../support/wallpaper_keys.sh"

# What an interrupted run left in the build's prefix would hide what this install does.
rm -rf "$program_dir" "$share" "$start_menu/Vellory Christian Edition.lnk"
"${in_wine[@]}" wine reg delete "$uninstall_key" /f >/dev/null 2>&1

# The uninstaller as the list of installed programs starts it: it copies itself elsewhere, starts
# the copy and returns at once; the copy removes the program's folder last, uninstaller and all.
# (With _?= it would run in place and could not remove itself; under Wine it cannot be given a
# folder with blanks either.)
uninstall() {
    "${in_wine[@]}" wine "$program_dir/uninstall.exe" /S </dev/null >/dev/null 2>&1 \
        || fail "the uninstaller ended with status $?"
    for _ in $(seq 300); do [ -e "$program_dir" ] || return 0; sleep 0.1; done
    fail "left in $program_dir after 30 s: $(cd "$program_dir" && find . -mindepth 1 | sort | tr '\n' ' ')"
}

echo "Silent install"
"${in_wine[@]}" wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer ended with status $?"
cmp "$build/vellory.exe" "$program_dir/vellory.exe" || fail "the installed vellory.exe"
for licence in fonts-comic-neue fonts-liberation2; do
    [ -s "$program_dir/licences/$licence.txt" ] || fail "no licence $licence.txt"
done
[ -f "$program_dir/uninstall.exe" ] || fail "no uninstaller"
[ "$(ls "$wallpapers" | wc -l)" = 24 ] || fail "$(ls "$wallpapers" | wc -l) files in $wallpapers, not 24"
for key in "${wallpaper_keys[@]}"; do
    [ -f "$wallpapers/$key.bmp" ] || fail "no wallpaper $key.bmp"
done
[ -f "$start_menu/Vellory Christian Edition.lnk" ] || fail "no Start Menu entry in $start_menu"
registry "$uninstall_key" /v DisplayName | grep -q "REG_SZ *Vellory Christian Edition$" \
    || fail "no entry in the list of installed programs"
registry "$uninstall_key" /v UninstallString | grep -q 'C:\\Program Files\\Vellory\\uninstall.exe' \
    || fail "the uninstall command"

echo "The installed program: Ctrl+B, the first picture sets a wallpaper that exists"
"${in_wine[@]}" wine reg delete 'HKCU\Control Panel\Desktop' /v Wallpaper /f >/dev/null 2>&1
start_program
escape_splash
background="Desktop Background"
open_with_key "Vellory - Christian Edition" ctrl+b "$background"
wait_for_window "$background" >/dev/null
# Cancel has the focus; past OK lies the first picture, Abraham.
xdotool key Tab Tab Return
for _ in $(seq 50); do
    registry 'HKCU\Control Panel\Desktop' /v Wallpaper | grep -q 'REG_SZ' && break
    sleep 0.1
done
registry 'HKCU\Control Panel\Desktop' /v Wallpaper \
    | grep -q 'REG_SZ *C:\\share\\Vellory\\Christian\\backgrounds\\Abraham.bmp$' \
    || fail "the wallpaper setting: $(registry 'HKCU\Control Panel\Desktop' /v Wallpaper)"
# The value alone proves nothing (Wine records it for a missing file): the file is a 24-bit
# bitmap of 1920 x 1080.
header=$(od -A n -t u1 -N 2 "$wallpapers/Abraham.bmp" | tr -s ' ')
[ "$header" = " 66 77" ] || fail "Abraham.bmp does not start with BM"
size=$(od -A n -t d4 -j 18 -N 8 "$wallpapers/Abraham.bmp" | tr -s ' ')
[ "$size" = " 1920 1080" ] || fail "Abraham.bmp is$size pixels, not 1920 x 1080"
bits=$(od -A n -t u2 -j 28 -N 2 "$wallpapers/Abraham.bmp" | tr -d ' ')
[ "$bits" = 24 ] || fail "Abraham.bmp has $bits bits per pixel"
close_by_escape "$background"
close_by_escape "Vellory - Christian Edition"
wait_for_end
[ "$status" = "0" ] || fail "exit status of the installed program: $status"

echo "What the user made: a shortcut on the Desktop, a picture of their own beside ours"
desktop=$(unix_path 'C:\users\'"$(whoami)"'\Desktop')
printf '[InternetShortcut]\r\nURL=http://www.harvest.org/\r\n' >"$desktop/Installer Test.url"
printf 'mine' >"$wallpapers/Mine.bmp"

echo "Silent uninstall"
uninstall
left=$(cd "$share" && find . | sort | tr '\n' ' ')
[ "$left" = ". ./Vellory ./Vellory/Christian ./Vellory/Christian/backgrounds ./Vellory/Christian/backgrounds/Mine.bmp " ] \
    || fail "left in C:\\share: $left"
[ ! -e "$start_menu/Vellory Christian Edition.lnk" ] || fail "the Start Menu entry is left"
registry "$uninstall_key" >/dev/null && fail "the entry in the list of installed programs is left"
registry 'HKCU\Control Panel\Desktop' /v Wallpaper | grep -q 'Abraham.bmp$' || fail "the wallpaper setting went"
[ -f "$desktop/Installer Test.url" ] || fail "the user's shortcut went"

echo "Without the user's picture, the uninstaller leaves no folder of ours"
rm "$wallpapers/Mine.bmp" "$desktop/Installer Test.url"
"${in_wine[@]}" wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the second install ended with status $?"
uninstall
[ ! -e "$share" ] || fail "left: $(find "$share")"
[ ! -e "$program_dir" ] || fail "left: $(find "$program_dir")"
"${in_wine[@]}" wine reg delete 'HKCU\Control Panel\Desktop' /v Wallpaper /f >/dev/null 2>&1

echo "PASS"

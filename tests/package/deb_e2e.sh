#!/usr/bin/env bash
# The Debian package as a user gets it: exactly the files it should hold, no lintian errors,
# installed with apt; an Internet shortcut then shows as a web page and opens through GLib;
# started by its menu entry's command line, a picture chosen on a GNOME desktop reaches the
# desktop's setting as the installed wallpaper, and a Start Menu click puts the site into the
# application menu. Removed again at the end when it was not installed before, after which
# that menu entry still opens its site.
# Usage: deb_e2e.sh <package file>   (as root, or with sudo allowed without a password)
. "$(dirname "$0")/../e2e/lib.sh"
deb=$1
[ -f "$deb" ] || fail "no package at $deb: build it with tools/build-deb.sh"

echo "The package's files"
expected="/usr/bin/vellory
/usr/bin/vellory-open-url
/usr/share/applications/vellory-open-url.desktop
/usr/share/applications/vellory.desktop
/usr/share/doc/vellory/changelog.gz
/usr/share/doc/vellory/copyright
/usr/share/mime/packages/vellory.xml"
for size in 16 24 32 48 64 128 256; do
    expected+=$'\n'"/usr/share/icons/hicolor/${size}x${size}/apps/vellory.png"
done
. "$(dirname "$0")/../support/wallpaper_keys.sh"
for key in "${wallpaper_keys[@]}"; do
    expected+=$'\n'"/usr/share/vellory/backgrounds/$key.jpg"
done
for manual in vellory vellory-open-url; do
    expected+=$'\n'"/usr/share/man/man1/$manual.1.gz"
done
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | LC_ALL=C sort)
diff <(echo "$expected" | LC_ALL=C sort) <(echo "$actual") >&2 || fail "the package's files differ (< expected, > found)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 xdg-utils desktop-file-utils; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "$needed is not among the dependencies: $depends"
done

echo "lintian"
lintian --fail-on error "$deb" >"$E2E_TMP/lintian.log" 2>&1 || { cat "$E2E_TMP/lintian.log" >&2; fail "lintian found errors"; }

echo "apt-get install"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIPPED: installing the package needs root or sudo without a password"; exit 77; }
    sudo="sudo -n"
fi
was_installed=$(dpkg-query -W -f='${Status}' vellory 2>/dev/null | grep -c "install ok installed" || true)
remove_package() { [ "$was_installed" = 1 ] || $sudo apt-get purge -y vellory >/dev/null 2>&1 || true; }
trap 'remove_package; e2e_cleanup' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "$deb" >"$E2E_TMP/apt.log" 2>&1 \
    || { cat "$E2E_TMP/apt.log" >&2; fail "apt-get install failed"; }
[ -x /usr/bin/vellory ] || fail "/usr/bin/vellory is not there after installing"

e2e_start
# Waits for the stand-in xdg-open to have been asked for exactly this address, and forgets it.
expect_opened() {
    for _ in $(seq 50); do [ -s "$E2E_TMP/xdg-open.log" ] && break; sleep 0.1; done
    [ "$(cat "$E2E_TMP/xdg-open.log" 2>/dev/null)" = "$1" ] \
        || fail "$2 opened '$(cat "$E2E_TMP/xdg-open.log" 2>/dev/null)', expected '$1'"
    rm -f "$E2E_TMP/xdg-open.log"
}

echo "An Internet shortcut: shown as a web page, opened by vellory-open-url"
printf '[InternetShortcut]\r\nURL=HTTP://Example.org/Page\r\n' >"$E2E_TMP/Site.url"
# GTK shows the first of these names that the icon theme has: Adwaita has no icon for the type
# itself, and its application-x-generic is a blank sheet.
icons=$(gio info -a standard::icon "$E2E_TMP/Site.url" | sed -n 's/^ *standard::icon: //p')
[ "$icons" = "application-x-mswinurl, text-html, application-x-mswinurl-symbolic, text-html-symbolic" ] \
    || fail "a .url file's icon names: $icons"
handlers=$(gio mime application/x-mswinurl)
[[ "$(sed -n 1p <<<"$handlers")" == *": vellory-open-url.desktop" ]] \
    || fail "vellory-open-url is not the default for .url files: $handlers"
gio open "$E2E_TMP/Site.url" || fail "gio open of a .url file failed"
expect_opened "http://Example.org/Page" "gio open of a .url file"

echo "Started by its menu entry; a picture on a GNOME desktop"
# The desktop's own setting program, standing in: it records what it is asked to set.
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/gsettings.log"\n' "$E2E_TMP" >"$E2E_TMP/bin/gsettings"
chmod +x "$E2E_TMP/bin/gsettings"
export XDG_CURRENT_DESKTOP=GNOME
command=$(sed -n 's/^Exec=//p' /usr/share/applications/vellory.desktop)
[ "$command" = "vellory" ] || fail "the menu entry starts '$command'"
e2e_launch $command
form=$(e2e_main_window)
background=$(e2e_open_by_key "$form" ctrl+b "Desktop Background")
# Abraham, at 240,240 in the picture frame at 240,120; picture buttons are 1700 x 650 twips.
e2e_click_twips "$background" 480 360 1700 650
e2e_expect_stored 'C:\share\Vellory\Christian\backgrounds\Abraham.bmp' "$E2E_HKCU" 'Control Panel\Desktop' Wallpaper
grep -qxF "set org.gnome.desktop.background picture-uri 'file:///usr/share/vellory/backgrounds/Abraham.jpg'" \
    "$E2E_TMP/gsettings.log" 2>/dev/null || fail "the desktop was not given the installed picture: $(cat "$E2E_TMP/gsettings.log" 2>/dev/null)"
e2e_click_twips "$background" 8400 6480 1215 495
e2e_closed "Desktop Background"

echo "A Start Menu click: the site in the application menu"
start_menu=$(e2e_open_by_key "$form" ctrl+m "Start Menu")
# Crosswalk, at 360,3360 in the site frame at 120,120.
e2e_click_twips "$start_menu" 480 3480 1700 650
entry="$XDG_DATA_HOME/applications/vellory-Crosswalk.desktop"
for _ in $(seq 50); do [ -f "$entry" ] && break; sleep 0.1; done
[ -f "$entry" ] || fail "no menu entry $entry: $(ls -A "$XDG_DATA_HOME/applications")"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
gio launch "$entry" || fail "gio launch of the menu entry failed"
expect_opened "http://www.crosswalk.com/" "the menu entry"
e2e_focus "$start_menu"
xdotool key Escape
e2e_closed "Start Menu"
e2e_close_main_window "$form"

if [ "$was_installed" = 1 ]; then
    echo "The package was installed before: the menu entry without it is not tried"
else
    echo "Removed: the menu entry stays and still opens its site"
    $sudo apt-get purge -y vellory >"$E2E_TMP/purge.log" 2>&1 || { cat "$E2E_TMP/purge.log" >&2; fail "apt-get purge failed"; }
    [ ! -e /usr/bin/vellory-open-url ] || fail "vellory-open-url is still there after the removal"
    [ -f "$entry" ] || fail "the removal took the menu entry away"
    gio launch "$entry" || fail "gio launch of the menu entry failed without the package"
    expect_opened "http://www.crosswalk.com/" "the menu entry without the package"
fi
e2e_pass

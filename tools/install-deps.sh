#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
# The picture renderer (librsvg) and the faces the drawings under resources/ letter with (DejaVu,
# Lato, EB Garamond) are among them; python3-fonttools makes the look-alike comic face
# (cmake/LookAlikeFonts.cmake). desktop-file-utils and GLib's Python binding (python3-gi,
# gir1.2-glib-2.0) read back the application menu entries that the Start Menu window writes.
# The accessibility test reads the windows back from the accessibility bus (at-spi2-core), on
# a session bus of its own (dbus-daemon).
# Usage: tools/install-deps.sh [extra-package...]
set -euo pipefail

packages=(build-essential cmake qt6-base-dev libsqlite3-dev sqlite3 libgl-dev
          xvfb xauth xdotool x11-utils xdg-utils fonts-comic-neue fonts-liberation2 libglib2.0-bin
          fonts-dejavu-core fonts-dejavu-extra fonts-lato fonts-ebgaramond python3-fonttools
          librsvg2-dev libfontconfig-dev libjpeg-dev pkg-config
          desktop-file-utils python3-gi gir1.2-glib-2.0 at-spi2-core dbus-daemon "$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y --no-install-recommends "${missing[@]}" || {
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

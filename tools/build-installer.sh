#!/usr/bin/env bash
# Builds the Windows installer, build-windows/vellory-1.0.0-setup.exe: vellory.exe (cross-built
# with mingw-w64, tools/build-windows.sh) and the 24 wallpapers as Windows bitmaps (painted by the
# picture generator in the Linux build, target "wallpapers"), packed with NSIS behind pages that
# show the program's icon and the pictures drawn in resources/installer (target
# "installer-pictures"). Installs NSIS, mingw-w64 and the build packages when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows_build="$root/build-windows"
linux_build="$root/build"
setup="$windows_build/vellory-1.0.0-setup.exe"

"$root/tools/build-windows.sh"
"$root/tools/install-deps.sh" nsis
cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$linux_build" --parallel "$(nproc)" --target wallpapers installer-pictures
wallpapers="$linux_build/wallpapers-bmp"

# The installer lists every wallpaper by name, so that the uninstaller removes those files and
# never a picture the user put beside them.
staging="$windows_build/installer"
mkdir -p "$staging"
files="$staging/files.nsh"
shopt -s nullglob
pictures=("$wallpapers"/*.bmp)
if [ ${#pictures[@]} -ne 24 ]; then
    echo "build-installer: expected the 24 wallpapers in $wallpapers, found ${#pictures[@]}" >&2
    exit 1
fi
{
    echo "; Written by tools/build-installer.sh."
    echo "!macro InstallWallpapers"
    for picture in "${pictures[@]}"; do echo "    File \"$picture\""; done
    echo "!macroend"
    echo "!macro RemoveWallpapers"
    for picture in "${pictures[@]}"; do echo "    Delete \"\${WALLPAPER_DIR}\\$(basename "$picture")\""; done
    echo "!macroend"
} >"$files"

size_kb=$(du -k -c "$windows_build/vellory.exe" "$windows_build"/licences/*.txt "${pictures[@]}" | tail -n 1 | cut -f 1)
makensis -V2 -INPUTCHARSET UTF8 \
    "-DOUT_FILE=$setup" "-DPROGRAM_DIR=$windows_build" "-DFILES=$files" "-DSIZE_KB=$size_kb" \
    "-DICON=$root/resources/icons/vellory.ico" "-DPICTURES=$linux_build/installer-pictures" \
    "$root/platform/win32/vellory.nsi"
echo "Built $setup ($(stat -c %s "$setup") bytes)"

# Where the installer puts things in the build's Wine prefix, for the installer tests. Sourced
# after wine_lib.sh, with $build set to the build folder.

setup="$build/vellory-1.0.0-setup.exe"
exe='C:\Program Files\Vellory\vellory.exe'
[ -f "$setup" ] || fail "no installer at $setup: build it with tools/build-installer.sh"

unix_path() { "${in_wine[@]}" wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
registry() { "${in_wine[@]}" wine reg query "$@" 2>/dev/null | tr -d '\r'; }

drive_c=$(unix_path 'C:\')
program_dir="$drive_c/Program Files/Vellory"
share="$drive_c/share"
wallpapers="$share/Vellory/Christian/backgrounds"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellory'

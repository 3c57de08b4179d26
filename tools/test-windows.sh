#!/usr/bin/env bash
# Cross-builds the Windows program (build-windows/vellory.exe), its installer and the Windows
# backend's tests with mingw-w64 into build-windows/ and runs the tests under Wine (CTest label
# "wine"), in a Wine prefix and home folder of the build's own (build-windows/wine). Arguments
# go to ctest.
#
# When mingw-w64 or Wine cannot be installed it says so and skips the tests without failing;
# otherwise the exit status is that of the build and the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-windows"
in_wine=("$root/cmake/wine-env.sh" "$build/wine")

# Wine's own fonts for its title bars and message boxes; a virtual display with a window
# manager for the test that drives the program's windows.
if ! "$root/tools/install-deps.sh" g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb openbox xdotool nsis; then
    echo "*** mingw-w64 and Wine could not be installed: the Windows tests are SKIPPED. ***" >&2
    exit 0
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DVELLORY_BUILD_GUI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
# The installer, for the test that installs and uninstalls it.
"$root/tools/build-installer.sh"

# A server left over from an interrupted run would serve an older prefix.
"${in_wine[@]}" wineserver -k >/dev/null 2>&1 || true
trap '"${in_wine[@]}" wineserver -k >/dev/null 2>&1 || true' EXIT

# Creates the prefix, or brings an existing one up to date, and waits until Wine is done.
echo "Preparing the Wine prefix in $build/wine"
"${in_wine[@]}" wine wineboot -i </dev/null >/dev/null 2>&1
"${in_wine[@]}" wineserver -w

# One server for every test, with Wine's background services already started: otherwise each
# test pays their start-up, and they would inherit the pipes through which ctest reads a
# test's output, so ctest would wait for them.
"${in_wine[@]}" wineserver -p </dev/null >/dev/null 2>&1
"${in_wine[@]}" wine cmd /c exit 0 </dev/null >/dev/null 2>&1
# The tests expect 96 dpi, but for the one that sets 144 for its own run; a run cut short
# there would have left the prefix at 144.
bash "$root/tests/windows/at_dpi.sh" "${in_wine[@]}" 96 true

# Under Wine the window manager hands the focus over in its own time, and a key typed in
# between goes astray now and then; a test that fails is run once more, and a real fault
# fails both times. Every failed run still shows in the output.
ctest --test-dir "$build" -L wine --output-on-failure --repeat until-pass:2 "$@"

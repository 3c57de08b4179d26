#!/usr/bin/env bash
# Builds the program and its peers in Release (bench/, off in the normal build) and prints one
# table: each measure, the program's median and minimum, the peer's, and the median of the
# per-pair ratios (program / peer) with its 95 % interval. The program and the peers take
# turns in the same run; start-up runs on a display of its own, without a window manager.
# Not a test: nothing here runs in CI. bench/README.md says what each peer is.
# Usage: tools/bench.sh [PAIRS]   (default 41, at least 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pairs=${1:-41}
[ "$pairs" -ge 30 ] || { echo "bench.sh: at least 30 pairs" >&2; exit 2; }
build=${VELLORY_BENCH_BUILD:-$root/build-bench}

"$root/tools/install-deps.sh" libx11-dev libxdamage-dev libxtst-dev
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELLORY_BUILD_BENCH=ON -DVELLORY_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" \
    --target vellory bench_inprocess bench_startup peer_bare_window peer_plain_splash \
    peer_site_buttons peer_plain_buttons >/dev/null

work=$(mktemp -d /var/tmp/vellory-bench.XXXXXX)
shm=$(mktemp -d /dev/shm/vellory-bench.XXXXXX)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work" "$shm"
}
trap cleanup EXIT

# A display of our own: the first free number from 90 on.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

echo "Vellory benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$pairs pairs per measure; disk: $work, tmpfs: $shm; ratio = median of program/peer per pair, 95 % order-statistics interval"
printf '%-40s %-4s %10s %10s  %-24s %10s %10s %8s %-18s %5s\n' measure unit prog.med prog.min \
    peer peer.med peer.min ratio "95% interval" pairs
"$build/bench/bench_inprocess" "$work" "$shm" "$pairs"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
on_display() {
    env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
}
on_display "$build/bench/bench_startup" "$pairs" "$build/bin/vellory" \
    "$build/bench/peer_bare_window" "$build/bench/peer_plain_splash"
on_display "$build/bench/bench_startup" --site "$pairs" "$build/bin/vellory" \
    "$build/bench/peer_site_buttons" "$build/bench/peer_plain_buttons"

# The Windows program under Wine against a trivial Win32 window, both cross-built in Release, on
# the same display, with one Wine server for every run. Skipped where mingw-w64 or Wine is
# missing and cannot be installed.
if "$root/tools/install-deps.sh" g++-mingw-w64-x86-64-posix wine wine64 fonts-wine >/dev/null 2>&1; then
    windows_build="$build-windows"
    cmake -S "$root" -B "$windows_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DVELLORY_BUILD_GUI=OFF -DVELLORY_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$windows_build" --parallel "$(nproc)" --target vellory >/dev/null
    x86_64-w64-mingw32-g++ -O2 -static -mwindows -o "$windows_build/trivial_window.exe" \
        "$root/bench/TrivialWindow.cpp"
    x86_64-w64-mingw32-g++ -O2 -static -mwindows -o "$windows_build/site_buttons.exe" \
        "$root/bench/SiteButtonsWin32.cpp"
    in_wine=("$root/cmake/wine-env.sh" "$work/wine")
    wine_cleanup() { "${in_wine[@]}" wineserver -k >/dev/null 2>&1 || true; cleanup; }
    trap wine_cleanup EXIT
    "${in_wine[@]}" wine wineboot -i </dev/null >/dev/null 2>&1
    "${in_wine[@]}" wineserver -w
    "${in_wine[@]}" wineserver -p </dev/null >/dev/null 2>&1
    "${in_wine[@]}" wine cmd /c exit 0 </dev/null >/dev/null 2>&1
    VELLORY_WINE_DISPLAY=":$display" "${in_wine[@]}" "$build/bench/bench_startup" "$pairs" \
        "wine $windows_build/vellory.exe" "wine $windows_build/trivial_window.exe"
    VELLORY_WINE_DISPLAY=":$display" "${in_wine[@]}" "$build/bench/bench_startup" --site "$pairs" \
        "wine $windows_build/vellory.exe" "wine $windows_build/site_buttons.exe"
else
    echo "(mingw-w64 or Wine missing: the Windows program is not measured)"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

#!/usr/bin/env bash
# Builds the program and starts it. Without a display it runs on a virtual X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The wallpapers (and the icon theme's icons) are painted into the build, beside bin/, where the
# program looks for them.
cmake --build "$root/build" --parallel "$(nproc)" --target vellory wallpapers

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Vellory on a virtual X display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/bin/vellory"
fi
exec "$root/build/bin/vellory"

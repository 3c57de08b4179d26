#!/usr/bin/env bash
# Runs a command with a virtual display of its own, named to Wine by VELLORY_WINE_DISPLAY
# (see cmake/wine-env.sh). Usage: with_display.sh <command> [argument...]
set -uo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is missing (tools/test-windows.sh installs it)" >&2; exit 1; }
display=110
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
VELLORY_WINE_DISPLAY=":$display" "$@"

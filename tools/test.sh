#!/usr/bin/env bash
# Builds everything and runs every test: the Linux build with its Debian package, then the
# Windows program, its installer and the Windows backend under Wine (tools/test-windows.sh).
# Arguments go to ctest. Fails when either part fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# lintian checks the package in the package test.
"$root/tools/install-deps.sh" lintian
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
# The package (with the wallpapers it holds) is what the package test installs.
"$root/tools/build-deb.sh"
status=0
ctest --test-dir "$root/build" --output-on-failure "$@" || status=$?
"$root/tools/test-windows.sh" "$@" || status=1
exit $status

#!/usr/bin/env bash
# Builds the Windows program, build-windows/vellory.exe (64-bit, one file, no DLLs beside it),
# with mingw-w64, installing the compiler when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-windows"

"$root/tools/install-deps.sh" g++-mingw-w64-x86-64-posix
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DVELLORY_BUILD_GUI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vellory
echo "Built $build/vellory.exe ($(stat -c %s "$build/vellory.exe") bytes)"

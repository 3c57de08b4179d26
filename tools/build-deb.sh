#!/usr/bin/env bash
# Builds the Debian package build/vellory_1.0.0_amd64.deb: the program, its menu entry, icons and
# wallpapers (painted by the picture generator, target "wallpapers"), with its dependencies worked
# out from the libraries it links. Installs the build packages when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/tools/install-deps.sh" dpkg-dev
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cmake --build "$build" --parallel "$(nproc)" --target wallpapers
(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/vellory_1.0.0_amd64.deb"
echo "Built $deb ($(stat -c %s "$deb") bytes)"

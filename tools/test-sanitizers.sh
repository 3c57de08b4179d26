#!/usr/bin/env bash
# Builds the program and its Linux tests with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitizers/ and runs them with leak checks on. Not part of tools/test.sh (it
# doubles the build time); run it before changing memory, file or store code.
# Arguments go to ctest, e.g. tools/test-sanitizers.sh -L unit, or -R registry_store.
#
# tools/sanitizers.supp names leaks of outside libraries only (Qt, fontconfig, D-Bus), which
# keep caches for the life of the process; the program's own code has no suppressions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitizers"
"$root/tools/install-deps.sh"

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitizers.supp:print_suppressions=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The package test installs the normal build's package, which this build does not make.
ctest --test-dir "$build" --output-on-failure -LE package "$@"

#!/bin/sh
# The image preview's first and second opening of a 20 MB picture from the
# cache (size, CRC, scaled copy, first off-screen paint) against stb decoding
# the same file alone (goal for the first opening <= 1.3x). Off-screen;
# measured on an optimised build of its own folder (BUILD_DIR), like the
# other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-resource-preview
"$build/tests/bench-resource-preview" "$@"

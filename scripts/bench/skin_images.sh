#!/bin/sh
# Every caption image loaded and drawn through the skin image cache against
# decoding the same files with stb; prints each round, both best times and their ratio.
# Measured on an optimised build of its own folder (BUILD_DIR), as the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-skin-images
"$build/tests/bench-skin-images"

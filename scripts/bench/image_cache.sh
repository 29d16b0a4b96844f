#!/bin/sh
# A resized-copy cache hit on a 20 MB picture against hashing the file alone;
# prints each round, both best times and their ratio (cache hit / hash).
# Measured on an optimised build of its own folder (BUILD_DIR), as the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-image-cache
"$build/tests/bench-image-cache"

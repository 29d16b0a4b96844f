#!/bin/sh
# 10,000 cards in the group explorer's list scrolled and repainted, against the
# toolkit's bare list of the same cards; prints each round, both best times and
# their ratio. Measured on an optimised build of its own folder (BUILD_DIR), as
# the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-resource-explorer
"$build/tests/bench-resource-explorer"

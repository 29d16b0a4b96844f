#!/bin/sh
# 5,000 real cards in an asset image grid scrolled top to bottom and repainted
# off-screen at 480x720, against the toolkit's bare tile layout of the same
# size and picture; prints the time to arrange them, each round, both best
# times and their ratio. Measured on an optimised build of its own folder
# (BUILD_DIR), as the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-resource-assets
"$build/tests/bench-resource-assets"

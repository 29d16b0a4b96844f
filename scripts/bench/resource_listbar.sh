#!/bin/sh
# A click on a cloud row of the list bar until the panel has painted its 30
# cards from the loopback cloud, against the same request and decoding without
# a window; prints each round, both best times and the window's share.
# Measured on an optimised build of its own folder (BUILD_DIR), as the other
# benchmarks, on a display of its own.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-resource-listbar
ORVA_RUN_DIR="$build/run" "$root/tests/support/private_display.sh" "$build/tests/bench-resource-listbar"

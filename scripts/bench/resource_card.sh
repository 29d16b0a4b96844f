#!/bin/sh
# 10,000 factory-made resource cards against the toolkit's bare cards of the
# same items: making them, then scrolling and repainting the list (goal for
# the repaint <= 1.5x). Off-screen; measured on an optimised build of its own
# folder (BUILD_DIR), like the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-resource-card
"$build/tests/bench-resource-card"

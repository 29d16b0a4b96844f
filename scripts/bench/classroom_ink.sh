#!/bin/sh
# Live ink on the overlay against cairo drawing the same segments (goal <= 1.5x),
# and a 10,000-point stroke's per-event cost at its start and end, its repaint
# and an eraser pass. Off-screen windows; measured on an optimised build of its
# own folder (BUILD_DIR), like the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-classroom-ink
"$build/tests/bench-classroom-ink"

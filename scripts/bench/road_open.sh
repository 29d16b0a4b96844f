#!/bin/sh
# A 30-slide presentation opened by the program with the office as host, to
# its first slide drawn in the program's window, against the office's
# presentation program opening the same file to its window; one run each and
# their ratio (goal <= 1.15x), in a home that has seen no start and in one that
# has, named on the command line and chosen in the open dialog. On a private display with a window manager, on an optimised
# build of its own folder (BUILD_DIR), as the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-road-open
ORVA_RUN_DIR="$build/run" "$root/tests/support/window_manager_display.sh" "$build/tests/bench-road-open"

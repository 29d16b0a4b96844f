#!/bin/sh
# A step of a running show of a 30-slide presentation, a Right key and a
# click, each to the next slide on screen: in the program's show with the
# office as host against the office's own show of the same file, 200 steps
# each, median and p99 (goals: <= 1.2x at the median, p99 <= 100 ms). On a
# private display with a window manager, on an optimised build of its own
# folder (BUILD_DIR), as the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-show-step
ORVA_RUN_DIR="$build/run" "$root/tests/support/window_manager_display.sh" "$build/tests/bench-show-step"

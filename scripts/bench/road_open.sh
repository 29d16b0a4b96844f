#!/bin/sh
# A 30-slide presentation opened by the program with the office as host, to
# its first slide in the program's window, against the office's presentation
# program opening the same file to its window; one run each and their ratio
# (goal <= 1.3x). On a private display with a window manager, on an optimised
# build of its own folder (BUILD_DIR), as the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build" --target bench-road-open
ORVA_RUN_DIR="$build/run" "$root/tests/support/window_manager_display.sh" "$build/tests/bench-road-open"

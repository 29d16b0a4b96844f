#!/bin/sh
# The program's two start-up figures, each side by side with its yardstick in
# one run: a second copy handing its presentation to the running copy against
# starting and ending the recorder stand-in (goal <= 5x), and exec to the main
# window mapped against the office suite's presentation program to its window
# on the same private display (goal <= 0.25x). Measured on an optimised build
# of its own folder (BUILD_DIR), like the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-app-forwarding bench-app-window
"$root/tests/support/private_display.sh" sh -c "'$build/tests/bench-app-forwarding' && '$build/tests/bench-app-window'"

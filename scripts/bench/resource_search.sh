#!/bin/sh
# A key in the search page's keyword edit to the suggested-words list painted,
# against a bare libcurl GET of the same address at the loopback search service
# (goal <= 1.5x); prints each key, both medians and their ratio. On the test
# display (DISPLAY, or off-screen without one); measured on an optimised build
# of its own folder (BUILD_DIR), like the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-resource-search
"$build/tests/bench-resource-search"

#!/bin/sh
# The phone link's two benchmarks in one run, side by side: a presentation
# command's round trip against a bare loopback echo, then a 50 MB file to a
# test phone against raw loopback TCP. Measured on an optimised build of its
# own folder (BUILD_DIR), like the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-remote-round-trip bench-remote-files
"$build/tests/bench-remote-round-trip" 2>/dev/null
"$build/tests/bench-remote-files"

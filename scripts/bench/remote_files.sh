#!/bin/sh
# A 50 MB file to a test phone through the phone file transfer against raw
# loopback TCP of the same bytes; prints both times and the throughput ratio.
# Measured on an optimised build of its own folder (BUILD_DIR), as the other
# benchmarks are.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-remote-files
"$build/tests/bench-remote-files"

#!/bin/sh
# One phone's presentation command through the LAN server, the processor, the
# controller and the in-memory host back to the phone, against a bare loopback
# echo of the same bytes; prints p50 and p99 of both, their ratio and what the
# link adds at p99. Measured on an optimised build of its own folder
# (BUILD_DIR), like the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-remote-round-trip
"$build/tests/bench-remote-round-trip"

#!/bin/sh
# A 50 MB file to a test phone through the phone file transfer against raw
# loopback TCP of the same bytes; prints both times and the throughput ratio.
# Measured on an optimised build of its own folder (BUILD_DIR), as the other
# benchmarks are.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build" --target bench-remote-files
"$build/tests/bench-remote-files"

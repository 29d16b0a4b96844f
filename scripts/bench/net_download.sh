#!/bin/sh
# Throughput of the transfer engine against curl for ten parallel 50 MB loopback
# downloads; prints both rates and their ratio (engine / curl).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target bench-net-download
"$build/tests/bench-net-download"

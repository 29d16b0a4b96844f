#!/bin/sh
# Throughput of the transfer engine against curl for ten parallel 50 MB loopback
# downloads; prints each round, both best rates and their ratio (engine / curl).
# Measured on an optimised build of its own folder (BUILD_DIR), so the test
# build keeps its type. Warnings do not stop this build: at -O3 GCC 12 warns
# falsely (-Wrestrict) in code that is clean at the test build's -O2.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-net-download
"$build/tests/bench-net-download"

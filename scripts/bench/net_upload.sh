#!/bin/sh
# Throughput of the upload engine against curl -F for ten 50 MB loopback
# uploads, two at a time; prints each round, the best rates, curl -T's beside
# them, and the ratio (engine / curl -F). Measured on an optimised build of its
# own folder (BUILD_DIR), like net_download.sh.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-net-upload
"$build/tests/bench-net-upload"

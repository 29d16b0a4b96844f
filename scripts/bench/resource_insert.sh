#!/bin/sh
# A 20 MB picture from the card's insert button to the slide, against curl
# fetching the same bytes plus the host's own AddPicture, and a 200 MB
# courseware to its slides against curl plus the host's own slide import
# (goal <= 1.2x each; each in a process of its own, as the tests run). On
# the test display (DISPLAY, or off-screen without one); measured on an
# optimised build of its own folder (BUILD_DIR), like the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
. "$root/scripts/bench/configure.sh"
cmake --build "$build" --target bench-resource-insert
for run in APictureOf20MB ACoursewareOf200MB; do
  "$build/tests/bench-resource-insert" --gtest_filter="*.$run*"
done

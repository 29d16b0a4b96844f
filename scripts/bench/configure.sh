# Sourced by the benchmarks: configures their build folder ($build) under the
# project ($root). A folder of their own is made optimised; a folder that is
# configured already (BUILD_DIR naming a developer's build) is taken as it
# stands, since new options would rebuild all of it.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" >/dev/null
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVA_WARNINGS_AS_ERRORS=OFF >/dev/null
fi

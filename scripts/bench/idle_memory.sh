#!/bin/sh
# The program idle with the office as host, no presentation opened by the
# teacher, its side panel shown: its resident memory, the part of it shared
# with other processes, and its threads, a minute after it started (goal
# <= 160 MB resident). On a private display with a window manager, in a world
# of its own (program folder, runtime and data folders), on an optimised build
# of its own folder (BUILD_DIR), as the other benchmarks.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
if [ "${1:-}" != --inside ]; then
  . "$root/scripts/bench/configure.sh"
  cmake --build "$build" --target Orvashow Corvenu orva_skins
  exec "$root/tests/support/window_manager_display.sh" "$0" --inside
fi
world=$(mktemp -d "${TMPDIR:-/tmp}/orva-idle-XXXXXX")
trap 'kill -9 "$program" 2>/dev/null; rm -rf "$world"' EXIT
for folder in home runtime registry appdata xdg-data xdg-config desktop tmp; do mkdir -p "$world/$folder"; done
for part in "$build/run"/*; do [ "$(basename "$part")" = Setting ] || ln -s "$part" "$world/home/"; done
mkdir -p "$world/home/Setting"
# The office as host: [config] PPTMode=1, in the UTF-16 the program writes.
printf '\377\376[\0c\0o\0n\0f\0i\0g\0]\0\r\0\n\0P\0P\0T\0M\0o\0d\0e\0=\0001\0\r\0\n\0' >"$world/home/Setting/Config.ini"
env ORVASHOW_HOME="$world/home" ORVASHOW_RUNTIME_DIR="$world/runtime" ORVASHOW_REGISTRY="$world/registry" \
  APPDATA="$world/appdata" ORVASHOW_USER_KEY="$world/user.key" XDG_DATA_HOME="$world/xdg-data" \
  XDG_CONFIG_HOME="$world/xdg-config" XDG_DESKTOP_DIR="$world/desktop" TMPDIR="$world/tmp" \
  "$world/home/Orvashow" >"$world/program.log" 2>&1 &
program=$!
sleep "${IDLE_SECONDS:-60}"
kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$program/status"; }
rss=$(kb VmRSS)
file=$(kb RssFile)
echo "idle, no document, side panel shown: resident $((rss / 1024)) MB, of it mapped from files $((file / 1024)) MB, $(ls "/proc/$program/task" | wc -l) threads"
echo "resident: $((rss / 1024)) MB (goal <= 160 MB)"

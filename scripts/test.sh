#!/usr/bin/env bash
# The one test command: installs what is missing, builds, and runs the whole suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$jobs"

# Windows, skins and slide shows need a display; give them a private one.
xvfb_pid=
if [[ -z "${DISPLAY:-}" ]]; then
  display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  sleep 1
fi

cd build
ctest -j "$jobs" --output-on-failure --timeout 600 "$@"

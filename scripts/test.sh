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
  # Xvfb picks a free display and writes its number once it accepts clients. By
  # default it starts afresh whenever its last client leaves, and refuses the
  # clients that come meanwhile: on a busy machine an office then found no display.
  ready=$(mktemp)
  Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true; rm -f "$ready"' EXIT
  for _ in $(seq 300); do
    [[ -s "$ready" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$ready" ]]; then
    echo "the private display did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$ready")"
fi

cd build
ctest -j "$jobs" --output-on-failure --timeout 600 "$@"

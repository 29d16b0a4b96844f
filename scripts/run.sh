#!/usr/bin/env bash
# Builds the program and starts it from its runnable folder (build/run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DORVA_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
program=build/run/Orvashow
if [[ ! -x "$program" ]]; then
  echo "run.sh: $program was not built" >&2
  exit 1
fi
if [[ -z "${DISPLAY:-}" ]]; then
  echo "run.sh: no display (DISPLAY is not set): the program paints off-screen and shows no window" >&2
fi
exec "$program" "$@"

#!/usr/bin/env bash
# Refuses a source file that includes the same header twice. The second line
# does nothing the first did not, and a reader who trims the first believes the
# header is gone. Checks the named files, or every C and C++ file git tracks.
set -euo pipefail

if [[ $# -gt 0 ]]; then
  files=("$@")
else
  cd "$(dirname "$0")/.."
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
fi
[[ ${#files[@]} -eq 0 ]] && exit 0

# file:line:#include "x" -> "file x line", sorted so that repeats stand together.
repeats=$(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${files[@]}" |
  sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1 \3 \2/' |
  sort -k1,1 -k2,2 -s |
  awk '{ key = $1 " " $2; if (key == last) print $1 ":" $3 ": " $2 " is included a second time"; last = key }')

if [[ -n "$repeats" ]]; then
  echo "$repeats" >&2
  exit 1
fi

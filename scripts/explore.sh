#!/usr/bin/env bash
# The exploring teacher by hand: seeded lessons of random teacher's actions on
# the real program, each seed for the given minutes on a display of its own
# under the window manager, every other seed with a compositing manager too (or
# every seed in both desktops with --desktops both). A lesson that breaks an
# invariant is shrunk to the shortest sequence found within --shrink-minutes.
# The report (build/explore-report) holds summary.txt, each failure's sequence
# files (replay one with build/tests/test-explore-teacher --replay FILE), the
# screen at every failure and what a phone read the connection code from under shots/. --weights show-tools spends
# the lessons on the show's tools instead of a whole lesson's actions.
#
#   scripts/explore.sh [--minutes 30] [--seeds 10] [--first-seed 1] [--shrink-minutes 15] [--desktops alternate|both]
#                      [--weights lesson|show-tools]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=30
seeds=10
first=1
shrink=15
desktops=alternate
weights=lesson
while [[ $# -gt 0 ]]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --first-seed) first=$2; shift 2 ;;
    --shrink-minutes) shrink=$2; shift 2 ;;
    --desktops) desktops=$2; shift 2 ;;
    --weights) weights=$2; shift 2 ;;
    *) echo "explore.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target test-explore-teacher
report=$root/build/explore-report
rm -rf "$report"
mkdir -p "$report"
{
  echo "exploring teacher: $seeds seeds from $first, $minutes min each, desktops $desktops, weights $weights," \
    "shrink $shrink min"
  echo "commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown), $(date -u +%FT%TZ)"
} > "$report/summary.txt"
# The world's start, the shrink's worlds and a margin on top of the exploring itself.
bound=$(( minutes * 60 + shrink * 60 + 600 ))
broken=0
lesson() {
  local seed=$1 compositing=$2
  local name="seed-$seed"
  [[ "$compositing" == 1 ]] && name="$name-composited"
  echo "== $name" | tee -a "$report/summary.txt"
  if ! ORVA_RUN_DIR="$root/build/run" ORVA_TEST_BOUND_SECONDS=$bound ORVA_COMPOSITING=$compositing \
      "$root/tests/support/window_manager_display.sh" "$root/build/tests/test-explore-teacher" --seed "$seed" \
      --weights "$weights" --seconds $(( minutes * 60 )) --shrink-seconds $(( shrink * 60 )) --report "$report" > "$report/$name.log" 2>&1; then
    broken=$(( broken + 1 ))
  fi
}
for (( seed = first; seed < first + seeds; seed++ )); do
  if [[ "$desktops" == both ]]; then
    lesson "$seed" 0
    lesson "$seed" 1
  else
    lesson "$seed" $(( seed % 2 ))
  fi
done
echo "$broken lessons broke an invariant; the report: $report/summary.txt" | tee -a "$report/summary.txt"
[[ $broken -eq 0 ]]

#!/usr/bin/env bash
# Runs the whole suite round after round in random order, at twice as many jobs as the machine has cores, with a
# second copy of the suite running beside it from the same build, and prints every test that failed with its output.
# A test that fails here and not alone is a race to find: in the test, or in the program.
#
# Each copy has what a run would otherwise share with the other: its own display, its own temporary folder (the
# worlds of its tests, the program's temporary copies) and its own shared office (ORVA_OFFICE_STATE); the build's
# binaries, the run folder and the tests' picture outputs are read or only written by both.
#
#   scripts/stress-tests.sh [rounds] [ctest arguments...]
#
# ORVA_STRESS_BUILD names the build folder (default build); ORVA_STRESS_JOBS the jobs of each copy (default twice the
# cores); ORVA_STRESS_COPIES how many copies run side by side (default 2); ORVA_STRESS_KEEP a folder that keeps each
# round's logs (default a fresh one under the temporary folder, named at the end).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The suite a test run runs, no more.
source "$root/scripts/left-out-tests.sh"

rounds=${1:-5}
shift || true
build=$(cd "${ORVA_STRESS_BUILD:-build}" && pwd)
jobs=${ORVA_STRESS_JOBS:-$((2 * $(nproc)))}
copies=${ORVA_STRESS_COPIES:-2}
logs=${ORVA_STRESS_KEEP:-$(mktemp -d "${TMPDIR:-/tmp}/orva-stress-XXXXXX")}
mkdir -p "$logs"
# Tests acting as another user reach into their temporary folder from that user.
chmod 755 "$logs"

servers=()
runs=()
offices=()
# What a round started: its ctest runs (when the script is stopped), their shared offices (an office runs in a
# session of its own and outlives its run) and the copies' displays.
stop_round() {
  for run in "${runs[@]}"; do [[ -s "$run" ]] && kill "$(cat "$run")" 2>/dev/null || true; done
  for office in "${offices[@]}"; do ORVA_OFFICE_STATE=$office sh tests/unowrap/office_fixture.sh stop "$office"; done
  for server in "${servers[@]}"; do kill "$server" 2>/dev/null || true; done
  runs=()
  offices=()
  servers=()
}
trap stop_round EXIT
trap 'exit 130' INT TERM

# A display of the copy's own, as scripts/test.sh gives a run; its name goes to the variable display (a command
# substitution would run this in a subshell, and the server's id would not reach stop_round).
start_display() {
  local ready=$1
  Xvfb -displayfd 3 -noreset -screen 0 1920x1080x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  servers+=($!)
  for _ in $(seq 300); do
    [[ -s "$ready" ]] && break
    sleep 0.1
  done
  [[ -s "$ready" ]] || { echo "a copy's display did not start" >&2; exit 1; }
  display=":$(head -n 1 "$ready")"
}

# The names of the tests a copy's run failed, one a line.
failed_tests() {
  sed -n '/^The following tests FAILED:/,$p' "$1" | sed -n 's/^[[:space:]]*[0-9]\+ - \([^ ]\+\) .*/\1/p'
}

# What ctest printed of one test: its result line and the output that --output-on-failure put after it.
test_output() {
  awk -v name="$2" '
    / Test +#[0-9]+: / { shown = index($0, " " name " ") > 0 }
    /^ *Start +[0-9]+: / { shown = 0 }
    /^[0-9]+% tests passed/ { shown = 0 }
    shown { print }
  ' "$1"
}

total_failed=0
for round in $(seq "$rounds"); do
  echo "== round $round of $rounds: $copies copies at -j$jobs, random order ($(date -u +%H:%M:%S) UTC)"
  copies_running=()
  for copy in $(seq "$copies"); do
    home="$logs/round$round-copy$copy"
    rm -rf "$home"
    mkdir -p "$home/tmp"
    start_display "$home/display"
    offices+=("$home/office")
    (
      export DISPLAY=$display TMPDIR=$home/tmp ORVA_OFFICE_STATE=$home/office
      started=$(date +%s)
      status=0
      ctest --test-dir "$build" -j "$jobs" --schedule-random --output-on-failure --timeout 600 \
        -LE "$left_out_labels" ${pending_names:+-E "$pending_names"} "$@" \
        >"$home/ctest.log" 2>&1 &
      echo $! >"$home/ctest.pid"
      wait $! || status=$?
      echo "$status $(($(date +%s) - started))" >"$home/result"
    ) &
    copies_running+=($!)
    runs+=("$home/ctest.pid")
  done
  wait "${copies_running[@]}" || true
  stop_round
  for copy in $(seq "$copies"); do
    home="$logs/round$round-copy$copy"
    read -r status seconds <"$home/result"
    summary=$(grep -E '^[0-9]+% tests passed' "$home/ctest.log" || echo "no summary (ctest exit $status)")
    echo "round $round copy $copy: $summary, ${seconds} s"
    failed=$(failed_tests "$home/ctest.log")
    while read -r name; do
      [[ -z "$name" ]] && continue
      total_failed=$((total_failed + 1))
      echo "---- failed: $name (round $round, copy $copy)"
      test_output "$home/ctest.log" "$name"
    done <<<"$failed"
    # A run that ended badly without naming a test (no tests found, a bad argument, ctest itself gone) is a failure
    # all the same, and its own words say why.
    if [[ $status -ne 0 && -z "$failed" ]]; then
      total_failed=$((total_failed + 1))
      echo "---- failed: the run itself (round $round, copy $copy, ctest exit $status)"
      tail -n 20 "$home/ctest.log"
    fi
  done
done
echo "== $total_failed failure(s) in $rounds round(s); logs in $logs"
[[ $total_failed -eq 0 ]]

#!/usr/bin/env bash
# The one test command: installs what is missing, builds, and runs the whole suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# --sanitize=address|thread builds with that sanitizer into a folder of its own
# and leaves out the tests that only the plain build can run.
sanitize=
if [[ "${1:-}" == --sanitize=* ]]; then
  sanitize=${1#--sanitize=}
  shift
fi
case "$sanitize" in
  "") build=build ;;
  address) build=build-asan ;;
  thread) build=build-tsan ;;
  *)
    echo "--sanitize takes address or thread, not '$sanitize'" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh

# Checks of the sources themselves, before the long build.
bash scripts/check-includes.sh

jobs=$(nproc)
if [[ -z "$sanitize" ]]; then
  cmake -S . -B build -G Ninja >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DORVA_SANITIZE="$sanitize" >/dev/null
fi
cmake --build "$build" -j "$jobs"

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

cd "$build"
# What runs only on request: left_out_labels and pending_names.
source "$root/scripts/left-out-tests.sh"
if [[ -z "$sanitize" ]]; then
  ctest -j "$jobs" --output-on-failure --timeout 600 -LE "$left_out_labels" ${pending_names:+-E "$pending_names"} "$@"
else
  # The first report ends the test, with the whole stack of where it happened.
  export ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1
  export LSAN_OPTIONS=suppressions=$root/tests/lsan_suppressions.txt:print_suppressions=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan_suppressions.txt
  # Lines "label <label>: <why>" and "test <name>: <why>" name what runs in the plain pass only;
  # lines "leaks label <label>: <why>" name what runs under the sanitizer without its leak check.
  plain_only=$root/tests/sanitizer_plain_only.txt
  labels=$(awk '$1 == "label" { sub(":$", "", $2); print "^" $2 "$" }' "$plain_only" | paste -sd '|')
  names=$(awk '$1 == "test" { sub(":$", "", $2); print "^" $2 "$" }' "$plain_only" | paste -sd '|')
  unjudged=$(awk '$1 == "leaks" && $2 == "label" { sub(":$", "", $3); print "^" $3 "$" }' "$plain_only" | paste -sd '|')
  excluded=()
  labels=${labels:+$labels|}^slow$|^pending$
  [[ -n "$names" ]] && excluded+=(-E "$names")
  status=0
  ctest -j "$jobs" --output-on-failure --timeout 1800 -LE "${labels}${unjudged:+|$unjudged}" "${excluded[@]}" "$@" || status=$?
  if [[ -n "$unjudged" ]]; then
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ctest -j "$jobs" --output-on-failure --timeout 1800 -L "$unjudged" \
      -LE "$labels" "${excluded[@]}" "$@" || status=$?
  fi
  exit "$status"
fi

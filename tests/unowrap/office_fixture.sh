#!/bin/sh
# Starts or ends the one headless office that the office tests of a run share.
# start: a private profile and a pipe of its own under the state folder; the
# pipe name is written to <state>/pipe for the tests to attach to.
# ORVA_OFFICE_STATE names another state folder, for a second run of the same
# build beside the first (tests/unowrap/shared_office_state.h).
set -eu
action=$1
state=${ORVA_OFFICE_STATE:-$2}
office=${ORVASHOW_OFFICE_DIR:-/usr/lib/libreoffice}

stop() {
  [ -f "$state/pid" ] || return 0
  pid=$(cat "$state/pid")
  kill -TERM -"$pid" 2>/dev/null || true
  i=0
  while kill -0 -"$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  kill -KILL -"$pid" 2>/dev/null || true
  rm -f "$state/pid"
}

case $action in
start)
  mkdir -p "$state"
  # The log of an office started again tells why it died or hung.
  if [ -f "$state/pid" ] && [ -f "$state/office.log" ]; then mv "$state/office.log" "$state/office-ended-$(cat "$state/pid").log"; fi
  stop
  rm -rf "$state/profile"
  pipe="orvashow_tests_$$_$(date +%s%N)"
  # A session of its own, so that the whole office ends with its group and
  # ctest does not wait for its output.
  setsid "$office/program/soffice" --headless --invisible --nologo --norestore --nodefault --nolockcheck \
    "--accept=pipe,name=$pipe;urp;StarOffice.ComponentContext" \
    "-env:UserInstallation=file://$state/profile" >"$state/office.log" 2>&1 </dev/null &
  echo $! >"$state/pid"
  echo "$pipe" >"$state/pipe"
  i=0
  while [ ! -S "/tmp/OSL_PIPE_$(id -u)_$pipe" ]; do
    i=$((i + 1))
    if [ $i -gt 600 ]; then echo "the office did not open its pipe" >&2; cat "$state/office.log" >&2; exit 1; fi
    sleep 0.1
  done
  ;;
stop)
  stop
  rm -rf "$state/profile" "$state/pipe"
  ;;
esac

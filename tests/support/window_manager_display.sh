#!/bin/sh
# Runs one test on an X server of its own under a real window manager, with
# two monitors side by side on one wide screen, as a teacher's desktop with a
# projector has them. The window manager reparents, places, iconifies and
# sends close requests the way a desktop does.
# ORVA_TEACHER_SCREEN=WIDTHxHEIGHT gives the teacher one smaller monitor of
# that size instead, without a projector, as a classroom's laptop has.
set -eu
if [ -z "${ORVA_MANAGED_DISPLAY:-}" ]; then
  screen=3840x1080x24
  if [ -n "${ORVA_TEACHER_SCREEN:-}" ]; then screen="${ORVA_TEACHER_SCREEN}x24"; fi
  ORVA_MANAGED_DISPLAY=1 ORVA_TEST_SCREEN=$screen exec "$(dirname "$0")/private_display.sh" "$0" "$@"
fi
# The monitors first: the window manager reads them when it starts.
if [ -n "${ORVA_TEACHER_SCREEN:-}" ]; then
  width=${ORVA_TEACHER_SCREEN%x*}
  height=${ORVA_TEACHER_SCREEN#*x}
  xrandr --setmonitor teacher "$width/$((width * 508 / 1920))x$height/$((height * 286 / 1080))+0+0" screen >/dev/null
else
  xrandr --setmonitor teacher 1920/508x1080/286+0+0 screen >/dev/null
  xrandr --setmonitor projector 1920/508x1080/286+1920+0 none >/dev/null
fi
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
compositor=
trap 'kill "$manager" $compositor 2>/dev/null || true' EXIT
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  i=$((i + 1))
  if [ $i -gt 600 ]; then echo "the window manager did not start" >&2; exit 1; fi
  sleep 0.05
done
# ORVA_COMPOSITING=1 adds a compositing manager, as a desktop that blends
# see-through windows over the others has one.
if [ "${ORVA_COMPOSITING:-}" = 1 ]; then
  xcompmgr -n >/dev/null 2>&1 &
  compositor=$!
  i=0
  # It names the window that owns the compositing selection just before it takes the selection.
  until xwininfo -name xcompmgr >/dev/null 2>&1; do
    i=$((i + 1))
    if [ $i -gt 600 ]; then echo "the compositing manager did not start" >&2; exit 1; fi
    sleep 0.05
  done
fi
"$@"

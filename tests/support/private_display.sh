#!/bin/sh
# Runs one test on an X server of its own. Tests that inject pointer input
# through XTest click at screen positions; on the display the whole run shares,
# another test's window can lie there and take the click.
# ORVA_TEST_SCREEN gives another screen size (WIDTHxHEIGHTxDEPTH).
set -eu
ready=$(mktemp)
Xvfb -displayfd 3 -noreset -screen 0 "${ORVA_TEST_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$ready"' EXIT
i=0
while [ ! -s "$ready" ]; do
  i=$((i + 1))
  if [ $i -gt 300 ]; then echo "the private display did not start" >&2; exit 1; fi
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$ready")"
export DISPLAY
"$@"

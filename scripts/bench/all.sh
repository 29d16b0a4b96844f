#!/bin/sh
# The transfer, phone, start-up, live ink, resource card, asset grid, search,
# insert, presentation open, show step and idle memory benchmarks in one go on
# one optimised build of its own folder (BUILD_DIR, or a configured build it
# names, taken as it stands), each side by side with its yardstick, then the
# table of their figures and the machine's load around the run, since other
# work on it slows the figures. Every benchmark's whole output is kept under
# the log folder (LOG_DIR, a fresh temporary one by default). Exits non-zero
# only when a benchmark failed; a figure short of its goal is a figure, not a
# failure.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build-release}
logs=${LOG_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/orva-bench-XXXXXX")}
mkdir -p "$logs"
export BUILD_DIR="$build"

. "$root/scripts/bench/configure.sh" || exit 1
cmake --build "$build" -j 3 --target bench-net-download bench-net-upload bench-remote-round-trip \
  bench-remote-files bench-app-forwarding bench-app-window bench-classroom-ink bench-resource-card \
  bench-resource-assets bench-resource-search bench-resource-insert bench-road-open bench-show-step Orvashow Corvenu orva_skins || exit 1

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

failed=""
for bench in net_download net_upload phone_link program_start classroom_ink resource_card resource_assets \
  resource_search resource_insert road_open show_step idle_memory; do
  echo "== $bench"
  if ! sh "$root/scripts/bench/$bench.sh" >"$logs/$bench.txt" 2>"$logs/$bench.err"; then
    failed="$failed $bench"
  fi
  cat "$logs/$bench.txt"
done

# The last number after <label> in a benchmark's output, with its sign; "-" when it has none.
figure() {
  value=$(grep -o "$2 *-\{0,1\}[0-9.]*" "$logs/$1.txt" 2>/dev/null | sed -n "${3:-\$}p" | grep -o -- '-\{0,1\}[0-9.]*$')
  echo "${value:--}"
}

echo
echo "| measure | figure | goal |"
echo "|---|---|---|"
echo "| download engine / curl, 10 x 50 MB on loopback | $(figure net_download 'ratio:') | >= 0.95 |"
echo "| the same / curl 8 at a time, the engine's own limit of streams | $(figure net_download 'a time:') | - |"
echo "| upload engine / curl -F | $(figure net_upload 'ratio:') | >= 0.9 |"
echo "| 50 MB to a test phone / raw loopback | $(figure phone_link 'throughput:') | >= 0.5 |"
echo "| second copy to the first's receipt of 1001 / recorder stand-in | $(figure program_start 'ratio:' 1)x | <= 5x |"
echo "| phone command round trip added over a bare echo at p99 | $(figure phone_link 'added at p99:') us | <= 1000 us |"
echo "| exec to main window / soffice --impress | $(figure program_start 'ratio:' 2)x | <= 0.25x |"
echo "| overlay pointer move to pixels / cairo segment | $(figure classroom_ink 'ratio:')x | <= 1.5x |"
echo "| 10,000 factory cards made / bare cards | $(figure resource_card 'make ratio:')x | - |"
echo "| 10,000 factory cards scrolled and repainted / bare cards | $(figure resource_card 'repaint ratio:')x | <= 1.5x |"
echo "| 5,000 asset cards scrolled and repainted / bare tiles | $(figure resource_assets 'ratio')x | <= 1.5x |"
echo "| search key to suggested words painted / bare libcurl GET, median | $(figure resource_search 'ratio:' 1)x | <= 1.5x |"
echo "| 20 MB picture inserted / curl and the host's AddPicture | $(figure resource_insert 'ratio' 1)x | <= 1.2x |"
echo "| 200 MB courseware inserted / curl and the host's slide import | $(figure resource_insert 'ratio' 2)x | <= 1.2x |"
for way in "fresh home, command line" "seen home, command line" "fresh home, open dialog" "seen home, open dialog"; do
  echo "| 30-slide deck to its first slide drawn, $way / soffice --impress | $(figure road_open "$way ratio:")x | <= 1.15x |"
done
for input in key click; do
  echo "| show step by $input to the next slide on screen, median / the office's own show | $(figure show_step "$input median ratio:")x | <= 1.2x |"
  echo "| show step by $input to the next slide on screen, p99 | $(figure show_step "$input p99:") ms | <= 100 ms |"
done
echo "| idle, no document, side panel shown: resident | $(figure idle_memory 'resident:') MB | <= 160 MB |"
echo
echo "load average (1, 5, 15 min): $load_before at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end, on $(nproc) cores"
echo
echo "logs: $logs"
if [ -n "$failed" ]; then
  echo "failed:$failed (see $logs/<name>.err)" >&2
  exit 1
fi

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures Zirbel and prints the figures of one run:
#   - start-up: process start until the first painted room, as a ratio to a
#     bare Qt window timed the same way under the same X server (target <= 1.5)
#   - resident memory after start-up on a 1920 x 1080 screen (target < 60 MB)
#   - one ball move through the drag handler, free and into a solid (< 2 us)
#   - one exercise change, ClearScene + PrzygotujScenariusz, each of the 42
#     exercises (< 1 ms)
#   - writing one finished exercise to the history (< 5 ms), opening a history
#     of 10,000 exercises (< 200 ms)
# Builds in its own folder (build-bench, or $BENCH_DIR) with the benchmarks on.
# RUNS sets how many start-ups of each program are timed (default 9).
# BENCH_SMOKE=1 runs everything once, briefly, to show that the benchmarks
# build and run (the test command does that); its figures mean nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.bash
root=$PWD
BENCH_DIR="${BENCH_DIR:-build-bench}"
RUNS="${RUNS:-9}"
scene_args=()
if [ "${BENCH_SMOKE:-0}" = 1 ]; then
  RUNS=1
  scene_args=(--benchmark_min_time=0.01)
fi

if [ ! -f "$BENCH_DIR/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$BENCH_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZIRBEL_BUILD_BENCHMARKS=ON -DZIRBEL_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
fi
targets=(zirbel bench_scene bench_history bare_window startwatch)
if cmake --build "$BENCH_DIR" --target help | grep -q '^recordings:'; then targets+=(recordings); fi
cmake --build "$BENCH_DIR" -j 2 --target "${targets[@]}" >/dev/null
bench=$(cd "$BENCH_DIR" && pwd)

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# An X server of its own, 1920 x 1080, black root (startwatch needs that).
# shellcheck source=../tests/system/lib/xvfb.bash
source tests/system/lib/xvfb.bash
xvfb_start :141 1920x1080x24 "$work/xvfb.log" -br || { echo "Xvfb did not start" >&2; exit 1; }
display=$DISPLAY
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The program runs where its resources are, as it does from the build.
mkdir -p "$bench/Zasoby"

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
field() { sed -n "s/.*$1=\([0-9.-]*\).*/\1/p"; }
watch() { # program, settle ms, arguments; a failed run is tried again, twice at most
  local attempt
  for attempt in 1 2 3; do
    if "$bench/benchmarks/startwatch" --cwd "$bench" --settle-ms "$2" -- "$1" "${@:3}" 2>>"$work/programs.log"; then
      return 0
    fi
    echo "  (run of ${1##*/} failed, attempt $attempt; see below)" >&2
  done
  tail -n 5 "$work/programs.log" >&2
  return 1
}

echo "Zirbel benchmarks ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, Xvfb 1920x1080)"
echo
echo "== Start-up: process start to first painted window, $RUNS runs each, interleaved"
# One discarded run of each fills the font and file caches.
watch "$bench/benchmarks/bare_window" 0 >/dev/null
watch "$bench/zirbel" 0 >/dev/null
: >"$work/bare" ; : >"$work/label" ; : >"$work/zirbel"
for _ in $(seq "$RUNS"); do
  watch "$bench/benchmarks/bare_window" 1500 >>"$work/bare"
  watch "$bench/zirbel" 1500 >>"$work/zirbel"
  watch "$bench/benchmarks/bare_window" 0 --label >>"$work/label"
done
bare_ms=$(field painted_ms <"$work/bare" | median)
zirbel_ms=$(field painted_ms <"$work/zirbel" | median)
bare_map=$(field mapped_ms <"$work/bare" | median)
zirbel_map=$(field mapped_ms <"$work/zirbel" | median)
ratio=$(awk -v z="$zirbel_ms" -v b="$bare_ms" 'BEGIN {printf "%.2f", z / b}')
verdict() { awk -v v="$1" -v t="$2" "BEGIN {print (v $3 t) ? \"ok\" : \"MISSED\"}"; }
printf '  bare Qt window : mapped %7.1f ms, painted %7.1f ms (median)\n' "$bare_map" "$bare_ms"
printf '  zirbel         : mapped %7.1f ms, painted %7.1f ms (median)\n' "$zirbel_map" "$zirbel_ms"
label_ms=$(field painted_ms <"$work/label" | median)
printf '  ratio          : %s   (target <= 1.5: %s)\n' "$ratio" "$(verdict "$ratio" 1.5 '<=')"
printf '  for comparison, a bare window with one label (fonts set up): painted %.1f ms, zirbel / it = %s\n' \
  "$label_ms" "$(awk -v z="$zirbel_ms" -v b="$label_ms" 'BEGIN {printf "%.2f", z / b}')"
echo "  all painted_ms, bare  : $(field painted_ms <"$work/bare" | tr '\n' ' ')"
echo "  all painted_ms, zirbel: $(field painted_ms <"$work/zirbel" | tr '\n' ' ')"

echo
echo "== Resident memory 1.5 s after the first paint (VmRSS, median of $RUNS)"
zirbel_rss=$(field rss_kb <"$work/zirbel" | median)
bare_rss=$(field rss_kb <"$work/bare" | median)
zirbel_hwm=$(field hwm_kb <"$work/zirbel" | median)
zirbel_mb=$(awk -v k="$zirbel_rss" 'BEGIN {printf "%.1f", k / 1024}')
printf '  bare Qt window : %6.1f MB\n' "$(awk -v k="$bare_rss" 'BEGIN {print k / 1024}')"
printf '  zirbel         : %6.1f MB (peak %.1f MB)   (target < 60 MB: %s)\n' "$zirbel_mb" \
  "$(awk -v k="$zirbel_hwm" 'BEGIN {print k / 1024}')" "$(verdict "$zirbel_mb" 60 '<')"

echo
echo "== Drag handler and exercise change (Google Benchmark, offscreen platform)"
QT_QPA_PLATFORM=offscreen "$bench/benchmarks/bench_scene" "${scene_args[@]}" --benchmark_out="$work/scene.json" \
  --benchmark_out_format=json 2>&1 | grep -v '^\*\*\*WARNING'
echo
echo "== Summary of the handler figures (CPU time per call; wall time in brackets)"
# The verdict goes by CPU time: on a shared machine the wall time also counts
# the time the benchmark waited for a core.
awk '
  /"name":/      { gsub(/[",]/, "", $2); name = $2 }
  /"error_occurred": true/ { err[name] = 1 }
  /"real_time":/ { gsub(/,/, "", $2); wall = $2 }
  /"cpu_time":/  { gsub(/,/, "", $2); cpu = $2 }
  /"time_unit":/ { gsub(/[",]/, "", $2)
                   f = ($2 == "ns") ? 1 : ($2 == "us") ? 1e3 : ($2 == "ms") ? 1e6 : 1e9
                   ns[name] = cpu * f; wallns[name] = wall * f }
  END {
    for (n in ns) {
      if (n ~ /^BM_ExerciseChange/) {
        if (ns[n] > worst) { worst = ns[n]; worstn = n }
        continue
      }
      printf "  %-34s %8.3f us  (%8.3f us)  target < 2 us: %s\n", n, ns[n] / 1e3, wallns[n] / 1e3,
             (ns[n] < 2000 && !(n in err)) ? "ok" : "MISSED"
    }
    printf "  %-34s %8.1f us  (%8.1f us)  target < 1 ms: %s\n", "slowest change: " substr(worstn, 19),
           worst / 1e3, wallns[worstn] / 1e3, (worst < 1e6) ? "ok" : "MISSED"
    for (n in err) printf "  ERROR in %s\n", n
  }' "$work/scene.json"

echo
echo "== History (Google Benchmark, wall time; the file on the build folder's disk)"
QT_QPA_PLATFORM=offscreen "$bench/benchmarks/bench_history" --benchmark_out="$work/history.json" \
  --benchmark_out_format=json 2>&1 | grep -v '^\*\*\*WARNING'
awk '
  /"name":/      { gsub(/[",]/, "", $2); name = $2 }
  /"real_time":/ { gsub(/,/, "", $2); wall = $2 }
  /"time_unit":/ { gsub(/[",]/, "", $2)
                   f = ($2 == "ns") ? 1e-6 : ($2 == "us") ? 1e-3 : ($2 == "ms") ? 1 : 1e3
                   ms[name] = wall * f }
  END {
    for (n in ms) {
      t = (n ~ /Record/) ? 5 : 200
      printf "  %-40s %8.2f ms  target < %d ms: %s\n", n, ms[n], t, (ms[n] < t) ? "ok" : "MISSED"
    }
  }' "$work/history.json"

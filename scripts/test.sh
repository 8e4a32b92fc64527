#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One command to install what is missing, build Zirbel with its tests and
# benchmarks and run every test: first the unit tests, several at a time, then
# the real-window tests and the benchmarks' smoke run one by one, each after a
# line saying what it does and about how long it takes.
#   bash scripts/test.sh              all of that
#   bash scripts/test.sh --sanitize   and then the unit tests once more, built
#                                     with AddressSanitizer and UBSan
#                                     (scripts/sanitize.sh; the first time about
#                                     20 minutes more on 2 free cores, later
#                                     about 8; the CI runs it)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.bash
sanitize=0
case "${1:-}" in
  --sanitize) sanitize=1 ;;
  '') ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
bash scripts/deps.sh test
bash scripts/build.sh
cd "${BUILD_DIR:-build}"

# About how long each long test takes on a small machine (2 shared cores), in
# seconds; CTest's own record of earlier runs here is preferred where it has one.
declare -A typical=(
  [system_switch_access]=150 [system_sound_pulse]=130 [system_history]=100
  [system_kiosk_mode]=75 [system_results_window]=50 [system_solve_exercise]=50
  [system_screens]=40 [system_place_without_drag]=40 [system_install_package]=25
  [system_own_voice]=25 [system_drag_ball]=10 [system_launcher_refusal]=10
  [system_settings_window]=10 [system_start_window]=10 [system_install_launcher]=5
  [bench_smoke]=60
)
about() { # test name: "about N s" / "about N min"
  local s
  s=$(awk -v n="$1" '$1 == n {printf "%d", $3}' Testing/Temporary/CTestCostData.txt 2>/dev/null)
  s=${s:-${typical[$1]:-60}}
  if [ "$s" -lt 10 ]; then echo "a few seconds"
  elif [ "$s" -lt 90 ]; then echo "about $(( (s + 9) / 10 * 10 )) s"
  else echo "about $(( (s + 59) / 60 )) min"; fi
}
# The first sentence of a test script's description.
describe() {
  local script
  script=$(ctest -N -V -R "^$1\$" | sed -n 's/.*Test command: .*bash"\{0,1\} "\([^"]*\.sh\)".*/\1/p' | head -n1)
  [ -n "$script" ] || { echo "see its source"; return; }
  # Up to its first full stop, or to where a list begins after a colon.
  sed -n '3,/^[^#]/s/^# \{0,1\}//p' "$script" | tr '\n' ' ' \
    | sed -E 's/ +/ /g; s/: (- |[0-9]+\. ).*/./; s/\. .*/./' | cut -c1-200
}

failed=()
run_ctest() {
  if ! ctest --output-on-failure --timeout 600 "$@"; then
    mapfile -t -O "${#failed[@]}" failed < <(cut -d: -f2 Testing/Temporary/LastTestsFailed.log 2>/dev/null)
  fi
}

units=$(ctest -N -LE 'system|bench' | sed -n 's/^Total Tests: //p')
echo
echo "== Unit tests: $units tests of the program's parts on Qt's offscreen platform,"
echo "   $(nproc) at a time; about 8 minutes on 2 cores. CTest reports each as it ends; the"
echo "   longest, Soak.TwoThousandExercisesLeaveNothingBehind, takes about 4 minutes alone."
run_ctest -LE 'system|bench' -j "$(nproc)"

mapfile -t long_tests < <(ctest -N -L 'system|bench' | sed -n 's/^ *Test *#[0-9]*: //p')
i=0
for name in "${long_tests[@]}"; do
  i=$((i + 1))
  echo
  echo "== [$i/${#long_tests[@]}] $name ($(about "$name")): $(describe "$name")"
  run_ctest -R "^$name\$"
done

if [ "$sanitize" = 1 ]; then
  echo
  if ! (cd .. && bash scripts/sanitize.sh); then failed+=("(sanitizer run)"); fi
fi

echo
if [ ${#failed[@]} -eq 0 ]; then
  echo "All tests passed."
else
  echo "${#failed[@]} tests failed: ${failed[*]}"
  exit 1
fi

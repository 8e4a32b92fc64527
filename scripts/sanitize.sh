#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program's unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan (Ninja, ccache; ASAN_DIR chooses
# another folder) and runs them on Qt's offscreen platform. Any report of
# either sanitizer fails the test it came from. The real-window tests and the
# benchmarks are left out: they exercise the installed, optimised program.
#   bash scripts/sanitize.sh            build and run every unit test
#   bash scripts/sanitize.sh -R Settings   only the tests CTest's -R selects
# The test command runs this with --sanitize (bash scripts/test.sh --sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.bash
ASAN_DIR="${ASAN_DIR:-build-asan}"
check_build_folder "$ASAN_DIR"

# Leaks are not judged: Qt's plugins and fontconfig keep caches to the end.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# (Set before the build too: it lists the tests by running the programs.)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$ASAN_DIR/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DZIRBEL_BUILD_TESTS=ON -DZIRBEL_BUILD_BENCHMARKS=OFF
fi
if [ ! -f "$ASAN_DIR/.ninja_log" ]; then
  echo "Building the sanitizer build in $ASAN_DIR/ for the first time: about 18 minutes of processor"
  echo "time, so about 10 minutes on 2 free cores."
fi
cmake --build "$ASAN_DIR" -j "$(nproc)"

cd "$ASAN_DIR"
echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer (about 9 minutes"
echo "   of processor time, so about 8 minutes on 2 free cores; the soak test is the longest)"
ctest --output-on-failure --timeout 1200 -LE 'system|bench' -j "$(nproc)" "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Zirbel in ./build (Ninja; ccache when installed):
#   bash scripts/build.sh             the program, its recordings, the tests and
#                                     the benchmarks
#   bash scripts/build.sh --program   the program and its recordings only
# BUILD_DIR chooses another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.bash
BUILD_DIR="${BUILD_DIR:-build}"
case "${1:-}" in
  --program) program_only=1 ;;
  '') program_only=0 ;;
  *) echo "usage: $0 [--program]" >&2; exit 2 ;;
esac
check_build_folder "$BUILD_DIR"

if [ "$program_only" = 1 ]; then with_tests=OFF; else with_tests=ON; fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DZIRBEL_BUILD_TESTS=$with_tests -DZIRBEL_BUILD_BENCHMARKS=$with_tests
elif [ "$program_only" = 0 ] && ! grep -q '^ZIRBEL_BUILD_BENCHMARKS:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
  # A folder made for the program alone gets the tests and benchmarks added.
  cmake -S . -B "$BUILD_DIR" -DZIRBEL_BUILD_TESTS=ON -DZIRBEL_BUILD_BENCHMARKS=ON
fi

targets=()
if [ "$program_only" = 1 ]; then
  targets=(--target zirbel recordings)
  what="the program and its recordings"
else
  what="the program, its recordings, the tests and the benchmarks"
fi
if [ ! -f "$BUILD_DIR/.ninja_log" ]; then
  echo "Building $what in $BUILD_DIR/ for the first time: on a small machine (2 cores)"
  echo "this takes about 20 minutes for the program alone and 45 with the tests; Ninja"
  echo "shows [done/all] steps. Later builds redo only what changed."
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One command to install what is missing, build Zirbel and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" --timeout 600

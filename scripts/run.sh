#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One command to install what is missing, build Zirbel and start it in its
# run folder (the build folder, which holds the resources folder "Zasoby").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
exec ./zirbel

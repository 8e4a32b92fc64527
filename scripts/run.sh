#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One command to install what building and running need, build Zirbel and
# start it in its run folder (the build folder, which holds the resources
# folder "Zasoby"). Run it as yourself: only the installation uses sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.bash
bash scripts/deps.sh run
bash scripts/build.sh --program
cd "${BUILD_DIR:-build}"
exec ./zirbel "$@"

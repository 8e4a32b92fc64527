#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program (as scripts/build.sh --program does) and makes the Debian
# package from it with CPack: build/zirbel_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.bash # CPack needs the UTF-8 locale for the recordings' names
bash scripts/build.sh --program
cd "${BUILD_DIR:-build}"
cpack -G DEB
echo "The package: $(ls -t "$PWD"/zirbel_*.deb | head -n 1)"

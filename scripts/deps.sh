#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Zirbel needs, but only those that are missing:
#   bash scripts/deps.sh run     what building and running the program need
#   bash scripts/deps.sh test    that and the tools of the tests and benchmarks
# Only the installation runs as root (through sudo); without sudo it says
# what to run as root.
set -euo pipefail
source "$(dirname "$0")/common.bash"

# One package a line, so that lists grow without conflicts.
run_packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  ccache
  qt6-base-dev
  qt6-base-dev-tools
  qt6-multimedia-dev
  libgl-dev
  qt6-translations-l10n
  libqt6sql6-sqlite
  qt6-charts-dev
  libqt6opengl6-dev
  espeak-ng
  sox
  fonts-liberation
  fonts-dejavu-core
)
test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libx11-dev
  xvfb
  xdotool
  x11-utils
  openbox
  imagemagick
  tesseract-ocr
  tesseract-ocr-pol
  pulseaudio
  pulseaudio-utils
  python3
  sqlite3
  libespeak-ng-dev
  appstream
  desktop-file-utils
  dpkg-dev
  file
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
  echo "Installing them needs root; sudo asks for your password."
else
  {
    echo "Installing packages needs root, and sudo is not installed. Run as root:"
    echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    echo "then run this command again as yourself."
  } >&2
  exit 1
fi
"${as_root[@]}" apt-get update
echo "Installing ${#missing[@]} packages and what they need (apt shows each download and step):"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Speaks one Polish text into a wave file for the program's recordings:
#   speak.sh "Połóż NA stole." "<dir>/Połóż NA stole.wav"
# A calm female Polish voice, slow enough for a small child, with the leading
# silence trimmed so the sound starts when the program plays it; 16-bit mono
# PCM at 22050 Hz. The file appears whole or not at all.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 TEXT OUT.wav" >&2
  exit 2
fi
text=$1
out=$2

tmpdir=$(mktemp -d)
trap 'rm -rf -- "$tmpdir"' EXIT

# -s: words per minute (175 is espeak's usual pace); -p: pitch; -g: pause
# between words in units of 10 ms.
espeak-ng -v pl+f3 -s 125 -p 55 -g 4 -w "$tmpdir/raw.wav" -- "$text"
sox "$tmpdir/raw.wav" -r 22050 -b 16 -c 1 -e signed-integer "$tmpdir/out.wav" \
  silence 1 0.02 0.5% pad 0.05 0.25 norm -1
mv -f -- "$tmpdir/out.wav" "$out"

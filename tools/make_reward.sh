#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesises one of the program's two reward sounds with sox:
#   make_reward.sh oklaski OUT.wav   applause of a small audience, about 2 s
#   make_reward.sh tada OUT.wav      a short cheerful fanfare, about 1.5 s
# 16-bit mono PCM at 44100 Hz, as loud as the spoken recordings (the level
# in voice.conf, measured by loudness.sh). The same input always gives the
# same bytes: sox runs repeatable (its noise and plucks seeded alike every
# time) and never dithers.
set -euo pipefail

here=$(dirname -- "${BASH_SOURCE[0]}")
# shellcheck source=voice.conf
. "$here/voice.conf"
sox() { command sox -R -D "$@"; }

if [ $# -ne 2 ] || { [ "$1" != oklaski ] && [ "$1" != tada ]; }; then
  echo "usage: $0 oklaski|tada OUT.wav" >&2
  exit 2
fi
kind=$1
out=$2
fmt=(-r 44100 -b 16 -c 1 -e signed-integer)

tmpdir=$(mktemp -d)
trap 'rm -rf -- "$tmpdir"' EXIT

applause() {
  # One clap: a 30 ms burst of noise with a sharp attack, coloured like
  # hands; three clap colours for variety.
  local i
  for i in 0 1 2; do
    sox -n "${fmt[@]}" "$tmpdir/clap$i.wav" synth 0.035 whitenoise \
      bandpass $((1100 + 500 * i)) 1.2 fade q 0.001 0.035 0.03 gain -n -3
  done
  # Four clappers, each clapping about five times a second with a little
  # jitter; every clap is its own input to one mix.
  RANDOM=2024
  local inputs=() who t
  for who in 0 1 2 3; do
    t=$((RANDOM % 120))
    while [ "$t" -lt 1850 ]; do
      inputs+=("|sox -R -D '$tmpdir/clap$((RANDOM % 3)).wav' -p pad $((t / 1000)).$(printf '%03d' $((t % 1000))) 0")
      t=$((t + 170 + RANDOM % 90))
    done
  done
  sox -m "${inputs[@]}" "${fmt[@]}" "$tmpdir/mix.wav" fade t 0.05 1.85 0.6
  sox "$tmpdir/mix.wav" "$tmpdir/raw.wav" pad 0 0.15
}

tada() {
  # Two quick pick-up notes, then a held C major chord that rings out, as
  # loud at its start as the notes before it.
  sox -n "${fmt[@]}" "$tmpdir/n1.wav" synth 0.12 pluck G4 pluck D5 remix - gain -6 fade q 0.005 0.12 0.03
  sox -n "${fmt[@]}" "$tmpdir/n2.wav" synth 0.14 pluck B4 pluck G5 remix - gain -6 fade q 0.005 0.14 0.03
  sox -n "${fmt[@]}" "$tmpdir/chord.wav" synth 1.25 pluck C5 pluck E5 pluck G5 pluck C6 \
    remix - gain -1 tremolo 6 15 fade q 0.005 1.25 0.7
  sox "$tmpdir/n1.wav" "$tmpdir/n2.wav" "$tmpdir/chord.wav" "$tmpdir/raw.wav"
}

case $kind in
  oklaski) applause ;;
  tada) tada ;;
esac
level=$(bash "$here/loudness.sh" "$tmpdir/raw.wav")
sox "$tmpdir/raw.wav" "$tmpdir/out.wav" gain "$(awk -v t="$loudness" -v l="$level" 'BEGIN { printf "%.2f", t - l }')"
mv -f -- "$tmpdir/out.wav" "$out"

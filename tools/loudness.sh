#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints a wave file's integrated loudness in LUFS, as ITU-R BS.1770 measures
# it: K-weighted (a high shelf and a high pass, designed for the file's rate),
# mean power over 400 ms blocks every 100 ms, gated at -70 LUFS and then at
# 10 LU below the mean of what passed.
#   loudness.sh IN.wav      prints e.g. -20.00
set -euo pipefail
export LC_ALL=C

[ $# -eq 1 ] || { echo "usage: $0 IN.wav" >&2; exit 2; }
rate=$(sox --i -r "$1")

sox -D "$1" -t dat - | awk -v fs="$rate" '
  BEGIN {
    pi = atan2(0, -1)
    # The shelf.
    K = sin(pi * 1681.974450955533 / fs) / cos(pi * 1681.974450955533 / fs)
    Q = 0.7071752369554196
    Vh = exp(3.999843853973347 / 20 * log(10)); Vb = exp(0.4996667741545416 * log(Vh))
    a0 = 1 + K / Q + K * K
    sb0 = (Vh + Vb * K / Q + K * K) / a0; sb1 = 2 * (K * K - Vh) / a0; sb2 = (Vh - Vb * K / Q + K * K) / a0
    sa1 = 2 * (K * K - 1) / a0; sa2 = (1 - K / Q + K * K) / a0
    # The high pass.
    K = sin(pi * 38.13547087602444 / fs) / cos(pi * 38.13547087602444 / fs)
    Q = 0.5003270373238773
    a0 = 1 + K / Q + K * K
    ha1 = 2 * (K * K - 1) / a0; ha2 = (1 - K / Q + K * K) / a0
    step = int(fs / 10)
  }
  /^;/ { next }
  {
    power = 0
    for (c = 2; c <= NF; c++) {
      x = $c
      # Direct form II transposed, one state pair per stage and channel.
      y = sb0 * x + s1[c]; s1[c] = sb1 * x - sa1 * y + s2[c]; s2[c] = sb2 * x - sa2 * y
      z = y + h1[c]; h1[c] = -2 * y - ha1 * z + h2[c]; h2[c] = y - ha2 * z
      power += z * z
    }
    sum += power; n++
    if (n == step) { part[parts++] = sum; sum = 0; n = 0 }
  }
  END {
    blocks = 0
    for (i = 0; i + 3 < parts; i++) {
      z = (part[i] + part[i + 1] + part[i + 2] + part[i + 3]) / (4 * step)
      if (z > 0 && -0.691 + 10 * log(z) / log(10) > -70) block[blocks++] = z
    }
    if (blocks == 0) { print "-inf"; exit }
    total = 0
    for (i = 0; i < blocks; i++) total += block[i]
    gate = -0.691 + 10 * log(total / blocks) / log(10) - 10
    total = 0; kept = 0
    for (i = 0; i < blocks; i++)
      if (-0.691 + 10 * log(block[i]) / log(10) > gate) { total += block[i]; kept++ }
    printf "%.2f\n", -0.691 + 10 * log(total / kept) / log(10)
  }'

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How loud a sound is heard, as ITU-R BS.1770 measures it. The program's
// recordings are all brought to one loudness (the build's tools for the
// generated ones, the own-voice recorder for the adult's), and the tests
// measure them with this same meter.
#include <cstdint>
#include <vector>

namespace Loudness {
// The loudness every recording and reward sound is brought to, in LUFS (the
// build's tools/voice.conf says the same).
constexpr double TargetLufs = -20.0;

// Integrated loudness of mono 16-bit samples in LUFS: K-weighted (the
// standard's high shelf and high pass, designed for the given rate through
// the bilinear transform), mean power over 400 ms blocks every 100 ms, gated
// at -70 LUFS and then 10 LU below the mean of what passed. Minus infinity
// for a sound shorter than one block or silent throughout.
double integratedLufs(const std::vector<std::int16_t> &samples, int rate);
} // namespace Loudness

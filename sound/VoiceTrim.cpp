// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/VoiceTrim.h"

#include "sound/Loudness.h"

#include <algorithm>
#include <cmath>

namespace {
// The loudest sample a levelled recording may have: just below full scale,
// as the generated ones keep.
constexpr double HighestPeak = 32440;
// Windows this much louder than the room's noise can be words.
constexpr double AboveNoise = 3.0;
// Windows quieter than this fraction of the loudest one are never words
// (breath and echo between them are kept anyway, inside the words' span).
constexpr double BelowLoudest = 1.0 / 20;
constexpr double NoiseBound = 1.0 / 8;
// Words are at least this much louder than the room's noise (12 dB): a
// steady sound (a fan, a hum) has no words in it.
constexpr double WordsOverNoise = 4.0;
constexpr double LeastLevel = 0.001 * 32768;
constexpr int FadeInMs = 5;
constexpr int FadeOutMs = 20;
} // namespace

VoiceTrim::Take VoiceTrim::prepare(const std::vector<std::int16_t> &samples, int rate)
{
    Take take;
    const std::size_t window = std::size_t(std::max(1, rate / 100));
    const std::size_t windows = samples.size() / window;
    if (windows < 3)
        return take;

    // A microphone's offset would count as sound: it is taken off first.
    double mean = 0;
    for (std::int16_t v : samples)
        mean += v;
    mean /= double(samples.size());

    std::vector<double> rms(windows);
    for (std::size_t w = 0; w < windows; ++w) {
        double sum = 0;
        for (std::size_t i = w * window; i < (w + 1) * window; ++i)
            sum += (samples[i] - mean) * (samples[i] - mean);
        rms[w] = std::sqrt(sum / double(window));
    }
    std::vector<double> sorted = rms;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(windows / 20), sorted.end());
    const double noise = sorted[windows / 20];
    const double loudest = *std::max_element(rms.begin(), rms.end());
    // A recording begun or ended in the middle of the words has little of
    // the room's noise: the noise's part in the threshold is bounded.
    const double threshold = std::max(
        {LeastLevel, loudest * BelowLoudest, std::min(noise * AboveNoise, loudest * NoiseBound)});

    // Words start with the first two loud windows in a row and end with the
    // last two.
    const auto loudPair = [&](std::size_t w) { return rms[w] > threshold && rms[w + 1] > threshold; };
    std::size_t first = 0, last = 0, loudWindows = 0;
    bool found = false;
    for (std::size_t w = 0; w + 1 < windows; ++w)
        if (loudPair(w)) {
            if (!found)
                first = w;
            found = true;
            last = w + 1;
        }
    for (double r : rms)
        loudWindows += r > threshold;
    if (!found || int(loudWindows * 10) < ShortestWordsMs || loudest < noise * WordsOverNoise)
        return take;

    const std::size_t lead = std::size_t(rate) * LeadMs / 1000, tail = std::size_t(rate) * TailMs / 1000;
    const std::size_t wordsFrom = first * window, wordsTo = (last + 1) * window;
    const std::size_t from = wordsFrom > lead ? wordsFrom - lead : 0;
    const std::size_t to = std::min(samples.size(), wordsTo + tail);

    std::vector<double> kept;
    kept.reserve(lead + (wordsTo - wordsFrom) + tail);
    kept.resize(lead - (wordsFrom - from), 0.0);
    for (std::size_t i = from; i < to; ++i)
        kept.push_back(samples[i] - mean);
    kept.resize(lead + (wordsTo - wordsFrom) + tail, 0.0);
    // The room's sound fades in and out, so that the cut makes no click.
    const std::size_t fadeIn = std::size_t(rate) * FadeInMs / 1000, fadeOut = std::size_t(rate) * FadeOutMs / 1000;
    for (std::size_t i = 0; i < fadeIn && i < kept.size(); ++i)
        kept[i] *= double(i) / double(fadeIn);
    for (std::size_t i = 0; i < fadeOut && i < kept.size(); ++i)
        kept[kept.size() - 1 - i] *= double(i) / double(fadeOut);

    std::vector<std::int16_t> unlevelled(kept.size());
    double peak = 1;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        unlevelled[i] = std::int16_t(std::clamp(std::lround(kept[i]), -32768L, 32767L));
        peak = std::max(peak, std::abs(kept[i]));
    }
    const double level = Loudness::integratedLufs(unlevelled, rate);
    if (!std::isfinite(level))
        return take;
    take.gainDb = std::min(Loudness::TargetLufs - level, 20 * std::log10(HighestPeak / peak));
    const double factor = std::pow(10.0, take.gainDb / 20);
    take.samples.resize(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        take.samples[i] = std::int16_t(std::clamp(std::lround(kept[i] * factor), -32768L, 32767L));
    take.lufs = Loudness::integratedLufs(take.samples, rate);
    take.heard = true;
    return take;
}

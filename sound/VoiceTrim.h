// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes a microphone recording of the adult's voice fit beside the program's
// own recordings: the silence before and after the words trimmed to the same
// short lead and tail, and the whole brought to the same loudness. A
// recording with no words in it (a muted or unplugged microphone, only the
// room's hum) is refused.
#include <cstdint>
#include <vector>

namespace VoiceTrim {

// Silence kept before the first word and after the last, as the generated
// recordings have it.
constexpr int LeadMs = 50;
constexpr int TailMs = 250;
// Less sound than this (10 ms windows) is no word.
constexpr int ShortestWordsMs = 150;

struct Take {
    // Whether words were heard; when not, the rest is empty.
    bool heard = false;
    // Mono 16-bit samples at the rate given: the words with the lead and tail.
    std::vector<std::int16_t> samples;
    // Gain applied, in dB, and the loudness reached (LUFS). The gain stops
    // short of the target where the peaks would be cut off.
    double gainDb = 0;
    double lufs = 0;
};

// The recording's words trimmed and levelled. The words are where 10 ms
// windows stand out above 0.1 % of full scale, above a twentieth of the
// loudest window and above the room's noise (its quietest windows), for at
// least 20 ms; they must be 12 dB louder than that noise. What is kept
// around them is the room's own sound, faded in and out, and padded with
// silence where the recording began or ended too close to the words.
Take prepare(const std::vector<std::int16_t> &samples, int rate);

} // namespace VoiceTrim

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two settings records, byte for byte as they lie in the settings files
// and in the settings window's snapshots: no header, no padding, single bytes.
#include "core/Catalogue.h"
#include <array>
#include <cstdint>

// One exercise: four flags (1 checked, 0 not) and its frequency as a
// length-prefixed string with room for one character.
struct TExerciseRecord {
    std::uint8_t Include = 0;
    std::uint8_t Hint = 0;
    std::uint8_t Voice = 0;
    std::uint8_t Text = 0;
    std::uint8_t FreqLength = 0;
    std::uint8_t FreqChar = 0;
};
static_assert(sizeof(TExerciseRecord) == 6);

// The 42 exercises, exercise 1 first: the contents of "Ustawienia01.cfg".
using TExerciseTable = std::array<TExerciseRecord, kExerciseCount>;
static_assert(sizeof(TExerciseTable) == 252);

// The eight switches of the settings window: the contents of "Ustawienia02.cfg".
// Note the order: the repeat switch comes before the skip switch.
struct TSwitchesRecord {
    std::uint8_t HintAllowed = 0;
    std::uint8_t AgainAllowed = 0;
    std::uint8_t SkipAllowed = 0;
    std::uint8_t ReplayAllowed = 0;
    std::uint8_t RewardApplause = 0;
    std::uint8_t RewardTada = 0;
    std::uint8_t RewardAlternate = 0;
    std::uint8_t RewardNone = 0;
};
static_assert(sizeof(TSwitchesRecord) == 8);

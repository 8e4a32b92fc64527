// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Settings.h"

#include "components/TColor.h"

#include <algorithm>
#include <cstring>

TExerciseTable Settings::defaultExercises()
{
    TExerciseTable t{};
    for (TExerciseRecord &r : t)
        r = TExerciseRecord{1, 1, 1, 1, 1, '5'};
    return t;
}

// In field order, the four key switches are 1 and, of the rewards, only RewardAlternate is set, so
// reward() gives Alternate.
TSwitchesRecord Settings::defaultSwitches() { return TSwitchesRecord{1, 1, 1, 1, 0, 0, 1, 0}; }

const TExerciseRecord &Settings::exercise(int n) const
{
    // This is built once, on first use, and kept for the program's life, so the reference returned
    // for an out-of-range n stays valid.
    static const TExerciseRecord fallback = defaultExercises()[0];
    return n >= 1 && n <= kExerciseCount ? exercises[std::size_t(n - 1)] : fallback;
}

bool Settings::sameExercises(const Settings &o) const
{
    // The records are single bytes without padding (see SettingsRecords.h).
    return std::memcmp(&exercises, &o.exercises, sizeof exercises) == 0
           && std::memcmp(&switches, &o.switches, sizeof switches) == 0;
}

bool Settings::operator==(const Settings &o) const
{
    return sameExercises(o) && ball == o.ball && picture == o.picture && photoPath == o.photoPath
           && switchAccess == o.switchAccess && scanPaceMs == o.scanPaceMs;
}

int weightOf(const TExerciseRecord &r)
{
    // Only a length of exactly 1 is read: length 1 with '7' gives 7, while '0', a letter or a
    // length of 2 give 1.
    return r.FreqLength == 1 && r.FreqChar >= '1' && r.FreqChar <= '9' ? r.FreqChar - '0' : 1;
}

int Settings::weight(int n) const { return weightOf(exercise(n)); }

void Settings::setWeight(int n, int w)
{
    // The non-const exercise() goes through at(), so an n outside 1..42 throws std::out_of_range
    // instead of reading the fallback.
    TExerciseRecord &r = exercise(n);
    r.FreqLength = 1;
    // The weight is clamped before it is stored: 0 is stored as '1' and 12 as '9'.
    r.FreqChar = std::uint8_t('0' + std::clamp(w, 1, 9));
}

bool Settings::anyIncluded() const
{
    return std::any_of(exercises.begin(), exercises.end(), [](const TExerciseRecord &r) { return r.Include != 0; });
}

Settings::Reward Settings::reward() const
{
    // The window sets exactly one; a file may hold several, and the last of
    // them counts, as the window's radio buttons took them one after another.
    if (switches.RewardNone)
        return Reward::None;
    // The flags are checked from last to first in field order: Tada and None both set give None,
    // and no flag set gives Applause.
    if (switches.RewardAlternate)
        return Reward::Alternate;
    if (switches.RewardTada)
        return Reward::Tada;
    return Reward::Applause;
}

void Settings::setReward(Reward r)
{
    // Exactly one of the four flags ends up 1 and the others 0.
    switches.RewardApplause = r == Reward::Applause;
    switches.RewardTada = r == Reward::Tada;
    switches.RewardAlternate = r == Reward::Alternate;
    switches.RewardNone = r == Reward::None;
}

std::uint32_t ballBrush(BallColour c)
{
    switch (c) {
    case BallColour::Maroon:
        return clMaroon;
    case BallColour::Red:
        return clRed;
    case BallColour::Black:
        return clBlack;
    case BallColour::Lime:
        break;
    }
    // Lime, and any value outside the enum, fill with clLime.
    return clLime;
}

// The outline contrasts with the fill: lime on maroon and red, red on lime and black.
std::uint32_t ballPen(BallColour c) { return c == BallColour::Maroon || c == BallColour::Red ? clLime : clRed; }

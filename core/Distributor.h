// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise distributor: a lottery built from the exercise table (each
// included exercise, in ascending order, as many times as its weight) and
// the draw of the next exercise from it. A draw that gives the exercise just
// presented is drawn once more, and the second draw stands. Draws come from
// the program's one random generator (components/Random), so a seeded test
// sees the same exercises every time.
#include "core/SettingsRecords.h"

#include <array>
#include <cstdint>

class Distributor
{
public:
    // Builds the lottery from the table; `initial` is the exercise taken as
    // presented before the first draw.
    explicit Distributor(const TExerciseTable &table, std::int16_t initial = 0);

    // Rebuilds the lottery from a changed table; the current exercise stays.
    void rebuild(const TExerciseTable &table);

    std::int16_t GetCurrent() const { return Current; }
    // Draws the next exercise; it becomes Current, the one before Previous.
    std::int16_t Next();

    // The share of all draws, in the long run, each exercise gets (index 1..42;
    // 0 for an excluded one): with the one redraw an exercise of weight w out
    // of a lottery of W entries follows itself with probability (w/W)^2, which
    // makes its share proportional to w / (W + w).
    static std::array<double, kExerciseCount + 1> shares(const TExerciseTable &table);

    // Lottery[1..LotteryCount] hold exercise numbers; 42 exercises at the
    // highest weight fill 378 entries.
    std::array<std::uint8_t, kExerciseCount * 9 + 1> Lottery{};
    std::int16_t LotteryCount = 0;
    std::int16_t Current = 0;
    std::int16_t Previous = 0;

private:
    std::int16_t Draw() const;
};

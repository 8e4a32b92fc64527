// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Distributor.h"

#include "components/Random.h"
#include "core/Settings.h"

Distributor::Distributor(const TExerciseTable &table, std::int16_t initial) : Current(initial) { rebuild(table); }

void Distributor::rebuild(const TExerciseTable &table)
{
    Lottery.fill(0);
    int pos = 1;
    for (int n = 1; n <= kExerciseCount; ++n) {
        const TExerciseRecord &r = table[std::size_t(n - 1)];
        if (!r.Include)
            continue;
        for (int k = weightOf(r); k > 0; --k)
            Lottery[std::size_t(pos++)] = std::uint8_t(n);
    }
    LotteryCount = std::int16_t(pos - 1);
}

std::int16_t Distributor::Draw() const
{
    // Never called on an empty lottery; should it be, the current exercise stays.
    if (LotteryCount <= 0)
        return Current;
    return std::int16_t(Lottery[std::size_t(Random::below(LotteryCount) + 1)]);
}

std::int16_t Distributor::Next()
{
    Previous = Current;
    Current = Draw();
    if (Current == Previous)
        Current = Draw();
    return Current;
}

std::array<double, kExerciseCount + 1> Distributor::shares(const TExerciseTable &table)
{
    // From exercise i the next is j (j != i) with probability p_j (1 + p_i):
    // drawn at once, or after drawing i. The chain is reversible with the
    // stationary share proportional to p_i / (1 + p_i) = w_i / (W + w_i).
    std::array<double, kExerciseCount + 1> share{};
    int total = 0;
    for (const TExerciseRecord &r : table)
        total += r.Include ? weightOf(r) : 0;
    if (total == 0)
        return share;
    double sum = 0;
    for (int n = 1; n <= kExerciseCount; ++n) {
        const TExerciseRecord &r = table[std::size_t(n - 1)];
        if (!r.Include)
            continue;
        const int w = weightOf(r);
        share[std::size_t(n)] = double(w) / double(total + w);
        sum += share[std::size_t(n)];
    }
    for (double &s : share)
        s /= sum;
    return share;
}

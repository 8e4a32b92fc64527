// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Random.h"

#include <random>

namespace {
std::mt19937_64 &engine()
{
    // A fixed default seed makes the sequence repeat from run to run until seed is called.
    static std::mt19937_64 e(5489u);
    return e;
}
} // namespace

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::below(int n)
{
    // Guarded because uniform_int_distribution(0, n - 1) needs n - 1 >= 0.
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> d(0, n - 1);
    return d(engine());
}

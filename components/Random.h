// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one random generator, seeded once when the main window is
// created. Every random choice of the program draws from it.
#include <cstdint>

class Random
{
public:
    static void seed(std::uint64_t s);
    // A uniformly distributed integer in 0 .. n-1 (0 when n <= 0).
    static int below(int n);
};

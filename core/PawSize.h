// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How big an exercise's hint paws are: each size is a measure of the room, a
// fraction of the ball's radius or of the height of the object's own
// reference block (the table's top, a box's wall, the shelf's board). The
// scene objects turn a size into pixels where they put the paws out.
#include <cstdint>

enum class PawSize : std::uint8_t {
    HalfBlock,           // the reference block's height / 2
    TwoThirdsBlock,      // (height / 3) * 2
    WholeBlock,          // the reference block's height
    TwiceBlock,          // 2 * height
    HalfRadius,          // r / 2
    Radius,              // r
    TwoThirdsRadius,     // (r / 3) * 2
    ThreeQuartersRadius, // (r / 4) * 3
    FourThirdsRadius,    // (r / 3) * 4
    SevenHalvesRadius,   // (r / 4) * 14
    Ring,                // a hanger's ring, sized by its peg
};

// The paw height in pixels for a reference block of the given height and a
// ball of radius r; 0 for Ring, which the hanger sizes itself.
int pawPixels(PawSize size, int blockHeight, int r);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PawSize.h"

// Each fraction divides first and multiplies after, so the result is rounded down before scaling:
// a block of 20 gives TwoThirdsBlock (20/3)*2 = 12, and r = 10 gives SevenHalvesRadius (10/4)*14 =
// 28.
int pawPixels(PawSize size, int blockHeight, int r)
{
    switch (size) {
    case PawSize::HalfBlock:
        return blockHeight / 2;
    case PawSize::TwoThirdsBlock:
        return (blockHeight / 3) * 2;
    case PawSize::WholeBlock:
        return blockHeight;
    case PawSize::TwiceBlock:
        return 2 * blockHeight;
    case PawSize::HalfRadius:
        return r / 2;
    case PawSize::Radius:
        return r;
    case PawSize::TwoThirdsRadius:
        return (r / 3) * 2;
    case PawSize::ThreeQuartersRadius:
        return (r / 4) * 3;
    case PawSize::FourThirdsRadius:
        return (r / 3) * 4;
    case PawSize::SevenHalvesRadius:
        return (r / 4) * 14;
    case PawSize::Ring:
        break;
    }
    // Ring, and any value outside the enum, give 0.
    return 0;
}

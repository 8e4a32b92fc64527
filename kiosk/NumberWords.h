// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole numbers written out in Polish words, as an adult reads them aloud:
// 27 is "dwadzieścia siedem". The adult's gate asks for a number written so:
// a reading adult types its digits at once, a child who cannot read yet
// cannot.
#include <QString>

namespace NumberWords {
// The Polish words for n, 0 to 999; an empty text outside that range.
QString polish(int n);
} // namespace NumberWords

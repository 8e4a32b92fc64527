// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/NumberWords.h"

#include <QStringList>

namespace {
// Indexed by the value itself, 0 to 19. The teens have words of their own and are not built from
// parts.
const char *const kUnits[] = {"zero",       "jeden",      "dwa",          "trzy",        "cztery",
                              "pięć",       "sześć",      "siedem",       "osiem",       "dziewięć",
                              "dziesięć",   "jedenaście", "dwanaście",    "trzynaście",  "czternaście",
                              "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
// Indexed by the tens digit. Places 0 and 1 stay empty because numbers below 20 come from kUnits.
const char *const kTens[] = {"",
                             "",
                             "dwadzieścia",
                             "trzydzieści",
                             "czterdzieści",
                             "pięćdziesiąt",
                             "sześćdziesiąt",
                             "siedemdziesiąt",
                             "osiemdziesiąt",
                             "dziewięćdziesiąt"};
const char *const kHundreds[] = {"",        "sto",      "dwieście",  "trzysta",  "czterysta",
                                 "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"};
} // namespace

QString NumberWords::polish(int n)
{
    // Out of range gives an empty text; no word is built.
    if (n < 0 || n > 999)
        return {};
    // "zero" appears only for 0 alone, so 100 gives "sto" and not "sto zero".
    if (n == 0)
        return QString::fromUtf8(kUnits[0]);
    QStringList words;
    if (n >= 100)
        words << QString::fromUtf8(kHundreds[n / 100]);
    // Example: 347 gives "trzysta", then rest 47 gives "czterdzieści" and "siedem", joined as
    // "trzysta czterdzieści siedem". 215 gives "dwieście piętnaście", and 300 gives only
    // "trzysta".
    const int rest = n % 100;
    if (rest >= 20) {
        words << QString::fromUtf8(kTens[rest / 10]);
        if (rest % 10 != 0)
            words << QString::fromUtf8(kUnits[rest % 10]);
    } else if (rest > 0) {
        words << QString::fromUtf8(kUnits[rest]);
    }
    return words.join(QLatin1Char(' '));
}

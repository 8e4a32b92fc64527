// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TColor.h"

QColor toQColor(TColor c)
{
    // Checked first because clNone's low three bytes are all 0xFF and would otherwise decode as
    // white.
    if (c == clNone)
        return QColor(Qt::transparent);
    // The low byte is red, then green, then blue, so 0x0000FF gives pure red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Alpha is dropped, so a transparent colour comes back as an opaque colour, not as clNone.
TColor fromQColor(const QColor &c) { return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16); }

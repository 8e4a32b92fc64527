// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/PixelFont.h"

QFont pixelFont(const QString &family, int px, bool bold, bool italic)
{
    QFont f(family);
    // setPixelSize fixes the height in pixels, so the screen's dots-per-inch setting does not
    // change it.
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

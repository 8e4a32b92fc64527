// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen's size as the program sees it. Tests set the size they need so
// that the main window can be built for any screen in one process.
#include <QSize>

class ScreenSeam
{
public:
    // The size of the primary screen, or the override when one is set.
    static QSize size();
    static void setOverride(QSize s);
    static void clearOverride();
    // Whether a test set the size: the platform's own screen is then another
    // one, and a window asks it for nothing that depends on its size (such
    // as the whole screen).
    static bool overridden();
};

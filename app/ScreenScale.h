// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The room is drawn for a screen of about 1920 x 1080 device-independent
// pixels. On a denser screen that the desktop leaves at a scale of 1 (a
// 3840 x 2160 panel at 96 dpi), the program asks Qt's high-DPI scaling for
// the factor that makes it look as it does at 1920 x 1080: the smaller of the
// two ratios, to hundredths, when it is 1.25 or more. Qt reads the factor
// when the application starts, so the program entry starts itself again with
// it set; a factor the user set (QT_SCALE_FACTOR) is left alone.
#include <QByteArray>
#include <QSize>

namespace ScreenScale {
// The factor for a screen of this size in device-independent pixels, as
// QT_SCALE_FACTOR takes it ("2", "1.33"), or empty for none.
QByteArray factorFor(QSize screen);
// Whether the program entry should start itself again with QT_SCALE_FACTOR
// set to factorFor(screen): not when a factor is set already, nor twice.
bool restartWanted(QSize screen);
// Marks the environment so that the restart does not restart again.
void markRestarted(const QByteArray &factor);
} // namespace ScreenScale

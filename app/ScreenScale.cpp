// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenScale.h"

#include <QtGlobal>
#include <algorithm>

namespace ScreenScale {
QByteArray factorFor(QSize screen)
{
    // The scale in hundredths, by integer division, using the smaller axis. Example: 3840x2160
    // gives 200 and 200, so "2"; 2560x1440 gives 133, so "1.33".
    const int hundredths = std::min(screen.width() * 100 / 1920, screen.height() * 100 / 1080);
    if (hundredths < 125)
        return {};
    QByteArray f = QByteArray::number(hundredths / 100);
    if (const int rest = hundredths % 100; rest != 0) {
        // Hundredths are zero-padded and trailing zeros are dropped: 105 gives "1.05", and 150
        // gives "1.50", then "1.5".
        f += '.' + QByteArray::number(rest).rightJustified(2, '0');
        while (f.endsWith('0'))
            f.chop(1);
    }
    return f;
}

bool restartWanted(QSize screen)
{
    // Only when neither variable is set and the screen yields a factor.
    return !qEnvironmentVariableIsSet("QT_SCALE_FACTOR") && !qEnvironmentVariableIsSet("ZIRBEL_SCALED")
           && !factorFor(screen).isEmpty();
}

void markRestarted(const QByteArray &factor)
{
    qputenv("QT_SCALE_FACTOR", factor);
    // The restarted process sees ZIRBEL_SCALED set, so restartWanted returns false there.
    qputenv("ZIRBEL_SCALED", "1");
}
} // namespace ScreenScale

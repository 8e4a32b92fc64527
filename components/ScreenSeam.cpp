// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/ScreenSeam.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QSize g_override;
}

QSize ScreenSeam::size()
{
    // A default-constructed QSize is invalid, so the QSize() set by clearOverride turns the
    // override off.
    if (g_override.isValid())
        return g_override;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        return s->size();
    // Without a primary screen, a size of 1024 by 768 is assumed.
    return QSize(1024, 768);
}

void ScreenSeam::setOverride(QSize s) { g_override = s; }

void ScreenSeam::clearOverride() { g_override = QSize(); }

bool ScreenSeam::overridden() { return g_override.isValid(); }

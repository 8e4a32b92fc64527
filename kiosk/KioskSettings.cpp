// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/KioskSettings.h"

#include <QDir>
#include <QSettings>

namespace {
// All three keys sit in the "okno" group of the INI file.
const QString kFullScreen = QStringLiteral("okno/pelny_ekran");
const QString kKiosk = QStringLiteral("okno/kiosk");
const QString kGate = QStringLiteral("okno/bramka");
} // namespace

// Resolved against the current directory at the time of each call, so a change of working
// directory between load and save points elsewhere.
QString KioskSettings::filePath() { return QDir::current().filePath(QStringLiteral("Zasoby/zirbel.ini")); }

KioskSettings KioskSettings::load()
{
    const QSettings ini(filePath(), QSettings::IniFormat);
    KioskSettings s;
    // A missing key or a missing file reads as false.
    s.fullScreen = ini.value(kFullScreen, false).toBool();
    s.kiosk = ini.value(kKiosk, false).toBool();
    s.gate = ini.value(kGate, false).toBool();
    return s;
}

bool KioskSettings::save() const
{
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setValue(kFullScreen, fullScreen);
    ini.setValue(kKiosk, kiosk);
    ini.setValue(kGate, gate);
    // sync() writes at once, so status() then tells whether the writing succeeded.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

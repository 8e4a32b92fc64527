// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/u_odtwarzacz.h"

#include "sound/SoundOutput.h"

#include <QFileInfo>
#include <QTimer>

TMediaPlayerSki::TMediaPlayerSki(QObject *parent) : QObject(parent)
{
    Timer = new QTimer(this);
    Timer->setSingleShot(false);
    connect(Timer, &QTimer::timeout, this, &TMediaPlayerSki::PlayNow);
}

void TMediaPlayerSki::Play(const QString &AFileName, std::uint8_t ADelay)
{
    FileName = AFileName;
    if (ADelay == 0) {
        PlayNow();
        return;
    }
    const int interval = int(ADelay) * 750;
    // A running wait starts anew only when its interval changes.
    if (!Timer->isActive() || Timer->interval() != interval) {
        Timer->setInterval(interval);
        Timer->start();
    }
}

void TMediaPlayerSki::PlayNow()
{
    try {
        // The file is played under its own (UTF-8) name; no copy is made.
        if (QFileInfo(FileName).isFile())
            SoundOutput::instance().play(FileName);
    } catch (...) {
        // Sound failures are silent.
    }
    Timer->stop();
}

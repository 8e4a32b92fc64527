// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/QtSoundOutput.h"

#include "sound/WaveFile.h"

#include <QIODevice>

void QtSoundOutput::play(const QString &path)
{
    // A new sound ends the one that plays, even when it cannot play itself.
    m_stream.stop();
    // Only sounds the platform can surely play are handed over: anything
    // else (also a format the device refuses) stays silent.
    const std::optional<WaveFile> wave = WaveFile::open(path);
    if (!wave || !wave->isPlayablePcm())
        return;
    std::unique_ptr<QIODevice> samples = wave->reader();
    if (samples)
        m_stream.play(std::move(samples), wave->playableFormat());
}

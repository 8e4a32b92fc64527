#include "sound/QtSoundOutput.h"

#include "sound/WaveFile.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput()
{
    if (m_effect)
        m_effect->stop();
}

void QtSoundOutput::play(const QString &path)
{
    // A new sound ends the one that plays, even when it cannot play itself.
    if (m_effect) {
        m_effect->stop();
        m_effect.reset();
    }
    // Only sounds the platform can surely play are handed over: anything else
    // stays silent instead of making the multimedia layer complain.
    const std::optional<WaveFile> wave = WaveFile::open(path);
    if (!wave || !wave->isPlayablePcm())
        return;
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    // A fresh effect per sound: reusing one with a new source can replay the old one.
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
}

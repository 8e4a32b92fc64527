#include "sound/QtSoundOutput.h"

#include <QSoundEffect>
#include <QUrl>

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput() = default;

void QtSoundOutput::play(const QString &path)
{
    if (m_effect)
        m_effect->stop();
    // A fresh effect per sound: reusing one with a new source can replay the old one.
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
}

#pragma once
// The real sound output, through Qt Multimedia: one sound effect for the whole
// program, so a new sound stops the one that plays.
#include "sound/SoundOutput.h"

#include <memory>

class QSoundEffect;

class QtSoundOutput : public SoundOutput
{
public:
    QtSoundOutput();
    ~QtSoundOutput() override;
    void play(const QString &path) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

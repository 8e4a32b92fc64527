#pragma once
// The real sound output, through Qt Multimedia: one audio stream for the whole
// program, so a new sound stops the one that plays. The wave's samples are
// streamed straight to the audio device, which starts far sooner than a sound
// effect does; formats the device does not take go through a sound effect.
#include "sound/SoundOutput.h"

#include <memory>

class QAudioSink;
class QBuffer;
class QSoundEffect;

class QtSoundOutput : public SoundOutput
{
public:
    QtSoundOutput();
    ~QtSoundOutput() override;
    void play(const QString &path) override;

private:
    void stop();

    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QSoundEffect> m_effect;
};

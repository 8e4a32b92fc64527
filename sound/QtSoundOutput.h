// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real sound output, through Qt Multimedia: one audio stream for the whole
// program's recordings, so a new sound stops the one that plays. The wave's
// samples are read from the file as the stream needs them, so neither a long
// file nor a slow one holds up the window.
#include "sound/AudioStream.h"
#include "sound/SoundOutput.h"

class QtSoundOutput : public SoundOutput
{
public:
    void play(const QString &path) override;
    // Whether a sound is being played (fed to the platform's output).
    bool playing() const { return m_stream.playing(); }

private:
    // Closed after half a minute of silence, so an idle program holds no
    // stream open.
    AudioStream m_stream{30000};
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer's default microphone through Qt Multimedia. It is asked for
// 16-bit mono at the rate wanted; a device that gives another format is
// taken in its own and converted when the recording ends.
#include "sound/AudioInput.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QByteArray>
#include <memory>

class QIODevice;

class QtAudioInput : public AudioInput
{
    Q_OBJECT
public:
    using AudioInput::AudioInput;
    ~QtAudioInput() override;

    Failure start(int rate) override;
    std::vector<std::int16_t> stop() override;

private:
    void takeWhatCame();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_device = nullptr; // the source's, read from
    QAudioFormat m_format;
    int m_rate = 0;
    QByteArray m_bytes;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the own-voice recorder takes its sound from: the computer's
// microphone (QtAudioInput) or, in tests, a stand-in.
#include <QObject>
#include <cstdint>
#include <vector>

class AudioInput : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        None,
        NoDevice, // no microphone at all
        Denied,   // a microphone that refuses to give sound (no access, busy, gone)
    };
    using QObject::QObject;

    // Starts taking mono sound at the rate (samples per second).
    virtual Failure start(int rate) = 0;
    // Ends it and gives every sample taken since start(), 16-bit mono at the
    // rate asked for; nothing when it was not taking sound.
    virtual std::vector<std::int16_t> stop() = 0;

signals:
    // The device stopped giving sound while it was taking it.
    void failed(AudioInput::Failure failure);
};

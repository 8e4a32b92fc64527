// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The short chime of a correct answer. It plays on an audio stream of its own,
// beside the program's recordings without cutting them off, and is heard
// whole: the stream is kept ready, and the chime fades in and out over a few
// milliseconds. Tests install a recorder.
#include <QByteArray>
#include <functional>

class BeepSeam
{
public:
    static void beep();
    // Opens the chime's stream shortly, ahead of the first beep, and keeps it
    // open for the whole run (it plays silence between chimes), so no beep
    // waits for the sound service or loses its start. Does nothing under a
    // test's handler.
    static void prepare();
    // Replaces the real beep; an empty handler restores it.
    static void setHandler(std::function<void()> h);

    // The chime itself: 16-bit mono PCM (native byte order) at the given rate.
    static QByteArray chime(int sampleRate);
    static constexpr int ChimeRate = 44100;
};

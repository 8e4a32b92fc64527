// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the players' sounds go: one sound at a time for the whole program, a
// new sound stopping the one that plays. Tests install a recorder instead of
// the real output.
#include <QString>
#include <functional>

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Starts playing the wave file and returns at once.
    virtual void play(const QString &path) = 0;

    // The program's output (the platform's sound service by default).
    static SoundOutput &instance();
    // Replaces the output; nullptr restores the default one.
    static void setInstance(SoundOutput *output);
};

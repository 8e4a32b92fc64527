// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundOutput.h"

#include "sound/QtSoundOutput.h"

#include <QCoreApplication>

namespace {
SoundOutput *g_override = nullptr;
QtSoundOutput *g_real = nullptr;

// Used when no application runs (before it is made or after it is gone).
class SilentOutput : public SoundOutput
{
public:
    void play(const QString &) override {}
};

// Called while the application is torn down: the real output and its
// multimedia objects must not outlive it.
void releaseRealOutput()
{
    delete g_real;
    g_real = nullptr;
}
} // namespace

SoundOutput &SoundOutput::instance()
{
    if (g_override)
        return *g_override;
    if (!QCoreApplication::instance()) {
        static SilentOutput silent;
        return silent;
    }
    if (!g_real) {
        g_real = new QtSoundOutput;
        qAddPostRoutine(releaseRealOutput);
    }
    return *g_real;
}

void SoundOutput::setInstance(SoundOutput *output) { g_override = output; }

#include "sound/SoundOutput.h"

#include "sound/QtSoundOutput.h"

namespace {
SoundOutput *g_override = nullptr;
}

SoundOutput &SoundOutput::instance()
{
    if (g_override)
        return *g_override;
    static QtSoundOutput output;
    return output;
}

void SoundOutput::setInstance(SoundOutput *output) { g_override = output; }

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program running on the offscreen platform in a scratch folder
// whose "Zasoby" holds every recording the exercise loop asks for (their
// content does not matter: the sound output is recorded), with the scenario
// timer stopped so that a test presents the exercises it wants.
#include "support/Fixtures.h"

#include <QSize>
#include <memory>

class TFOperacje;
class TFParametry;

class RunningProgram
{
public:
    explicit RunningProgram(QSize screen = QSize(1366, 768));
    ~RunningProgram();

    TFOperacje &main() const { return windows->main(); }
    TFParametry &settings() const { return windows->settings(); }
    // Changes the settings in force (see changeSettings).
    void change(const std::function<void(Settings &)> &edit) const;

    // Presents exercise n as the scenario timer does.
    void present(int n);
    // The exercise has been solved and waits for its forward key.
    bool solved() const;
    std::vector<QString> playedPaths() const;

    ScratchFolder folder;
    SoundRecorder sound;
    MessageRecorder messages;
    std::unique_ptr<ProgramWindows> windows;
};

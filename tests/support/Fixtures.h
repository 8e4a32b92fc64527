// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers for the tests: recorders for the message box, sound and beep
// seams, a fresh main window for a given screen, and a scratch folder to run in.
#include "app/Program.h"
#include "core/Settings.h"
#include "components/MessageSeam.h"
#include "sound/SoundOutput.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class KioskGuard;
class QWidget;
class TFOperacje;

// Records every message box instead of showing it.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    std::vector<MessageSeam::Shown> shown;

private:
    MessageSeam::Handler m_previous;
};

// Records every sound the players start, with the time (ms since the recorder
// was made) at which it was started.
class SoundRecorder : public SoundOutput
{
public:
    SoundRecorder();
    ~SoundRecorder() override;
    void play(const QString &path) override;
    struct Played {
        QString path;
        qint64 atMs;
    };
    std::vector<Played> played;
    int beeps = 0;

private:
    qint64 m_start;
};

// Runs the test in a fresh empty folder (optionally with a "Zasoby" folder)
// and goes back to the old current directory afterwards.
class ScratchFolder
{
public:
    explicit ScratchFolder(bool withResources);
    ~ScratchFolder();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_old;
};

// The three windows of the program, built as the program entry builds them,
// for a screen of the given size, with the guard of the whole screen and the
// kiosk mode (as remembered in the current folder), and the main window shown.
class ProgramWindows
{
public:
    explicit ProgramWindows(QSize screen, bool show = true);
    ~ProgramWindows();
    TFOperacje &main() const { return m_program->main(); }
    TFParametry &settings() const { return m_program->settings(); }
    TFOprogramie &about() const { return m_program->about(); }
    KioskGuard &guard() const { return *m_guard; }
    Program &program() const { return *m_program; }

private:
    std::unique_ptr<Program> m_program;
    KioskGuard *m_guard = nullptr; // owned by the main window
};

// Changes the settings in force as the settings window's "ZAMKNIJ" hands
// them over (restarting the exercise when the exercises or keys changed),
// and stops the scenario timer again, so that the test presents what it wants.
void changeSettings(TFOperacje &main, const std::function<void(Settings &)> &edit);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Fixtures.h"

#include "app/UOperacje.h"
#include "components/ScreenSeam.h"
#include "kiosk/KioskGuard.h"
#include "kiosk/ScreenOptions.h"
#include "sound/BeepSeam.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTest>
#include <QTimer>

// Keeps the handler in force so the destructor can put it back; nested recorders therefore unwind
// in turn.
MessageRecorder::MessageRecorder() : m_previous(MessageSeam::handler())
{
    // The handler captures this, so it must be replaced, as the destructor does, before the
    // recorder goes away.
    MessageSeam::setHandler([this](const MessageSeam::Shown &m) { shown.push_back(m); });
}

MessageRecorder::~MessageRecorder() { MessageSeam::setHandler(m_previous); }

// Times in played are relative to this moment. For example, a sound started 1500 ms after
// construction has atMs 1500.
SoundRecorder::SoundRecorder() : m_start(QDateTime::currentMSecsSinceEpoch())
{
    SoundOutput::setInstance(this);
    BeepSeam::setHandler([this] { ++beeps; });
}

SoundRecorder::~SoundRecorder()
{
    // Clears the instance and the beep handler rather than restoring earlier ones.
    SoundOutput::setInstance(nullptr);
    BeepSeam::setHandler({});
}

void SoundRecorder::play(const QString &path)
{
    played.push_back({path, QDateTime::currentMSecsSinceEpoch() - m_start});
}

// The old directory is taken in the initialiser list, before setCurrent changes it.
ScratchFolder::ScratchFolder(bool withResources) : m_old(QDir::currentPath())
{
    if (withResources)
        QDir(m_dir.path()).mkdir(QStringLiteral("Zasoby"));
    QDir::setCurrent(m_dir.path());
}

ScratchFolder::~ScratchFolder() { QDir::setCurrent(m_old); }

ProgramWindows::ProgramWindows(QSize screen, bool show)
{
    // The screen override is set before the Program is built, so its windows are made under it.
    ScreenSeam::setOverride(screen);
    m_program = std::make_unique<Program>();
    // Not deleted here: the main window owns the guard.
    m_guard = new KioskGuard(main(), KioskSettings::load());
    ScreenOptions::attachTo(settings(), *m_guard);
    if (show) {
        main().show();
        // Lets the queued show and layout events run before the test starts.
        QApplication::processEvents();
    }
}

// Edits a copy of the applied settings and hands it over whole. holdPresentation comes last
// because applying may restart the exercise.
void changeSettings(TFOperacje &main, const std::function<void(Settings &)> &edit)
{
    Settings s = main.AppliedSettings();
    edit(s);
    main.applySettings(s);
    main.holdPresentation();
}

ProgramWindows::~ProgramWindows()
{
    // The windows are destroyed while the screen override is still in force.
    m_program.reset();
    ScreenSeam::clearOverride();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/KioskGuard.h"

#include "about/HelpWindow.h"
#include "app/UOperacje.h"
#include "components/ScreenSeam.h"
#include "components/TLabel.h"
#include "kiosk/AdultGate.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QTimer>

KioskGuard::KioskGuard(TFOperacje &main, const KioskSettings &remembered, bool fullScreen, bool kiosk)
    : QObject(&main), m_main(main), m_saved(remembered), m_run(remembered), m_gate(new AdultGate(&main))
{
    m_run.fullScreen = m_run.fullScreen || fullScreen;
    m_run.kiosk = m_run.kiosk || kiosk;
    for (QWidget *link : {static_cast<QWidget *>(main.LUstawienia), static_cast<QWidget *>(main.LOProgramie)})
        m_gate->guard(link);
    connect(m_gate, &AdultGate::passed, this, [this](QWidget *link) { m_main.LUstawieniaClick(link); });
    main.installEventFilter(this);

    auto shortcut = [this](QKeySequence keys, void (KioskGuard::*what)()) {
        auto *s = new QShortcut(keys, &m_main);
        connect(s, &QShortcut::activated, this, what);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &KioskGuard::requestQuit);
    // A window manager turns Alt+F4 into a close request; without one the
    // keys come here.
    shortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &KioskGuard::requestQuit);
    shortcut(QKeySequence(Qt::Key_Escape), &KioskGuard::escape);
    shortcut(QKeySequence(Qt::Key_F11), &KioskGuard::toggleFullScreen);
    apply();
}

KioskGuard::~KioskGuard() = default;

void KioskGuard::setFullScreen(bool on)
{
    m_run.fullScreen = m_saved.fullScreen = on;
    remember();
}

void KioskGuard::setKiosk(bool on)
{
    m_run.kiosk = m_saved.kiosk = on;
    remember();
}

void KioskGuard::setGate(bool on)
{
    m_run.gate = m_saved.gate = on;
    remember();
}

void KioskGuard::remember()
{
    m_saved.save();
    apply();
    emit changed();
}

void KioskGuard::toggleFullScreen()
{
    if (!m_run.kiosk)
        setFullScreen(!m_run.fullScreen);
}

void KioskGuard::escape()
{
    if (m_run.kiosk)
        requestQuit();
    else if (m_run.fullScreen)
        setFullScreen(false);
}

void KioskGuard::requestQuit()
{
    auto quit = [this] {
        m_quitting = true;
        m_main.close();
    };
    if (!m_run.kiosk)
        return quit();
    m_gate->ask(QStringLiteral("Aby zamknąć program, odpowiedz na pytanie."), quit);
}

void KioskGuard::placeWindowed() { m_main.move((m_main.ScreenSize.width() - m_main.frameGeometry().width()) / 2, 10); }

bool KioskGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_main && event->type() == QEvent::Close && m_run.kiosk && !m_quitting) {
        // The close button, Alt+F4 through the window manager, the desktop's
        // own "close": the adult's question first, once this event is done.
        event->ignore();
        QTimer::singleShot(0, this, [this] { requestQuit(); });
        return true;
    }
    return false;
}

void KioskGuard::apply()
{
    m_gate->setOn(m_run.gateOn());
    HelpWindow::setBrowserAllowed(!m_run.kiosk);
    if (m_run.kiosk != m_onTop || !m_applied) {
        // Over every other program's window; the program's own dialogs,
        // which belong to it, come over it.
        const bool visible = m_main.isVisible();
        m_main.setWindowFlag(Qt::WindowStaysOnTopHint, m_run.kiosk);
        m_onTop = m_run.kiosk;
        if (visible)
            m_main.show();
    }
    m_applied = true;
    // The window manager is asked for the whole screen, unless the screen's
    // size is a test's and not the platform's.
    const bool askPlatform = !ScreenSeam::overridden();
    if (m_run.wholeScreen()) {
        if (m_main.isVisible() && m_main.size() != m_main.ScreenSize)
            m_windowedAt = m_main.geometry().topLeft();
        // The size first: a window of a fixed size could not grow to the
        // screen. Without a window manager nobody else moves it to the
        // corner; a move after the state would take the state back.
        m_main.SetClientSize(m_main.ScreenSize);
        m_main.move(0, 0);
        if (askPlatform)
            m_main.setWindowState(m_main.windowState() | Qt::WindowFullScreen);
    } else {
        if (askPlatform)
            m_main.setWindowState(m_main.windowState() & ~Qt::WindowFullScreen);
        m_main.SetClientSize(m_main.WindowedClientSize());
        // Back where it stood (its frame comes back only later, so the client
        // area is placed), or centred as at the start.
        if (m_windowedAt)
            m_main.setGeometry(QRect(*m_windowedAt, m_main.size()));
        else
            placeWindowed();
    }
}

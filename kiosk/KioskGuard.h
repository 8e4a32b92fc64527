// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the child in the room. It puts the main window on the whole screen
// and back (F11, the adult's switch, "--fullscreen"), with the room built
// anew for each size, and in the kiosk mode ("--kiosk" or the adult's
// switch) lets nothing out without the adult's gate: the two links, the
// window's close button, Alt+F4, Ctrl+Q and Escape. Outside the kiosk mode
// Ctrl+Q and closing the window quit without a question, and Escape leaves
// the whole screen.
//
// The switches the adult sets are remembered (KioskSettings); the command
// line's options hold for the run they were given to.
#include "kiosk/KioskSettings.h"

#include <QObject>
#include <QPoint>
#include <optional>

class AdultGate;
class QShortcut;
class TFOperacje;

class KioskGuard : public QObject
{
    Q_OBJECT
public:
    // remembered: the switches as the adult left them; fullScreen and kiosk
    // from the command line add to them for this run.
    KioskGuard(TFOperacje &main, const KioskSettings &remembered, bool fullScreen = false, bool kiosk = false);
    ~KioskGuard() override;

    // The switches in force in this run.
    const KioskSettings &settings() const { return m_run; }
    // The adult changes a switch: it takes effect at once and is remembered.
    void setFullScreen(bool on);
    void setKiosk(bool on);
    void setGate(bool on);

    // F11: the whole screen and back (nothing in the kiosk mode, which
    // always has the whole screen).
    void toggleFullScreen();
    // Ctrl+Q, Alt+F4, the close button: quits, in the kiosk mode after the
    // adult's question.
    void requestQuit();

    AdultGate &gate() const { return *m_gate; }
    TFOperacje &main() const { return m_main; }

signals:
    // A switch changed (by the adult or by F11).
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void remember();
    void escape();
    // The window centred across, its frame's top 10 pixels below the screen's.
    void placeWindowed();

    TFOperacje &m_main;
    KioskSettings m_saved;
    KioskSettings m_run;
    AdultGate *m_gate;
    bool m_quitting = false;
    bool m_applied = false;
    bool m_onTop = false;
    // Where the window's client area stood before it took the whole screen.
    std::optional<QPoint> m_windowedAt;
};

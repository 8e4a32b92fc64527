// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Ekran i dostęp": the adult's switches for the whole screen, the kiosk
// mode and the adult's gate, each taking effect at once and remembered, and
// the way to the help. It is reached from the settings window (itself behind
// the gate in the kiosk mode) by a button "Ekran i dostęp", which this class
// puts beside "Wyniki"; F1 in the settings window opens the help.
#include <QDialog>

class KioskGuard;
class QCheckBox;
class QPushButton;
class TFParametry;

class ScreenOptions : public QDialog
{
    Q_OBJECT

public:
    ScreenOptions(KioskGuard &guard, QWidget *parent);

    QCheckBox *CBFullScreen = nullptr;
    QCheckBox *CBKiosk = nullptr;
    QCheckBox *CBGate = nullptr;
    QPushButton *BPomoc = nullptr;
    QPushButton *BZamknij = nullptr;

    // Puts the button "Ekran i dostęp" into the settings window and makes
    // F1 there open the help. The button is returned, owned by the window.
    static QPushButton *attachTo(TFParametry &settings, KioskGuard &guard);

private:
    // The boxes as the guard's switches are now.
    void showSwitches();
    KioskGuard &m_guard;
};

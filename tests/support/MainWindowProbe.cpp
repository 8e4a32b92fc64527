// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MainWindowProbe.h"

#include "app/UOperacje.h"

#include <stdexcept>

// Each getter returns the window's own member, so fire can recognise the timer by its address.
QTimer *MainWindowProbe::scenarioTimer() const { return m_main.TScenario; }
QTimer *MainWindowProbe::forwardTimer() const { return m_main.TBForward; }
QTimer *MainWindowProbe::lightOnTimer() const { return m_main.TSwiatloON; }
QTimer *MainWindowProbe::lightOffTimer() const { return m_main.TSwiatloOFF; }

// Matches t by address against the four timers and calls that timer's slot directly; the timer
// itself is neither started nor stopped. Any other pointer throws std::invalid_argument.
void MainWindowProbe::fire(QTimer *t) const
{
    if (t == m_main.TScenario)
        m_main.TScenarioTimer();
    else if (t == m_main.TBForward)
        m_main.TBForwardTimer();
    else if (t == m_main.TSwiatloON)
        m_main.TSwiatloONTimer();
    else if (t == m_main.TSwiatloOFF)
        m_main.TSwiatloOFFTimer();
    else
        throw std::invalid_argument("not a timer of the main window");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test may see of the main window that no user can: its four timers
// (the presentation, the forward key, the light going on and off), to check
// how they are set and to run one out at once instead of waiting for it.
// Everything else the tests do goes through the window's public operations.
class QTimer;
class TFOperacje;

class MainWindowProbe
{
public:
    explicit MainWindowProbe(TFOperacje &main) : m_main(main) {}

    QTimer *scenarioTimer() const;
    QTimer *forwardTimer() const;
    QTimer *lightOnTimer() const;
    QTimer *lightOffTimer() const;
    // Does at once what timer t (one of the four) does when it runs out.
    void fire(QTimer *t) const;
    // The room's light goes on (yellow), and off again.
    void lightOnNow() const { fire(lightOnTimer()); }
    void lightOffNow() const { fire(lightOffTimer()); }

private:
    TFOperacje &m_main;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adult's gate before what is not for the child: the settings, the about
// window and, in the kiosk mode, quitting. Two ways through it:
//  - press and hold a guarded link for three seconds while a ring fills
//    around the finger; a shorter press (a child's tap) opens nothing and
//    only shows a short hint for the adult;
//  - a question read from the screen ("Wpisz liczbę: dwadzieścia siedem"),
//    answered with digits: offered in the hint, and the way through for
//    quitting, which has no link to hold.
// While the gate is off, a guarded link works as a plain click.
#include "kiosk/GateQuestion.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class HoldRing;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

class AdultGate : public QObject
{
    Q_OBJECT
public:
    // How long the adult holds a link.
    static constexpr int kHoldMs = 3000;
    // How long the hint stays after a tap.
    static constexpr int kHintMs = 6000;
    using Clock = std::function<qint64()>;

    // window: where the ring and the hint are shown.
    explicit AdultGate(QWidget *window);
    ~AdultGate() override;

    // The link opens only through the gate while the gate is on.
    void guard(QWidget *link);
    bool isOn() const { return m_on; }
    void setOn(bool on);

    // Asks the question; `then` runs once it is answered. The question stays
    // the one open while it is open (a second call brings it up again).
    GateQuestion *ask(const QString &purpose, std::function<void()> then);
    GateQuestion *openQuestion() const { return m_question; }

    HoldRing *ring() const { return m_ring; }
    QFrame *hint() const { return m_hint; }
    QLabel *hintText() const { return m_hintText; }
    QPushButton *hintQuestion() const { return m_hintQuestion; }

    // Replaces the clock the hold is measured by (milliseconds, any origin).
    void setClock(Clock clock);

signals:
    // The adult held the link long enough, or answered the question the
    // link's hint offered: the link may do what it does.
    void passed(QWidget *link);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startHold(QWidget *link, QPoint at);
    void endHold();
    void tick();
    void showHint(QWidget *link);

    QWidget *m_window;
    bool m_on = false;
    Clock m_clock;
    HoldRing *m_ring;
    QTimer *m_ticker;
    QFrame *m_hint;
    QLabel *m_hintText;
    QPushButton *m_hintQuestion;
    QTimer *m_hintTimer;
    QWidget *m_held = nullptr;
    QWidget *m_hintFor = nullptr;
    qint64 m_heldSince = 0;
    QPointer<GateQuestion> m_question;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/AdultGate.h"

#include "kiosk/GateQuestion.h"
#include "kiosk/HoldRing.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {
// The ring is redrawn this often while it fills.
constexpr int kTickMs = 30;

// Milliseconds on a monotonic clock, counted from the first call; wall-clock changes do not
// shorten or stretch a hold.
qint64 steadyNow()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}
} // namespace

AdultGate::AdultGate(QWidget *window)
    : QObject(window), m_window(window), m_clock(steadyNow), m_ring(new HoldRing(window)), m_ticker(new QTimer(this)),
      m_hint(new QFrame(window)), m_hintText(new QLabel(m_hint)),
      m_hintQuestion(new QPushButton(QStringLiteral("Pytanie zamiast tego"), m_hint)), m_hintTimer(new QTimer(this))
{
    m_ticker->setInterval(kTickMs);
    connect(m_ticker, &QTimer::timeout, this, [this] { tick(); });

    m_hint->setFrameShape(QFrame::Box);
    m_hint->setAutoFillBackground(true);
    QPalette pal = m_hint->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    m_hint->setPalette(pal);
    m_hintText->setText(QStringLiteral("Dla dorosłych: przytrzymaj napis przez 3 sekundy, aż koło się zapełni."));
    m_hintQuestion->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(m_hint);
    row->setContentsMargins(8, 4, 4, 4);
    row->addWidget(m_hintText);
    row->addWidget(m_hintQuestion);
    m_hint->hide();
    m_hintTimer->setSingleShot(true);
    m_hintTimer->setInterval(kHintMs);
    connect(m_hintTimer, &QTimer::timeout, m_hint, &QWidget::hide);
    // link copies m_hintFor at the click, so an accepted question passes the link the hint
    // belonged to, even if m_hintFor changes while the dialog is open.
    connect(m_hintQuestion, &QPushButton::clicked, this, [this] {
        m_hint->hide();
        QWidget *link = m_hintFor;
        ask(QStringLiteral("To jest dla dorosłych."), [this, link] { emit passed(link); });
    });
}

AdultGate::~AdultGate() = default;

// Only installs the filter. eventFilter then swallows the link's mouse presses, so the link never
// activates on a plain click.
void AdultGate::guard(QWidget *link) { link->installEventFilter(this); }

// Switching off cancels a hold in progress and hides the hint; while off, eventFilter lets every
// event through.
void AdultGate::setOn(bool on)
{
    m_on = on;
    if (!on) {
        endHold();
        m_hint->hide();
    }
}

void AdultGate::setClock(Clock clock) { m_clock = std::move(clock); }

// Only one question exists at a time: a second call raises the open one and its own `then` is
// dropped. open() does not block.
GateQuestion *AdultGate::ask(const QString &purpose, std::function<void()> then)
{
    if (m_question) {
        m_question->raise();
        m_question->activateWindow();
        return m_question;
    }
    m_question = new GateQuestion(purpose, m_window);
    connect(m_question, &QDialog::accepted, this, [then = std::move(then)] { then(); });
    m_question->open();
    return m_question;
}

bool AdultGate::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_on)
        return false;
    auto *link = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *e = static_cast<QMouseEvent *>(event);
        // A press while another link is held starts nothing, but it is still swallowed.
        if (e->button() == Qt::LeftButton && !m_held)
            startHold(link, link->mapTo(m_window, e->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Letting go before tick() has ended the hold cancels it and shows the hint under that
        // link.
        if (m_held == link) {
            endHold();
            showHint(link);
        }
        return true;
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

void AdultGate::startHold(QWidget *link, QPoint at)
{
    m_held = link;
    m_heldSince = m_clock();
    m_hint->hide();
    m_ring->showAt(at);
    m_ticker->start();
}

void AdultGate::endHold()
{
    m_held = nullptr;
    m_ticker->stop();
    m_ring->hide();
}

void AdultGate::tick()
{
    if (!m_held)
        return;
    const qint64 held = m_clock() - m_heldSince;
    // Progress is in thousandths. For example, held = kHoldMs / 2 gives 500; the min caps it at
    // 1000.
    m_ring->setProgress(int(std::min<qint64>(held, kHoldMs) * 1000 / kHoldMs));
    if (held < kHoldMs)
        return;
    // The link is kept because endHold() clears m_held.
    QWidget *link = m_held;
    endHold();
    emit passed(link);
}

void AdultGate::showHint(QWidget *link)
{
    m_hintFor = link;
    m_hint->adjustSize();
    // The hint sits 6 px below the link, in window coordinates, with x clamped at 0; m_hintTimer
    // hides it after kHintMs.
    const QPoint below = link->mapTo(m_window, QPoint(0, link->height() + 6));
    m_hint->move(std::max(0, below.x()), below.y());
    m_hint->show();
    m_hint->raise();
    m_hintTimer->start();
}

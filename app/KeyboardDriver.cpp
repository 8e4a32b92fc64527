// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KeyboardDriver.h"

#include "app/ItemHand.h"
#include "app/TapPlacer.h"
#include "app/UOperacje.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {
// The small step with Shift held.
constexpr int kFineStep = 4;
} // namespace

// StrongFocus lets the main window take keyboard focus; the filter on the whole application sees
// every key before its target widget does.
KeyboardDriver::KeyboardDriver(TFOperacje &main, ItemHand &hand, TapPlacer &taps) : m(main), m_hand(hand), m_taps(taps)
{
    m.setFocusPolicy(Qt::StrongFocus);
    qApp->installEventFilter(this);
}

KeyboardDriver::~KeyboardDriver() { qApp->removeEventFilter(this); }

// Each child key has one keyboard key; any other button maps to 0, which no key press reports.
int KeyboardDriver::keyFor(const TFOperacje &main, const QPushButton *childKey)
{
    if (childKey == main.BForward)
        return Qt::Key_Return;
    if (childKey == main.BAgain)
        return Qt::Key_Backspace;
    if (childKey == main.BHint)
        return Qt::Key_F1;
    if (childKey == main.BPomin)
        return Qt::Key_Delete;
    if (childKey == main.BReplay)
        return Qt::Key_F2;
    return 0;
}

QString KeyboardDriver::keyName(int key)
{
    switch (key) {
    case Qt::Key_Return:
        return QStringLiteral("Enter");
    case Qt::Key_Backspace:
        return QStringLiteral("⌫");
    case Qt::Key_Delete:
        return QStringLiteral("Del");
    default:
        // Keys without a fixed name, such as F1 and F2, are spelled in the platform's native text.
        return QKeySequence(key).toString(QKeySequence::NativeText);
    }
}

bool KeyboardDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Keys meant for the main window or anything in it; the adult's windows
    // keep theirs.
    if (!w || w->window() != &m)
        return false;
    // Returning true from handle() consumes the key, so the focused widget never gets it; keys for
    // other windows pass through.
    return handle(static_cast<QKeyEvent *>(event));
}

void KeyboardDriver::takeOrPutDown()
{
    if (m_hand.holding()) {
        m_hand.putDown();
        m_taps.refreshLook();
    } else if (!m_taps.travelling() && m_hand.take()) {
        // A take is refused while a tap is still moving the item. The tap's look is cleared before
        // the shadow is shown.
        m_taps.setLifted(false);
        m_hand.showLifted(m_hand.item(), true);
    }
}

bool KeyboardDriver::handle(QKeyEvent *e)
{
    // The keypad's Enter counts as Return.
    const int key = e->key() == Qt::Key_Enter ? int(Qt::Key_Return) : e->key();
    // A child's key shown answers to its own key first.
    for (QPushButton *b : {m.BForward, m.BAgain, m.BHint, m.BPomin, m.BReplay})
        if (keyFor(m, b) == key && !b->isHidden()) {
            // A visible key wins, so Return presses ">>>" while it shows and otherwise takes or
            // puts down the item. Auto-repeats are consumed without a click.
            if (!e->isAutoRepeat())
                b->click();
            m_taps.refreshLook();
            return true;
        }
    if (key == Qt::Key_Space || key == Qt::Key_Return) {
        if (!e->isAutoRepeat())
            takeOrPutDown();
        return true;
    }
    QPoint d;
    switch (key) {
    case Qt::Key_Left:
        d = {-1, 0};
        break;
    case Qt::Key_Right:
        d = {1, 0};
        break;
    case Qt::Key_Up:
        d = {0, -1};
        break;
    case Qt::Key_Down:
        d = {0, 1};
        break;
    default:
        // Keys other than the arrows, Space and Return are left to their widget.
        return false;
    }
    // Arrows are consumed but do nothing while a tap is moving the item.
    if (m_taps.travelling())
        return true;
    if (!m_hand.holding())
        takeOrPutDown();
    if (m_hand.holding()) {
        // Example with R = 20: Right moves 20 pixels and Shift+Right moves 4; moveBy splits either
        // distance into short steps, stopping where one is refused.
        m_hand.moveBy(d * ((e->modifiers() & Qt::ShiftModifier) ? kFineStep : int(m.BallRadius())));
        // Solved on the way: the item rests and casts no shadow.
        m_taps.refreshLook();
    }
    return true;
}

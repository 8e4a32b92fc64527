// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TMouseEvents.h"

#include <QMouseEvent>
#include <QWidget>

namespace {
// Copies one Qt event into handler arguments. toPoint rounds Qt's floating-point local position,
// button is the one that changed, and buttons are those still held.
TMouseArgs argsOf(QMouseEvent *e)
{
    TMouseArgs a;
    a.button = e->button();
    a.buttons = e->buttons();
    const QPoint local = e->position().toPoint();
    a.x = local.x();
    a.y = local.y();
    a.screen = e->globalPosition().toPoint();
    return a;
}
} // namespace

void TMouseEvents::dispatchPress(QWidget *self, QMouseEvent *e)
{
    // The press arms the click test in dispatchRelease, and the pointer counts as inside because
    // the press landed here.
    m_pointerInside = true;
    m_pressedInside = true;
    e->accept();
    if (OnMouseDown)
        OnMouseDown(self, argsOf(e));
}

void TMouseEvents::dispatchMove(QWidget *self, QMouseEvent *e)
{
    e->accept();
    const TMouseArgs a = argsOf(e);
    if (a.buttons != Qt::NoButton) {
        // Captured: enter and leave are ours to notice.
        const bool inside = self->rect().contains(a.x, a.y);
        if (inside && !m_pointerInside) {
            m_pointerInside = true;
            if (OnMouseEnter)
                OnMouseEnter(self);
        } else if (!inside) {
            // Leaving while captured only clears the flag and calls no OnMouseLeave, so coming
            // back with the button held raises OnMouseEnter again.
            m_pointerInside = false;
        }
    }
    // A handler run above may have changed the slot; read it afresh.
    if (OnMouseMove)
        OnMouseMove(self, a);
}

void TMouseEvents::dispatchRelease(QWidget *self, QMouseEvent *e)
{
    e->accept();
    const TMouseArgs a = argsOf(e);
    // Pressing here, dragging out and releasing outside gives OnMouseUp but no OnClick. The flag
    // is cleared before any handler runs.
    const bool clicked = m_pressedInside && self->rect().contains(a.x, a.y);
    m_pressedInside = false;
    if (OnMouseUp)
        OnMouseUp(self, a);
    if (clicked && OnClick)
        OnClick(self);
}

void TMouseEvents::dispatchEnter(QWidget *self)
{
    m_pointerInside = true;
    if (OnMouseEnter)
        OnMouseEnter(self);
}

void TMouseEvents::dispatchLeave(QWidget *self)
{
    m_pointerInside = false;
    if (OnMouseLeave)
        OnMouseLeave(self);
}

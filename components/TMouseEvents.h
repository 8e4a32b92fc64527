// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Attachable mouse handlers for the program's controls. A handler is a plain
// function slot that can be set and cleared at run time, the way the room's
// drag code attaches and detaches the ball's and the picture's handlers.
//
// While the left button is held, the platform keeps delivering moves to the
// pressed control but tells it nothing about leaving or entering. The control
// therefore works out entering itself from the moves and calls OnMouseEnter
// when the pointer comes back onto it with the button held.
#include <QPoint>
#include <functional>

class QWidget;
class QMouseEvent;
class QEnterEvent;
class QEvent;

struct TMouseArgs {
    Qt::MouseButton button = Qt::NoButton; // the button of a press or release
    Qt::MouseButtons buttons;              // the buttons held
    int x = 0;                             // pointer relative to the control
    int y = 0;
    QPoint screen; // pointer in screen coordinates
};

class TMouseEvents
{
public:
    using MouseHandler = std::function<void(QWidget *sender, const TMouseArgs &args)>;
    using NotifyHandler = std::function<void(QWidget *sender)>;

    MouseHandler OnMouseDown;
    MouseHandler OnMouseMove;
    MouseHandler OnMouseUp;
    NotifyHandler OnMouseEnter;
    NotifyHandler OnMouseLeave;
    NotifyHandler OnClick;

    virtual ~TMouseEvents() = default;

protected:
    void dispatchPress(QWidget *self, QMouseEvent *e);
    void dispatchMove(QWidget *self, QMouseEvent *e);
    void dispatchRelease(QWidget *self, QMouseEvent *e);
    void dispatchEnter(QWidget *self);
    void dispatchLeave(QWidget *self);

private:
    bool m_pointerInside = false;
    bool m_pressedInside = false;
};

// Base template that routes Qt's mouse events of a widget class to the slots.
template <class Base>
class TControl : public Base, public TMouseEvents
{
public:
    using Base::Base;

protected:
    void mousePressEvent(QMouseEvent *e) override { dispatchPress(this, e); }
    void mouseMoveEvent(QMouseEvent *e) override { dispatchMove(this, e); }
    void mouseReleaseEvent(QMouseEvent *e) override { dispatchRelease(this, e); }
    void enterEvent(QEnterEvent *) override { dispatchEnter(this); }
    void leaveEvent(QEvent *) override { dispatchLeave(this); }
};

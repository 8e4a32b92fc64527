// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hand of every way of placing the item without the pointer's own drag
// (a tap, the keyboard, switches): it takes the ball or picture on show,
// moves it by a distance and puts it down through the main window's named
// actions, the very ones the pointer's drag calls, so the room's rules and
// the judge cannot tell the two apart. A move is made in steps no longer than
// the rules check, so a refused step leaves the item against what stopped it.
#include <QPoint>

class QWidget;
class TFOperacje;

class ItemHand
{
public:
    explicit ItemHand(TFOperacje &main);

    // The ball or the picture on show, or none.
    QWidget *item() const;
    // Takes the item; false when nothing can be taken now (no exercise on
    // show, or its item already placed).
    bool take();
    // Whether an item is held.
    bool holding() const;
    // Moves the held item by d; returns how far it went.
    QPoint moveBy(QPoint d);
    // Lets go where the item stands; it is judged there.
    void putDown();
    // Shows the item as lifted (a shadow under it) or as lying in the room.
    void showLifted(QWidget *item, bool lifted);

private:
    TFOperacje &m;
    QWidget *m_held = nullptr;
};

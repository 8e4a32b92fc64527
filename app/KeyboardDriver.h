// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing with the keyboard alone. Space (or Enter) takes the item on show
// and puts it down where it stands; the arrow keys move the item taken by a
// ball's radius, with Shift by a few pixels, through the same moves a drag
// makes (an arrow takes the item first when it is not yet taken). Each of the
// child's keys has a key of its own, written on it: Enter ">>>" (while it is
// shown), Backspace "@", F1 "?", Delete "X", F2 "<)".
#include <QObject>

class ItemHand;
class QKeyEvent;
class QPushButton;
class TFOperacje;
class TapPlacer;

class KeyboardDriver : public QObject
{
    Q_OBJECT
public:
    KeyboardDriver(TFOperacje &main, ItemHand &hand, TapPlacer &taps);
    ~KeyboardDriver() override;

    // The key that presses the child's key, or 0 for none.
    static int keyFor(const TFOperacje &main, const QPushButton *childKey);
    // The name of a key as the child's key shows it.
    static QString keyName(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handle(QKeyEvent *e);
    void takeOrPutDown();

    TFOperacje &m;
    ItemHand &m_hand;
    TapPlacer &m_taps;
};

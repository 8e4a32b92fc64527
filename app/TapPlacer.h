// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing the item with taps or clicks, no drag: a tap on the item lifts it
// (it casts a shadow); the next press in the room sends it to the free place
// nearest the point pressed (a press on a surface lays it on that surface,
// on a lamp's shade screws the bulb in) along a way a drag could take, and it
// is judged where it comes to rest as a release there is; a second tap on the
// item puts it down where it is. Presses on the keys and links work as ever;
// a drag is still a drag. The way is travelled a few steps at a time, so the
// child sees the item go.
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <deque>

class ItemHand;
class TFOperacje;

class TapPlacer : public QObject
{
    Q_OBJECT
public:
    TapPlacer(TFOperacje &main, ItemHand &hand);
    ~TapPlacer() override;

    bool lifted() const { return m_lifted; }
    bool travelling() const { return m_timer.isActive(); }
    // Lifts the item on show (or lays it down again) as a tap on it does.
    void setLifted(bool on);
    // Sends the item on show to the place for a press at client point p, as
    // a press in the room does while the item is lifted.
    void sendTo(QPoint p);
    // Takes the shadow away from an item neither lifted nor held.
    void refreshLook();
    // Whether the item on show can still be taken: an exercise is on show
    // and its item not yet placed.
    bool stillLiftable() const;

signals:
    // The item sent off has come to rest and been judged there.
    void cameToRest();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inRoom(QObject *o) const;
    bool isItem(QObject *o) const;
    void step();
    void finish();

    TFOperacje &m;
    ItemHand &m_hand;
    QTimer m_timer;
    bool m_lifted = false;
    // A press on the item: where, and where the item stood.
    bool m_pressOnItem = false;
    QPoint m_pressAt, m_itemAt;
    bool m_swallowRelease = false;
    // What is left of the way: places of the item's top-left, then the last
    // stretch across and then up or down, left to the room's rules.
    std::deque<QPoint> m_way;
    QPoint m_goal;
};

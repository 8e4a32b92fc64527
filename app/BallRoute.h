// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ways for the ball through the room, read from the scene map, for placing it
// without a drag. A ball place counts as safe when none of the ball's four
// test points is on a solid cell or outside the window and no solid or warm
// cell lies within R + 1.5 of its centre: every object corner the drag checks
// lies within 1.5 pixels of a solid cell, so the drag accepts every safe
// place, and a way through safe places touches no target on the way. Only the
// last stretch, from the safe place nearest the goal to the goal itself, is
// left to the drag's own rules.
#include <QPoint>
#include <vector>

class TFOperacje;

class BallRoute
{
public:
    explicit BallRoute(const TFOperacje &main);

    // Where the ball's top-left goes for a press at client point p: centred
    // on a free point; resting on a surface pressed on (a surface's top row
    // under the ball, a warm one touched, a solid one just cleared); under a
    // lamp's shade pressed on, as a bulb goes in.
    QPoint placeFor(QPoint p) const;

    // Safe top-left places from the ball's place (not included) to the safe
    // place nearest the goal, in steps of at most `step` pixels across or
    // down; empty when the ball is already as near as it can come.
    std::vector<QPoint> to(QPoint goal, int step = 4) const;

    // Whether the ball's top-left place p is safe, as above; whether no
    // solid or warm cell lies within R + 1.5 of the point (cx, cy); whether
    // none of the test points of the ball at p is on a solid cell.
    bool safe(QPoint p) const;
    bool clearAround(int cx, int cy) const;
    bool probesFree(QPoint p) const;

private:
    bool obstacle(int x, int y) const;
    bool solid(int x, int y) const;

    const TFOperacje &m_main;
    int m_w, m_h, m_r;
    std::vector<int> m_prefix; // solid or warm cells, summed over the client area
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plans a route for the ball through the room, from the room's map alone, and
// drives it there with real mouse events, the way a child would drag it.
//
// A ball position is taken as safe as BallRoute tells it: none of its four test points lies on a
// solid cell (or outside the window) and no solid or warm cell lies within
// R + 1.5 of its centre; every object corner the drag code checks lies within
// 1.5 pixels of such a cell, so a safe position is one the drag code accepts.
#include "app/BallRoute.h"

#include <QPoint>
#include <optional>
#include <vector>

class TFOperacje;

class BallPlanner
{
public:
    enum class Goal {
        Warm, // a probe below (or above) the ball touches a warm cell
        Paw,  // the release row lies on a paw cell (warm cells avoided)
    };

    explicit BallPlanner(const TFOperacje &main);

    // Top-left positions of the ball from its current place to the goal, in
    // steps of `step` pixels, or nothing when no route exists.
    std::optional<std::vector<QPoint>> route(Goal goal, int step = 2) const;

    // Presses on the ball, moves it along the route one step per event and,
    // when `release` is set, lets go at the end.
    static void drive(TFOperacje &main, const std::vector<QPoint> &route, bool release);

    // Drags the picture by its frame so that its hanging point travels by
    // `by`, first across, then up or down, in steps of at most 6 pixels.
    static void dragPicture(TFOperacje &main, QPoint by, bool release);

private:
    int codeAt(int x, int y) const;

    const TFOperacje &m_main;
    int m_w, m_h, m_r;
    bool m_lampRelease;
    BallRoute m_room; // which ball places are safe
};

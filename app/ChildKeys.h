// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the child's keys stand. They have a panel of their own on the room's
// right wall, above the floor, in fixed places: ">>>" across the top, "@" and
// "<)" below it, "?" and "X" at the bottom. Each key is at least a fingertip
// wide and tall with a finger's gap around it, and the panel is a solid part
// of the wall in the scene map, so no ball can rest under a key; it stands
// high enough for the ball to roll under it to the floor's right side.
#include <QRect>
#include <QSize>

class QPushButton;
class SceneHolder;
class SceneMap;

namespace ChildKeys {
// The side of the small keys and the gap between keys and around the panel,
// in device-independent pixels.
constexpr int Key = 56;
constexpr int Gap = 8;

// The panel for a room of the given client size, floor top row and ball
// radius.
QRect panel(QSize client, int floorTop, int ballRadius);
// Keeps the ball away from a control: every cell within the ball's radius of
// it becomes solid wall, now and whenever something frees it. The drag tests
// only four points of the ball; with the wall that wide, one of them meets it
// before the ball's outline can reach the control from any side.
void keepBallAway(SceneMap &map, SceneHolder *wall, const QRect &control, int ballRadius);
// Puts the five keys into their places in the panel.
void layOut(const QRect &panel, QPushButton *forward, QPushButton *again, QPushButton *replay, QPushButton *hint,
            QPushButton *skip);
} // namespace ChildKeys

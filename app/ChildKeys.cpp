// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ChildKeys.h"

#include "scene/SceneMap.h"

#include <QLabel>
#include <QPushButton>

namespace ChildKeys {
QRect panel(QSize client, int floorTop, int ballRadius)
{
    const int w = 2 * Key + Gap, h = 3 * Key + 2 * Gap;
    // Under the wall kept around the panel, room for the ball and half its
    // radius to spare; the panel stands a gap off the right wall.
    const int bottom = floorTop - 2 * ballRadius - ballRadius / 2 - ballRadius - 1;
    return QRect(client.width() - Gap - w, bottom - h + 1, w, h);
}

void keepBallAway(SceneMap &map, SceneHolder *wall, const QRect &control, int ballRadius)
{
    const int R = ballRadius;
    for (int y = control.top() - R; y <= control.bottom() + R; ++y) {
        // How far the wall reaches across on this row: R beside the control,
        // rounded off at its corners.
        const int dy = y < control.top() ? control.top() - y : y > control.bottom() ? y - control.bottom() : 0;
        int dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= R * R)
            ++dx;
        const int x0 = control.left() - dx, x1 = control.right() + dx;
        map.fill(x0, y, x1, y, scSolid, wall);
        map.addBackground(x0, y, x1, y, scSolid, wall);
    }
}

void layOut(const QRect &panel, QPushButton *forward, QPushButton *again, QPushButton *replay, QPushButton *hint,
            QPushButton *skip)
{
    const int x0 = panel.left(), x1 = x0 + Key + Gap;
    const int y0 = panel.top(), y1 = y0 + Key + Gap, y2 = y1 + Key + Gap;
    forward->setGeometry(x0, y0, panel.width(), Key);
    again->setGeometry(x0, y1, Key, Key);
    replay->setGeometry(x1, y1, Key, Key);
    hint->setGeometry(x0, y2, Key, Key);
    skip->setGeometry(x1, y2, Key, Key);
    // The keyboard's key written small in each key's lower right corner.
    for (QPushButton *b : {forward, again, replay, hint, skip})
        if (auto *name = b->findChild<QLabel *>(QStringLiteral("keyName"))) {
            name->adjustSize();
            name->move(b->width() - name->width() - 4, b->height() - name->height() - 2);
        }
}
} // namespace ChildKeys

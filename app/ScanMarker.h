// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outline that shows a switch user where the item would go: a thick ring
// the size of the ball, or a frame the size of the picture, in two colours
// that stand out on any wall, table or floor. It lies over the room and under
// the child's keys, and lets every press through.
#include <QWidget>

class ScanMarker : public QWidget
{
    Q_OBJECT
public:
    explicit ScanMarker(QWidget *parent);

    // Shows the outline of an item of the given size at top-left p: round
    // for the ball, square for the picture.
    void showAt(QPoint p, QSize item, bool round);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_round = true;
    int m_pen = 4;
};

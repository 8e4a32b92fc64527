// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/HoldRing.h"

#include <QPainter>
#include <algorithm>

namespace {
// The ring is a 72-pixel square drawn with a 10-pixel pen.
constexpr int kDiameter = 72;
constexpr int kPen = 10;
} // namespace

HoldRing::HoldRing(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through the ring, so the press and release still reach the link under the
    // finger.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kDiameter, kDiameter);
    hide();
}

void HoldRing::setProgress(int thousandths)
{
    m_progress = std::clamp(thousandths, 0, 1000);
    update();
}

void HoldRing::showAt(QPoint centre)
{
    const QWidget *p = parentWidget();
    // The ring is kept wholly inside the parent: a centre at (10, 10) gives x = clamp(10 - 36, 0,
    // ...) = 0. std::max(0, ...) keeps the range valid when the parent is narrower than the ring.
    const int x = std::clamp(centre.x() - width() / 2, 0, std::max(0, p->width() - width()));
    const int y = std::clamp(centre.y() - height() / 2, 0, std::max(0, p->height() - height()));
    move(x, y);
    setProgress(0);
    show();
    raise();
}

void HoldRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen, so the thick stroke is not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(kPen / 2.0, kPen / 2.0, -kPen / 2.0, -kPen / 2.0);
    p.setPen(QPen(QColor(160, 160, 160), kPen));
    p.drawEllipse(r);
    // Qt's angles are sixteenths of a degree, counter-clockwise from three
    // o'clock: start at twelve and go clockwise.
    p.setPen(QPen(QColor(0, 140, 0), kPen, Qt::SolidLine, Qt::FlatCap));
    // A negative span runs clockwise: progress 250 gives -(5760 * 250 / 1000) = -1440, a quarter
    // turn from twelve to three o'clock.
    p.drawArc(r, 90 * 16, -(360 * 16 * m_progress / 1000));
}

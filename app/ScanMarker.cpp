// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScanMarker.h"

#include <QPainter>
#include <algorithm>

namespace {
// The ring's two colours: a dark blue edge around a bright orange ring.
const QColor kEdge(0, 40, 140);
const QColor kRing(255, 140, 0);
} // namespace

ScanMarker::ScanMarker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scanMarker"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void ScanMarker::showAt(QPoint p, QSize item, bool round)
{
    // The ring stands just outside the item's own outline.
    m_round = round;
    m_pen = std::max(4, std::min(item.width(), item.height()) / 8);
    const int out = 2 * m_pen;
    setGeometry(p.x() - out, p.y() - out, item.width() + 2 * out, item.height() + 2 * out);
    show();
    update();
}

void ScanMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(m_pen, m_pen, -m_pen, -m_pen);
    for (const auto &[colour, width] : {std::pair{kEdge, 2 * m_pen}, std::pair{kRing, m_pen}}) {
        p.setPen(QPen(colour, width));
        p.setBrush(Qt::NoBrush);
        if (m_round)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
}

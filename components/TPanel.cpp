// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TPanel.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : TControl<QWidget>(parent) {}

void TPanel::setColor(TColor c)
{
    m_color = c;
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(m_color));
    // A raised bevel, lighter at the top left and darker at the bottom right.
    const QColor base = toQColor(m_color);
    p.setPen(base.lighter(160));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(base.darker(160));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

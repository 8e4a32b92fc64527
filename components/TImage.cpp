// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TImage.h"

#include <QPainter>

TImage::TImage(QWidget *parent) : TControl<QWidget>(parent) {}

void TImage::setPicture(const QImage &img)
{
    m_picture = img;
    // update schedules a repaint, so the new picture appears on the next paint.
    update();
}

void TImage::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    // With no picture, nothing is painted and whatever lies behind the control shows through.
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_stretch) {
        p.drawImage(rect(), m_picture);
        return;
    }
    // For example, a 640x480 picture in a 320x320 control scales to 320x240 and is drawn from y =
    // (320 - 240) / 2 = 40.
    const QSize s = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_picture);
}

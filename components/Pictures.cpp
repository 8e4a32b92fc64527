// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// An opaque RGB32 image of the given size, filled with one colour; every picture except the logo
// starts from one.
QImage canvas(int w, int h, const QColor &background)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(background);
    return img;
}
} // namespace

namespace {
// Shapes are drawn back to front. The ears come before the head, so the head covers their inner
// parts; then come the muzzle, eyes, nose and mouth. The 6 px dark outline pen stays set for every
// shape.
QImage paintDog()
{
    QImage img = canvas(640, 512, QColor(250, 226, 170));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 40, 20), 6));
    // Ears
    p.setBrush(QColor(110, 70, 35));
    p.drawEllipse(QRectF(150, 90, 110, 250));
    p.drawEllipse(QRectF(380, 90, 110, 250));
    // Head
    p.setBrush(QColor(190, 135, 75));
    p.drawEllipse(QRectF(200, 80, 240, 300));
    // Muzzle
    p.setBrush(QColor(245, 225, 190));
    p.drawEllipse(QRectF(250, 250, 140, 110));
    // Eyes
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(255, 175, 50, 55));
    p.drawEllipse(QRectF(335, 175, 50, 55));
    p.setBrush(QColor(40, 25, 10));
    p.drawEllipse(QRectF(270, 190, 24, 28));
    p.drawEllipse(QRectF(350, 190, 24, 28));
    // Nose and mouth
    p.drawEllipse(QRectF(298, 255, 44, 32));
    QPainterPath mouth;
    mouth.moveTo(285, 315);
    mouth.quadTo(320, 345, 355, 315);
    // The mouth is an open curve, so the brush is cleared before it. The brush is set again for
    // the tongue, which is drawn after the mouth and so lies over its middle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    // Tongue
    p.setBrush(QColor(230, 90, 110));
    p.drawEllipse(QRectF(305, 325, 30, 38));
    // Collar
    p.setBrush(QColor(200, 30, 30));
    // The collar starts at y 385, just below the head's lower edge at 80 + 300 = 380.
    p.drawRoundedRect(QRectF(235, 385, 170, 34), 14, 14);
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(QRectF(305, 410, 30, 30));
    return img;
}

} // namespace

QImage Pictures::dog()
{
    // Painted once; QImage shares the pixels between its copies.
    static const QImage picture = paintDog();
    return picture;
}

QImage Pictures::landscape()
{
    // Painted anew on each call, unlike the dog, which is painted once.
    QImage img = canvas(640, 480, QColor(140, 200, 250));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The landscape has no outlines; every shape is a filled area.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(QRectF(470, 50, 100, 100));
    p.setBrush(QColor(120, 130, 150));
    // The ridge runs from x 0 to x 640, and the path is closed along the bottom edge, so the
    // mountain fill reaches the image's lower edge.
    QPainterPath mountains;
    mountains.moveTo(0, 330);
    mountains.lineTo(160, 140);
    mountains.lineTo(300, 300);
    mountains.lineTo(420, 170);
    mountains.lineTo(640, 340);
    mountains.lineTo(640, 480);
    mountains.lineTo(0, 480);
    p.drawPath(mountains);
    p.setBrush(QColor(80, 170, 70));
    // The grass is drawn after the mountains and covers them from y 340 down.
    p.drawRect(QRectF(0, 340, 640, 140));
    p.setBrush(QColor(110, 70, 35));
    p.drawRect(QRectF(95, 300, 22, 70));
    p.setBrush(QColor(40, 120, 50));
    // The crown spans y 220 to 320 and covers the top of the trunk, which spans y 300 to 370.
    p.drawEllipse(QRectF(60, 220, 92, 100));
    return img;
}

QImage Pictures::photoPlaceholder()
{
    QImage img = canvas(300, 300, QColor(235, 235, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 12, 276, 276));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 180, 180));
    p.drawEllipse(QRectF(105, 60, 90, 90));
    // Angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the ellipse: the
    // shoulders under the head circle.
    p.drawChord(QRectF(60, 160, 180, 170), 0, 180 * 16);
    return img;
}

QImage Pictures::logo()
{
    // ARGB32 filled with transparent, unlike the other pictures, so only the drawn table and ball
    // are opaque.
    QImage img(150, 150, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A table with a ball on it.
    p.setPen(QPen(Qt::black, 6));
    p.drawLine(40, 100, 25, 140);
    p.drawLine(110, 100, 125, 140);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 128));
    // The tabletop is drawn after the legs, so it covers their upper ends.
    p.drawRect(QRectF(20, 88, 110, 14));
    p.setPen(QPen(QColor(255, 0, 0), 4));
    p.setBrush(QColor(0, 255, 0));
    p.drawEllipse(QRectF(55, 42, 44, 44));
    return img;
}

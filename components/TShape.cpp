// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TShape.h"

#include <QPainter>
#include <QPainterPath>

// Qt paints no background for this widget, so only what paintEvent draws covers its area.
TShape::TShape(QWidget *parent) : TControl<QWidget>(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void TShape::setShape(TShapeType s)
{
    // Each setter repaints only when the value actually changes.
    if (s != m_shape) {
        m_shape = s;
        update();
    }
}

void TShape::setBrushColor(TColor c)
{
    if (c != m_brushColor) {
        m_brushColor = c;
        update();
    }
}

void TShape::setBrushStyle(TBrushStyle s)
{
    if (s != m_brushStyle) {
        m_brushStyle = s;
        update();
    }
}

void TShape::setPenColor(TColor c)
{
    if (c != m_penColor) {
        m_penColor = c;
        update();
    }
}

void TShape::setPenWidth(int w)
{
    if (w != m_penWidth) {
        m_penWidth = w;
        update();
    }
}

void TShape::setPenStyle(TPenStyle s)
{
    if (s != m_penStyle) {
        m_penStyle = s;
        update();
    }
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen;
    if (m_penStyle == TPenStyle::psClear) {
        pen = Qt::NoPen;
    } else {
        pen.setColor(toQColor(m_penColor));
        pen.setWidth(m_penWidth);
        pen.setStyle(m_penStyle == TPenStyle::psDot    ? Qt::DotLine
                     : m_penStyle == TPenStyle::psDash ? Qt::DashLine
                                                       : Qt::SolidLine);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    p.setPen(pen);

    QBrush brush;
    // A clNone brush colour draws no fill, whatever the brush style.
    if (m_brushStyle == TBrushStyle::bsClear || m_brushColor == clNone)
        brush = Qt::NoBrush;
    else
        brush = QBrush(toQColor(m_brushColor),
                       m_brushStyle == TBrushStyle::bsDiagCross ? Qt::DiagCrossPattern : Qt::SolidPattern);
    p.setBrush(brush);

    // The outline lies inside the control, as on the component library's canvas.
    const int pw = m_penStyle == TPenStyle::psClear ? 0 : m_penWidth;
    // The rectangle is inset by half the pen width on each side. A 3-pixel pen on a 40×30 control
    // gives half 1 and r = (1, 1, 37, 27).
    const int half = pw / 2;
    const QRect r(half, half, width() - pw, height() - pw);
    const bool smooth = m_shape == TShapeType::stCircle || m_shape == TShapeType::stRoundRect
                        || m_shape == TShapeType::stTriangle;
    p.setRenderHint(QPainter::Antialiasing, smooth);
    // A smoothed outline of odd width runs through pixel centres, so that its
    // straight stretches stay one crisp pixel row in the pen's own colour.
    const qreal centre = smooth && pw % 2 == 1 ? 0.5 : 0.0;
    switch (m_shape) {
    case TShapeType::stRectangle:
        // With no pen, the brush fills the whole control rather than r.
        if (pw == 0)
            p.fillRect(rect(), brush);
        else
            p.drawRect(r);
        break;
    case TShapeType::stRoundRect: {
        // The corner radius comes from the control, not from r, so an 80×40 control gets radius
        // 10.
        const int radius = qMin(width(), height()) / 4;
        p.drawRoundedRect(QRectF(r).translated(centre, centre), radius, radius);
        break;
    }
    case TShapeType::stCircle: {
        // The circle takes r's shorter side and is centred along the longer one. An r of 37×27
        // gives d = 27, moved (37 − 27) / 2 = 5 pixels to the right.
        const int d = qMin(r.width(), r.height());
        p.drawEllipse(
            QRectF(r.x() + (r.width() - d) / 2, r.y() + (r.height() - d) / 2, d, d).translated(centre, centre));
        break;
    }
    case TShapeType::stTriangle: {
        QPainterPath path;
        // The apex sits at the middle of r's top and the base runs along its bottom. In QRect,
        // right() and bottom() are left + width − 1 and top + height − 1.
        path.moveTo(r.left() + r.width() / 2.0 + centre, r.top() + centre);
        path.lineTo(r.right() + centre, r.bottom() + centre);
        path.lineTo(r.left() + centre, r.bottom() + centre);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    }
}

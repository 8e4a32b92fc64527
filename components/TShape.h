// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shape control: a rectangle, rounded rectangle, circle or triangle drawn
// with a brush and a pen, the way the room's furniture, the ball and the hint
// frames are drawn. Its mouse events go to attachable handler slots.
#include "components/TColor.h"
#include "components/TMouseEvents.h"

#include <QWidget>

enum class TShapeType { stRectangle, stRoundRect, stCircle, stTriangle };
enum class TBrushStyle { bsSolid, bsClear, bsDiagCross };
enum class TPenStyle { psSolid, psDot, psDash, psClear };

class TShape : public TControl<QWidget>
{
public:
    explicit TShape(QWidget *parent = nullptr);

    TShapeType shape() const { return m_shape; }
    void setShape(TShapeType s);

    TColor brushColor() const { return m_brushColor; }
    void setBrushColor(TColor c);
    TBrushStyle brushStyle() const { return m_brushStyle; }
    void setBrushStyle(TBrushStyle s);

    TColor penColor() const { return m_penColor; }
    void setPenColor(TColor c);
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int w);
    TPenStyle penStyle() const { return m_penStyle; }
    void setPenStyle(TPenStyle s);

    // Geometry in the parent's client coordinates, the way the room is laid out.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int v) { move(v, y()); }
    void setTop(int v) { move(x(), v); }
    void setWidth(int v) { resize(v, height()); }
    void setHeight(int v) { resize(width(), v); }

    void sendToBack() { lower(); }
    void bringToFront() { raise(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    TShapeType m_shape = TShapeType::stRectangle;
    TColor m_brushColor = clWhite;
    TBrushStyle m_brushStyle = TBrushStyle::bsSolid;
    TColor m_penColor = clBlack;
    int m_penWidth = 1;
    TPenStyle m_penStyle = TPenStyle::psSolid;
};

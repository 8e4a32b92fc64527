// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/u_tstol.h"

#include "scene/TRoom.h"
#include "scene/u_tklocek.h"

#include <QPainter>
#include <memory>

TStol::TStol(TRoom &room, int ALeft, int ATop, int AWidth, std::int16_t AHeight, TColor AColor) : m_room(room)
{
    auto top = std::make_unique<TKlocek>(room, ALeft, ATop, AWidth, AHeight, AColor);
    // D is the ball's height, or 0 when the room has no ball, in which case the lower board sits
    // directly under the top.
    const int D = room.Pilka ? room.Pilka->height() : 0;
    // Integer division makes the lower board eleven twelfths of the top in whole twelfths: a top
    // 100 wide gives 100/12 = 8, so 88, centred with (100 - 88)/2 = 6 px on each side.
    const int w2 = (top->Width() / 12) * 11;
    // 1.8 x D as an exact decimal product, rounded down.
    auto lower = std::make_unique<TKlocek>(room, top->Left() + (top->Width() - w2) / 2,
                                           top->Top() + top->Height() + D * 18 / 10, w2,
                                           std::int16_t(top->Height() / 2), top->brushColor());
    // The floor strip starts 4 px above the window's bottom edge. It has the top's left, width and
    // height, and is coloured clNone.
    auto strip = std::make_unique<TKlocek>(room, ALeft, room.ClientHeight - 4, AWidth, top->Height(), clNone);
    TableTop = std::move(top);
    LowerBoard = std::move(lower);
    FloorStrip = std::move(strip);
    // The flag stays set for the table's whole life; the destructor clears it after the blocks are
    // gone.
    room.TablePresent = true;
}

TStol::~TStol()
{
    FloorStrip.reset();
    LowerBoard.reset();
    TableTop.reset();
    m_room.TablePresent = false;
}

void TStol::DrawLegs(QPainter &canvas) const
{
    const int L = TableTop->Left(), T = TableTop->Top(), W = TableTop->Width(), h = TableTop->Height();
    const int F = m_room.ClientHeight;
    QPen pen(Qt::black);
    pen.setWidth(8);
    canvas.setPen(pen);
    // Each leg starts 1/8 of the top's width in from its end, 2 px above the top's bottom edge. It
    // splays out to the top's outer corner at the floor strip's level. With L = 100 and W = 160,
    // the left leg runs from x = 120 down to x = 100.
    canvas.drawLine(L + W / 8, T + h - 2, L, F - 4);
    canvas.drawLine(L + W - W / 8, T + h - 2, L + W, F - 4);
}

void TStol::ShowPaws(HintTarget Target, PawSize Size)
{
    HintShown = true;
    // The size is computed once for either target.
    const int size = pawPixels(Size, TableTop->Height(), m_room.BallRadius);
    if (Target == HintTarget::UnderTable) {
        LowerBoard->WystawLapki(0, size);
        FloorStrip->WystawLapki(0, size);
    } else {
        TableTop->WystawLapki(0, size);
    }
}

void TStol::HidePaws()
{
    // HidePaws retracts the paws on all three blocks, whichever target ShowPaws used.
    if (!HintShown)
        return;
    TableTop->SchowajLapki();
    LowerBoard->SchowajLapki();
    FloorStrip->SchowajLapki();
    HintShown = false;
}

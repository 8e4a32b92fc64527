// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/u_tpudlo.h"

#include "scene/TRoom.h"
#include "scene/u_tklocek.h"
#include "scene/u_tstol.h"

#include <memory>

TPudlo::TPudlo(TRoom &room, int ALeft, int ATop, int AHeight, int AWidth, std::int16_t AThickness, std::int16_t AKind,
               TColor AColor)
    : m_room(room)
{
    // The walls stand full height. The bottom spans the whole width and overlaps the walls' lower
    // ends: for ATop 300, AHeight 80, thickness 10, it covers rows 370..379.
    auto left = std::make_unique<TKlocek>(room, ALeft, ATop, AThickness, std::int16_t(AHeight), AColor);
    auto right = std::make_unique<TKlocek>(room, ALeft + AWidth - AThickness, ATop, AThickness, std::int16_t(AHeight),
                                           AColor);
    auto bottom = std::make_unique<TKlocek>(room, ALeft, left->Top() + AHeight - AThickness, AWidth, AThickness,
                                            AColor);
    LidPresent = false;
    InsidePresent = false;
    BoxLeft = ALeft;
    BoxTop = ATop;
    BoxHeight = AHeight;
    BoxWidth = AWidth;
    WallThickness = AThickness;
    BoxColor = AColor;
    const int t = AThickness;
    // P1..P4 are the top corners of the walls' outer and inner edges.
    Corners[1] = QPoint(left->Left(), left->Top());
    Corners[2] = QPoint(left->Left() + t, left->Top());
    Corners[3] = QPoint(right->Left(), right->Top());
    Corners[4] = QPoint(right->Left() + t, right->Top());
    // P5 lies one pixel past the bottom block's right and lower edges.
    Corners[5] = QPoint(bottom->Left() + AWidth, bottom->Top() + t);
    LeftWall = std::move(left);
    RightWall = std::move(right);
    BoxBottom = std::move(bottom);
    Blocking = true;
    Kind = AKind;
    // Kinds without a flag, such as 3, mark nothing.
    if (bool *flag = presenceFlag())
        *flag = true;
    HintShown = false;
}

bool *TPudlo::presenceFlag() const
{
    switch (Kind) {
    case 1:
        return &m_room.MainBoxPresent;
    case 2:
        return &m_room.BallBoxPresent;
    case 4:
        return &m_room.SecondBoxPresent;
    default:
        return nullptr;
    }
}

TPudlo::~TPudlo()
{
    // The lid and inside exist only after Close; resetting an empty pointer does nothing.
    BoxBottom.reset();
    RightWall.reset();
    Lid.reset();
    Inside.reset();
    InsidePresent = false;
    LeftWall.reset();
    if (bool *flag = presenceFlag())
        *flag = false;
}

void TPudlo::Close()
{
    // A second Close does nothing, so the lid and inside are made once.
    if (LidPresent)
        return;
    const int t = WallThickness;
    // The lid rests on the walls' tops, one wall thickness high and as wide as the box.
    Lid = std::make_unique<TKlocek>(m_room, BoxLeft, LeftWall->Top() - t, BoxWidth, std::int16_t(t), BoxColor);
    Inside = std::make_unique<TShape>(m_room.window);
    m_room.BringToFront(Inside.get());
    // The inside fills the gap between the walls down to the bottom. For width 120, thickness 10,
    // height 80: 100 wide, 71 high, from the walls' top.
    Inside->setGeometry(LeftWall->Left() + LeftWall->Width(), LeftWall->Top(), BoxBottom->Width() - 2 * t,
                        LeftWall->Height() - BoxBottom->Height() + 1);
    Inside->setBrushColor(clYellow);
    Inside->setPenStyle(TPenStyle::psClear);
    Inside->show();
    InsidePresent = true;
    // The inside stays hatched until FillFront makes it solid.
    Inside->setBrushStyle(TBrushStyle::bsDiagCross);
    LidPresent = true;
}

void TPudlo::FillFront()
{
    // Before Close there is no inside, so nothing changes.
    if (Inside)
    {
        Inside->setBrushStyle(TBrushStyle::bsSolid);
        // What lies hidden behind the front is still taken by a press there.
        Inside->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void TPudlo::Unblock()
{
    // The bottom, the right wall and any lid are freed. The left wall is freed only for kind 1 and
    // stays solid in the map for other kinds.
    BoxBottom->BlokujObszar(false);
    RightWall->BlokujObszar(false);
    if (LidPresent)
        Lid->BlokujObszar(false);
    if (Kind == 1)
        LeftWall->BlokujObszar(false);
    SetBlocking(false);
}

void TPudlo::ShowPaws(HintTarget Target, PawSize Size)
{
    HintShown = true;
    const int r = m_room.BallRadius;
    // The table top may be missing when the room has no table.
    TKlocek *top = m_room.Table ? m_room.Table->TableTop.get() : nullptr;
    switch (Target) {
    case HintTarget::MainBoxLid:
    case HintTarget::SecondBoxLid:
    case HintTarget::WarmedBoxLid:
        if (LidPresent)
            Lid->WystawLapki(0, pawPixels(Size, Lid->Height(), r));
        break;
    case HintTarget::MainBoxInside:
        BoxBottom->WystawLapki(0, pawPixels(Size, BoxBottom->Height(), r));
        break;
    // The paw size is measured on the box's bottom thickness, not on the table top.
    case HintTarget::TableByMainBox:
        if (top)
            top->WystawLapki(0, pawPixels(Size, BoxBottom->Height(), r));
        break;
    // Other targets still set HintShown but put out no paws.
    default:
        break;
    }
}

void TPudlo::HidePaws()
{
    if (!HintShown)
        return;
    if (LidPresent)
        Lid->SchowajLapki();
    // Every place ShowPaws can use is cleared, whatever target was shown; the table top is taken
    // in whenever a table exists.
    BoxBottom->SchowajLapki();
    if (m_room.Table)
        m_room.Table->TableTop->SchowajLapki();
    HintShown = false;
}

void TPudlo::PutInside(QWidget *AObject, bool ACentre)
{
    int x = AObject->x();
    if (ACentre)
        x = BoxBottom->Left() + (BoxBottom->Width() - AObject->width()) / 2;
    // The object's lower edge lands on the row just above the bottom block, and RestingBottom
    // records that row (BoxBottom's top minus 1).
    AObject->move(x, BoxBottom->Top() - AObject->height());
    m_room.RestingBottom = AObject->y() + AObject->height() - 1;
    AObject->show();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/u_twieszak.h"

#include "components/TShape.h"
#include "scene/TRoom.h"

#include <QTimer>
#include <memory>

TWieszak::TWieszak(TRoom &room, int AX, int AY, int ASize, TColor AColor) : SceneHolder(room.map), m_room(room)
{
    auto peg = std::make_unique<TShape>(room.window);
    peg->setShape(TShapeType::stCircle);
    peg->setPenStyle(TPenStyle::psSolid);
    // The peg is a circle of diameter 2 x ASize + 1 centred on (AX, AY). ASize 10 gives a 21 px
    // circle whose left edge is at AX - 10.
    peg->resize(2 * ASize + 1, 2 * ASize + 1);
    peg->setBrushColor(AColor);
    peg->move(AX - ASize, AY - ASize);

    auto nail = std::make_unique<TShape>(room.window);
    // The nail head's diameter is half the peg's width (21 / 2 = 10). It is centred inside the peg
    // by the same integer halving.
    const int n = peg->Width() / 2;
    nail->setShape(TShapeType::stCircle);
    nail->setPenStyle(TPenStyle::psSolid);
    nail->resize(n, n);
    nail->setBrushColor(clGray);
    nail->move(peg->Left() + (peg->Width() - n) / 2, peg->Top() + (peg->Height() - n) / 2);

    peg->sendToBack();
    Peg = std::move(peg);
    NailHead = std::move(nail);
    // ShownState is forced false so that SetShown(true) passes its early-return test and makes
    // both shapes visible.
    ShownState = false;
    SetShown(true);
    PegX = std::int16_t(AX);
    PegY = std::int16_t(AY);
    room.HangerPresent = true;
    // HangerCount counts the live hangers. The destructor decrements it and clears HangerPresent
    // once it reaches zero.
    ++room.HangerCount;
}

TWieszak::~TWieszak()
{
    // The zone is freed while Peg still exists, because MarkZone reads the peg's geometry.
    MarkZone(false);
    if (RingShown)
        HideRing();
    NailHead.reset();
    Peg.reset();
    // A count that falls below zero is reset to zero, so HangerPresent is cleared then too.
    if (--m_room.HangerCount <= 0) {
        m_room.HangerCount = 0;
        m_room.HangerPresent = false;
    }
}

void TWieszak::ShowPaws()
{
    HintShown = true;
    // A peg 21 px wide gives a ring radius of (21 / 2) x 3 = 30.
    ShowRing(std::int16_t((Peg->Width() / 2) * 3));
}

void TWieszak::HidePaws()
{
    if (!HintShown)
        return;
    HideRing();
    HintShown = false;
}

void TWieszak::ShowRing(std::int16_t ARadius)
{
    // Calling ShowRing again replaces the existing ring and its timer instead of adding a second
    // one.
    if (Ring)
        HideRing();
    RingTimer = std::make_unique<QTimer>();
    RingTimer->setInterval(100);
    // Each 100 ms tick swaps the ring's pen between dotted and dashed, which makes it blink.
    QObject::connect(RingTimer.get(), &QTimer::timeout, RingTimer.get(), [this] { BlinkTimerTick(RingTimer.get()); });
    Ring = std::make_unique<TShape>(m_room.window);
    Ring->hide();
    // Mouse events pass through the ring to whatever lies under it.
    Ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    Ring->setShape(TShapeType::stCircle);
    Ring->setBrushStyle(TBrushStyle::bsClear);
    Ring->setPenStyle(TPenStyle::psDot);
    const int q = ARadius;
    // off centres the 2q square on the peg. With q = 30 and a peg 21 wide, off = (60 - 21)/2 = 19,
    // so the ring's box starts 19 px left of and above the peg.
    const int off = (2 * q - Peg->Width()) / 2;
    Ring->setGeometry(Peg->Left() - off, Peg->Top() - off, 2 * q, 2 * q);
    Ring->sendToBack();
    RingShown = true;
    Ring->show();
    RingTimer->start();
}

void TWieszak::HideRing()
{
    if (!Ring)
        return;
    RingShown = false;
    RingTimer.reset();
    Ring.reset();
}

void TWieszak::MarkZone(bool Warm)
{
    const std::int16_t x0 = std::int16_t(Peg->Left());
    const std::int16_t x1 = std::int16_t(Peg->Left() + Peg->Width());
    // The zone spans the peg's width and runs from half a peg height above its top down to its
    // bottom edge. With top 90 and height 21 it covers y 80..111. The values are cut to int16.
    const std::int16_t y0 = std::int16_t(Peg->Top() - Peg->Height() / 2);
    const std::int16_t y1 = std::int16_t(Peg->Top() + Peg->Height());
    // The map cells are tagged with this hanger as their holder; Warm picks scWarm, otherwise
    // scFree.
    m_room.map.fill(x0, y0, x1, y1, Warm ? scWarm : scFree, this);
}

void TWieszak::SetShown(bool AShown)
{
    if (AShown == ShownState)
        return;
    Peg->setVisible(AShown);
    NailHead->setVisible(AShown);
    ShownState = AShown;
}

void TWieszak::SendPartsToBack()
{
    NailHead->sendToBack();
    Peg->sendToBack();
}

void TWieszak::BlinkTimerTick(QObject *)
{
    // Sender is not used; each tick only flips the pen style if a ring exists.
    if (Ring)
        Ring->setPenStyle(Ring->penStyle() == TPenStyle::psDot ? TPenStyle::psDash : TPenStyle::psDot);
}

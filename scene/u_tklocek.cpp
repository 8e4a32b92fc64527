// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/u_tklocek.h"

#include "scene/TRoom.h"

#include <QTimer>

TKlocek::TKlocek(TRoom &room, int ALeft, int ATop, int AWidth, std::int16_t AHeight, TColor AColor)
    : TShape(room.window), SceneHolder(room.map), m_room(room)
{
    // Geometry is set first because BlokujObszar at the end reads Left, Top, Width and Height.
    setGeometry(ALeft, ATop, AWidth, AHeight);
    room.BringToFront(this);
    setBrushColor(AColor);
    setBrushStyle(TBrushStyle::bsSolid);
    PawsVisible = false;
    if (AColor == clNone)
        setPenStyle(TPenStyle::psClear);
    show();
    LayerCount = 0;
    // The block's rectangle becomes solid under its own holder id; the destructor frees it again.
    BlokujObszar(true);
}

TKlocek::~TKlocek()
{
    // Paws are taken in first, so their paw cells are released while this block's id is still
    // enrolled.
    if (PawsVisible)
        SchowajLapki();
    // Freeing with no holder lets fill restore any background band the block overlapped.
    BlokujObszar(false);
}

void TKlocek::BlokujObszar(bool Blokuj)
{
    // Right and bottom ends are inclusive, hence the -1.
    m_room.map.fill(Left(), Top(), Left() + Width() - 1, Top() + Height() - 1, Blokuj ? scSolid : scFree,
                    Blokuj ? this : nullptr);
}

void TKlocek::OgrzejWarstwe(int Side, std::int16_t Depth, std::int16_t InsetStart, std::int16_t InsetEnd, bool Warm)
{
    const int x0 = Left() + InsetStart;
    const int x1 = Left() + Width() - InsetEnd - 1;
    // Layers are stored at indices 1 and 2: the first warming fills LayerInsets[1], the second
    // [2], and a third only marks the map.
    if (Warm) {
        // At most two layers are kept; a further warming only marks the map.
        if (LayerCount < 2) {
            ++LayerCount;
            LayerInsets[LayerCount] = {InsetStart, InsetEnd};
        }
    } else {
        // Cooling forgets every layer, but only the strip given here goes back to solid.
        LayerCount = 0;
    }
    int y0, y1;
    // For Top 100, Height 20, Depth 3: side 2 gives rows 116..119; any other side gives rows
    // 100..102.
    if (Side == 2) {
        y0 = Top() + Height() - 1 - Depth;
        y1 = Top() + Height() - 1;
    } else {
        y0 = Top();
        y1 = Top() + Depth - 1;
    }
    // Warming and cooling both keep this block as the cells' holder.
    m_room.map.fill(x0, y0, x1, y1, Warm ? scWarm : scSolid, this);
}

void TKlocek::OgrzejPole(const QWidget *Area, bool Warm)
{
    // Only the free cells the paw covers become paw cells, and only those are
    // freed again: a paw lies over the block's own warm strip or a wall now
    // and then, and must neither change the verdict there nor leave a hole.
    const QRect g = Area->geometry();
    if (Warm)
        m_room.map.claim(g.left(), g.top(), g.right(), g.bottom(), scPaw, this);
    else
        m_room.map.release(g.left(), g.top(), g.right(), g.bottom(), scPaw, this);
}

void TKlocek::WystawLapki(int Side, int Size)
{
    if (PawsVisible)
        return; // one set of paws at a time
    std::unique_ptr<TShape> *paws[2] = {&TsLapka1, &TsLapka2};
    std::unique_ptr<QTimer> *timers[2] = {&BlinkTimer1, &BlinkTimer2};
    // With LayerCount 0, no paws or timers are made, but PawsVisible still ends up true.
    for (int i = 0; i < LayerCount; ++i) {
        auto paw = std::make_unique<TShape>(m_room.window);
        paw->hide();
        // Drawn over the ball at times; a press there is meant for the ball.
        paw->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_room.BringToFront(paw.get());
        paw->setShape(TShapeType::stRoundRect);
        paw->setBrushStyle(TBrushStyle::bsClear);
        paw->setPenStyle(TPenStyle::psDot);
        *paws[i] = std::move(paw);
    }
    for (int i = 0; i < LayerCount; ++i) {
        auto t = std::make_unique<QTimer>(this);
        t->setInterval(100);
        // Each tick passes its own timer. The timer is also parented to this block, and its
        // unique_ptr deletes it when the paw is taken in.
        QObject::connect(t.get(), &QTimer::timeout, this, [this, timer = t.get()] { BlinkTimerTick(timer); });
        *timers[i] = std::move(t);
    }
    // For side 0 with L 50, T 200, W 100, insets 10 and 5, Size 8: QRect(60, 192, 85, 8). That
    // covers rows 192..199, just above the top edge.
    const int L = Left(), T = Top(), W = Width(), H = Height();
    for (int i = 0; i < LayerCount; ++i) {
        TShape *paw = paws[i]->get();
        const Inset in = LayerInsets[i + 1];
        QRect r;
        switch (Side) {
        case 0:
            r = QRect(L + in.InsetStart, T - Size, W - (in.InsetStart + in.InsetEnd), Size);
            break;
        case 1:
            r = QRect(L - Size, T + in.InsetStart, Size, H - (in.InsetStart + in.InsetEnd));
            break;
        case 2:
            r = QRect(L + in.InsetStart, T + H, W - (in.InsetStart + in.InsetEnd), Size);
            break;
        default:
            r = QRect(L + W, T + in.InsetStart, Size, H - (in.InsetStart + in.InsetEnd));
            break;
        }
        paw->setGeometry(r);
        // The paw's cells are claimed in the map before the paw becomes visible.
        OgrzejPole(paw, true);
        paw->show();
    }
    // Only one timer runs: BlinkTimerTick always toggles the first paw, and the second one too
    // when there are two layers.
    if (LayerCount == 1)
        BlinkTimer1->start();
    else if (LayerCount == 2)
        BlinkTimer2->start();
    PawsVisible = true;
}

void TKlocek::takeInPaw(std::unique_ptr<TShape> &paw, std::unique_ptr<QTimer> &timer)
{
    if (!paw)
        return;
    // The cells are released before the paw is destroyed, since OgrzejPole reads its geometry. The
    // timer goes first, so no tick reaches a paw that is gone.
    OgrzejPole(paw.get(), false);
    timer.reset();
    paw.reset();
}

void TKlocek::SchowajLapki()
{
    takeInPaw(TsLapka1, BlinkTimer1);
    takeInPaw(TsLapka2, BlinkTimer2);
    PawsVisible = false;
}

void TKlocek::ShowPaws(PawSize Size)
{
    HintShown = true;
    // Side 0: above the block.
    WystawLapki(0, pawPixels(Size, Height(), m_room.BallRadius));
}

void TKlocek::HidePaws()
{
    if (HintShown) {
        SchowajLapki();
        HintShown = false;
    }
}

void TKlocek::togglePen(TShape *paw)
{
    if (!paw)
        return;
    // Switching between dot and dash on each 100 ms tick makes the paw blink.
    paw->setPenStyle(paw->penStyle() == TPenStyle::psDot ? TPenStyle::psDash : TPenStyle::psDot);
}

void TKlocek::BlinkTimerTick(QObject *)
{
    togglePen(TsLapka1.get());
    if (LayerCount == 2)
        togglePen(TsLapka2.get());
}

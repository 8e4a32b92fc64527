// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene block: a solid filled rectangle of the room that the ball cannot
// pass through. It can warm a thin strip (a layer) along its top or bottom edge
// as a landing surface, and put out blinking hint frames (paws) just outside
// itself over those strips.
#include "components/TShape.h"
#include "core/PawSize.h"
#include "scene/SceneMap.h"

#include <cstdint>
#include <memory>

class QTimer;
class TRoom;

class TKlocek : public TShape, public SceneHolder
{
public:
    struct Inset {
        std::int16_t InsetStart = 0;
        std::int16_t InsetEnd = 0;
    };

    TKlocek(TRoom &room, int ALeft, int ATop, int AWidth, std::int16_t AHeight, TColor AColor);
    ~TKlocek() override;

    // Marks (true) or clears (false) the block's own rectangle in the map.
    void BlokujObszar(bool Blokuj);
    // Side: 0 above, 1 left, 2 below, 3 right. Warms or cools a strip along the
    // top (or, for side 2, the bottom) edge; warming records a paw layer,
    // cooling forgets all of them.
    void OgrzejWarstwe(int Side, std::int16_t Depth, std::int16_t InsetStart, std::int16_t InsetEnd, bool Warm);
    // Marks the free cells of the area a control covers as paw cells of this
    // block (true), or frees the paw cells of this block there (false).
    void OgrzejPole(const QWidget *Area, bool Warm);
    // Puts out one paw per recorded layer on the given side and starts blinking.
    void WystawLapki(int Side, int Size);
    // Takes the paws in and frees their cells.
    virtual void SchowajLapki();
    // The hint above the block (the floor's): paws of the given size,
    // measured on the block's height.
    void ShowPaws(PawSize Size);
    void HidePaws();
    void BlinkTimerTick(QObject *Sender);

    // The paws and their blink timers live between WystawLapki and
    // SchowajLapki, which frees each paw's cells before destroying it.
    std::unique_ptr<TShape> TsLapka1;
    std::unique_ptr<TShape> TsLapka2;
    bool HintShown = false;
    bool PawsVisible = false;
    std::uint8_t LayerCount = 0;
    Inset LayerInsets[3]; // entries 1 and 2 are used
    std::unique_ptr<QTimer> BlinkTimer1;
    std::unique_ptr<QTimer> BlinkTimer2;

    TRoom &room() const { return m_room; }

private:
    void takeInPaw(std::unique_ptr<TShape> &paw, std::unique_ptr<QTimer> &timer);
    static void togglePen(TShape *paw);

    TRoom &m_room;
};

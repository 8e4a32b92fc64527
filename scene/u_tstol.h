// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table: a top, a narrower lower board between the legs, an invisible
// floor strip under it, and two slanted legs drawn on the main window.
#include "components/TColor.h"
#include "core/HintTarget.h"
#include "core/PawSize.h"

#include <cstdint>
#include <memory>

class QPainter;
class TKlocek;
class TRoom;

class TStol
{
public:
    // Builds the top, the lower board (hung 1.8 ball diameters under the top)
    // and the floor strip; sets the table's presence flag.
    TStol(TRoom &room, int ALeft, int ATop, int AWidth, std::int16_t AHeight, TColor AColor);
    ~TStol();
    TStol(const TStol &) = delete;
    TStol &operator=(const TStol &) = delete;

    // Draws the two legs with the given painter of the main window.
    void DrawLegs(QPainter &canvas) const;
    // Paws on the top, or under the table for HintTarget::UnderTable; the
    // size is measured on the top's height.
    void ShowPaws(HintTarget Target, PawSize Size);
    void HidePaws();

    // Destroyed by ~TStol strip first, top last.
    std::unique_ptr<TKlocek> TableTop;
    std::unique_ptr<TKlocek> LowerBoard;
    std::unique_ptr<TKlocek> FloorStrip;
    bool HintShown = false;

private:
    TRoom &m_room;
};

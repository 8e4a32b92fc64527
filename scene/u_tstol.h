// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table: a top, a narrower lower board between the legs, an invisible
// floor strip under it, and two slanted legs drawn on the main window.
#include "components/TColor.h"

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
    void ShowPaws(std::int16_t Exercise);
    void HidePaws();

    // Destroyed by ~TStol strip first, top last.
    std::unique_ptr<TKlocek> TableTop;
    std::unique_ptr<TKlocek> LowerBoard;
    std::unique_ptr<TKlocek> FloorStrip;
    bool HintShown = false;

private:
    TRoom &m_room;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lamp: a thin cord from the window's top edge (drawn, not solid) and a solid
// shade under it. Kind: 0 over the table top, 1 over the main box, 2 over the
// second box, 3 over the shelf.
#include "components/TColor.h"
#include "core/PawSize.h"

#include <cstdint>
#include <memory>

class TKlocek;
class TRoom;

class TLampa
{
public:
    TLampa(TRoom &room, int ALeft, int ACordWidth, int ACordHeight, TColor ACordColor, TColor AShadeColor, int AKind);
    ~TLampa();
    TLampa(const TLampa &) = delete;
    TLampa &operator=(const TLampa &) = delete;

    // Paws under the shade, of the given size measured on the shade.
    void ShowPaws(PawSize Size);
    void HidePaws();

    // Destroyed by ~TLampa shade first, then the cord.
    std::unique_ptr<TKlocek> Cord;
    std::unique_ptr<TKlocek> Shade;
    bool HintShown = false;
    int Kind = 0;

private:
    TRoom &m_room;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shelf on the wall: a board and two upright brackets behind it.
#include "components/TColor.h"
#include "core/PawSize.h"

#include <cstdint>
#include <memory>

class TKlocek;
class TRoom;
class TShape;

class TBookShelf
{
public:
    TBookShelf(TRoom &room, int ALeft, int AWidth, int AHeight, int ATop, TColor AColor);
    ~TBookShelf();
    TBookShelf(const TBookShelf &) = delete;
    TBookShelf &operator=(const TBookShelf &) = delete;

    // Paws on the board; the size is measured on the board's height.
    void ShowPaws(PawSize Size);
    void HidePaws();

    // Destroyed by ~TBookShelf board first (it takes its paws in), then the
    // brackets.
    std::unique_ptr<TKlocek> Board;
    std::unique_ptr<TShape> Bracket1;
    std::unique_ptr<TShape> Bracket2;
    bool HintShown = false;

private:
    TRoom &m_room;
};

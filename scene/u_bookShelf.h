// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shelf on the wall: a board and two upright brackets behind it.
#include "components/TColor.h"

#include <cstdint>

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

    void ShowPaws(std::int16_t Exercise);
    void HidePaws();

    TKlocek *Board = nullptr;
    TShape *Bracket1 = nullptr;
    TShape *Bracket2 = nullptr;
    bool HintShown = false;

private:
    TRoom &m_room;
};

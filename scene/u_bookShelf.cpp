// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/u_bookShelf.h"

#include "scene/TRoom.h"
#include "scene/u_tklocek.h"

#include <memory>

namespace {
// An upright bar standing across the board, two thirds above its top edge.
std::unique_ptr<TShape> makeBracket(QWidget *window, int left, int boardTop, int boardWidth, int boardHeight)
{
    auto b = std::make_unique<TShape>(window);
    b->setShape(TShapeType::stRectangle);
    // The bracket is half the board's width tall and half its height wide. For a board 200 wide
    // and 20 high: 100 tall, 10 wide, and its top at boardTop - 66.
    const int tall = boardWidth / 2;
    b->setWidth(boardHeight / 2);
    b->setLeft(left);
    b->setHeight(tall);
    b->setTop(boardTop - (tall / 3) * 2);
    b->show();
    // The bracket goes behind the board and the other controls, so the board covers its crossing.
    b->sendToBack();
    return b;
}
} // namespace

TBookShelf::TBookShelf(TRoom &room, int ALeft, int AWidth, int AHeight, int ATop, TColor AColor) : m_room(room)
{
    auto board = std::make_unique<TKlocek>(room, ALeft, ATop, AWidth, std::int16_t(AHeight), AColor);
    // Geometry is read back from the block, not taken from the arguments.
    const int L = board->Left(), W = board->Width(), h = board->Height(), T = board->Top();
    auto b1 = makeBracket(room.window, L + W / 8, T, W, h);
    // The second bracket mirrors the first: its right edge sits at seven eighths of the width. For
    // L 0, W 200, h 20: brackets at 25 and 165, each 10 wide.
    auto b2 = makeBracket(room.window, L + (W / 8) * 7 - h / 2, T, W, h);
    Board = std::move(board);
    Bracket1 = std::move(b1);
    Bracket2 = std::move(b2);
    HintShown = false;
    room.ShelfPresent = true;
}

TBookShelf::~TBookShelf()
{
    Board.reset(); // takes its paws in first
    Bracket1.reset();
    Bracket2.reset();
    m_room.ShelfPresent = false;
}

void TBookShelf::ShowPaws(PawSize Size)
{
    HintShown = true;
    // Paws go above the board, one per warm layer the board has recorded.
    Board->WystawLapki(0, pawPixels(Size, Board->Height(), m_room.BallRadius));
}

void TBookShelf::HidePaws()
{
    if (!HintShown)
        return;
    // Without the HintShown guard, a hide with no hint shown would still call into the board.
    Board->SchowajLapki();
    HintShown = false;
}

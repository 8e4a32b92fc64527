// SPDX-License-Identifier: GPL-3.0-or-later
// The room's furniture built from scene blocks: box, table, shelf, lamp and
// hanger. Their geometry, their cells in the scene map, their hint paws, the
// presence flags they keep, releasing a half-built object, and how they look.
#include "components/TShape.h"
#include "core/Exercises.h"
#include "scene/SceneMap.h"
#include "scene/TRoom.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {
// The hint target and paw size the exercise table gives exercise n.
const Exercises::Entry &exercise(int n) { return *Exercises::find(std::int16_t(n)); }

// Cell bounds in map coordinates, both ends inclusive: a block 592 wide that starts at x 296 ends
// at x1 887, not 888.
struct Rect {
    int x0, y0, x1, y1;
};

// Every cell of r (both ends included) has the code and the holder.
::testing::AssertionResult allCells(const SceneMap &m, Rect r, int code, const SceneHolder *holder)
{
    // Rows are walked top to bottom and each row left to right. The first bad cell ends the check,
    // so the message names only that cell. The code is tested before the holder, so a cell wrong
    // in both reports its code. A rectangle with x0 > x1 or y0 > y1 checks nothing and succeeds.
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            if (m.code(x, y) != code)
                return ::testing::AssertionFailure() << "code " << m.code(x, y) << " at " << x << "," << y;
            if (m.holder(x, y) != holder)
                return ::testing::AssertionFailure() << "holder differs at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

// A 1185 x 656 room (the main window's design size) with a 50-pixel ball.
class Room : public ::testing::Test
{
protected:
    // The ball is 50 x 50 and BallRadius is half of that. The table's lower board is placed from
    // the ball widget's height, which one test changes by resizing the widget alone.
    Room()
    {
        window.resize(1185, 656);
        ball.setGeometry(0, 0, 50, 50);
        room.Pilka = &ball;
        room.BallRadius = 25;
    }
    QWidget window;
    // Members are built in declaration order. The window comes first, so room and ball can take it
    // as parent, and it is destroyed last. room.Pilka is only set in the constructor body, once
    // ball exists.
    TRoom room{&window, 1185, 656};
    TShape ball{&window};
    SceneMap &map() { return room.map; }

    // The table's top is 296,393 and 592 x 36. The shelf's board comes out at 868,195 and 197 x
    // 18. The box spans x 30..149 and y 150..209, with 20-thick walls and bottom, and kind picks
    // which presence flag of the room it raises.
    std::unique_ptr<TStol> table() { return std::make_unique<TStol>(room, 296, 393, 592, std::int16_t(36), clTeal); }
    std::unique_ptr<TBookShelf> shelf() { return std::make_unique<TBookShelf>(room, 868, 197, 18, 195, clMaroon); }
    std::unique_ptr<TPudlo> box(std::int16_t kind)
    {
        return std::make_unique<TPudlo>(room, 30, 150, 60, 120, std::int16_t(20), kind, clBlue);
    }
};

// The height of a block's first paw, or -1 when it has none.
int pawHeight(const TKlocek *k) { return k->TsLapka1 ? k->TsLapka1->height() : -1; }
} // namespace

// ---------------------------------------------------------------- table

TEST_F(Room, TableBuildsTopLowerBoardAndFloorStrip)
{
    auto t = table();
    EXPECT_TRUE(room.TablePresent);
    EXPECT_EQ(t->TableTop->geometry(), QRect(296, 393, 592, 36));
    // The board's top is the table's bottom edge, 393 + 36 = 429, plus 1.8 x 50 = 90, which gives
    // 519. Its height is half the top's: 36 / 2 = 18.
    EXPECT_EQ(t->LowerBoard->geometry(), QRect(322, 519, 539, 18));
    EXPECT_EQ(t->LowerBoard->brushColor(), clTeal);
    // The strip starts at 652, four pixels above the 656-high window's bottom, and its cells run
    // to 687, so the map holds rows below the window edge.
    EXPECT_EQ(t->FloorStrip->geometry(), QRect(296, 652, 592, 36));
    EXPECT_TRUE(allCells(map(), {296, 393, 887, 428}, scSolid, t->TableTop.get()));
    EXPECT_TRUE(allCells(map(), {322, 519, 860, 536}, scSolid, t->LowerBoard.get()));
    EXPECT_TRUE(allCells(map(), {296, 652, 887, 687}, scSolid, t->FloorStrip.get()));
    // These four cells lie one step outside the lower board on each side, so the board's cells
    // neither spill over nor fall short.
    EXPECT_EQ(map().code(321, 519), scFree);
    EXPECT_EQ(map().code(861, 519), scFree);
    EXPECT_EQ(map().code(600, 518), scFree);
    EXPECT_EQ(map().code(600, 537), scFree);
}

TEST_F(Room, LowerBoardHangsOnePointEightBallsUnderTheTop)
{
    // 1.8 x the ball's height, rounded down.
    struct Case {
        int ball;
        int left, top, width, height;
        QRect lower;
    } cases[] = {
        {50, 296, 393, 592, 36, QRect(322, 519, 539, 18)},
        {64, 324, 414, 648, 38, QRect(351, 567, 594, 19)}, // 115.2
        {66, 100, 100, 131, 21, QRect(110, 239, 110, 10)}, // 118.8; 131 div 12 = 10
        {72, 486, 552, 912, 54, QRect(524, 735, 836, 27)}, // 129.6
    };
    // Each row traces top + height + floor(1.8 x ball) for the board's top and height div 2 for
    // its height: 414 + 38 + 115 = 567 and 38 / 2 = 19; 100 + 21 + 118 = 239 and 21 / 2 = 10.
    for (const Case &c : cases) {
        // Only the widget changes size; BallRadius stays 25 in every case.
        ball.resize(c.ball, c.ball);
        // The table is built on the stack, so each case's table is gone before the next one is
        // made.
        TStol t(room, c.left, c.top, c.width, std::int16_t(c.height), clTeal);
        EXPECT_EQ(t.LowerBoard->geometry(), c.lower) << "ball " << c.ball;
    }
}

TEST_F(Room, TableLegsRunFromUnderTheTopToTheFloor)
{
    auto t = table();
    // The canvas matches the room's 1185 x 656, so leg points are read at the coordinates they
    // were drawn at.
    QImage canvas(1185, 656, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The painter lives in its own block, so its painting has ended before any pixel is read.
        QPainter p(&canvas);
        t->DrawLegs(p);
    }
    // Left leg (370, 427) -> (296, 652); right leg (814, 427) -> (888, 652); 8 pixels wide.
    for (QPoint on : {QPoint(370, 428), QPoint(333, 539), QPoint(299, 648), QPoint(814, 428), QPoint(851, 539),
                      QPoint(885, 648), QPoint(336, 539), QPoint(848, 539)})
        EXPECT_EQ(canvas.pixelColor(on), QColor(Qt::black)) << on.x() << "," << on.y();
    // The off points sit about ten pixels beside each leg or halfway between the legs, and 370,415
    // lies inside the table top, above where the left leg starts.
    for (QPoint off :
         {QPoint(380, 427), QPoint(343, 539), QPoint(823, 427), QPoint(841, 539), QPoint(600, 539), QPoint(370, 415)})
        EXPECT_EQ(canvas.pixelColor(off), QColor(Qt::white)) << off.x() << "," << off.y();
    // The legs are not entered in the map.
    EXPECT_EQ(map().code(333, 539), scFree);
}

TEST_F(Room, TablePawSizesFollowTheExercise)
{
    auto t = table();
    struct Case {
        std::int16_t exercise;
        int top, lower, strip; // paw heights; -1: no paw
    } cases[] = {
        {1, 18, -1, -1}, {2, 24, -1, -1}, {6, 24, -1, -1}, {7, 24, -1, -1},
        {3, 32, -1, -1}, {4, 32, -1, -1}, {5, 32, -1, -1}, {8, -1, 18, 18},
    };
    for (const Case &c : cases) {
        // Each block is warmed before the paws are asked for and cooled again at the end of the
        // pass, so every exercise starts from the same three warm blocks.
        for (TKlocek *k : {t->TableTop.get(), t->LowerBoard.get(), t->FloorStrip.get()})
            k->OgrzejWarstwe(0, 5, 0, 0, true);
        // Exercise 8 puts its paws under the table, on the lower board and the floor strip, and
        // none on the top. The other exercises use only the top, with paws 18, 24 or 32 high.
        t->ShowPaws(exercise(c.exercise).hint, exercise(c.exercise).paw);
        EXPECT_TRUE(t->HintShown);
        EXPECT_EQ(pawHeight(t->TableTop.get()), c.top) << "exercise " << c.exercise;
        EXPECT_EQ(pawHeight(t->LowerBoard.get()), c.lower) << "exercise " << c.exercise;
        EXPECT_EQ(pawHeight(t->FloorStrip.get()), c.strip) << "exercise " << c.exercise;
        // HidePaws has to take back whatever ShowPaws put out, whichever block got it, before the
        // next pass warms the blocks again.
        t->HidePaws();
        EXPECT_FALSE(t->HintShown);
        for (TKlocek *k : {t->TableTop.get(), t->LowerBoard.get(), t->FloorStrip.get()}) {
            EXPECT_EQ(k->TsLapka1, nullptr);
            EXPECT_FALSE(k->PawsVisible);
            k->OgrzejWarstwe(0, 5, 0, 0, false);
        }
    }
}

TEST_F(Room, UnderTheTablePawsStandOnLowerBoardAndFloorStrip)
{
    auto t = table();
    // Warming with 10 and 10 trims the paw by ten pixels at each end, so the board's 322 and 539
    // become 332 and 519. The strip, warmed with zeros, gets a paw its full 592 wide.
    t->LowerBoard->OgrzejWarstwe(0, 5, 10, 10, true);
    t->FloorStrip->OgrzejWarstwe(0, 5, 0, 0, true);
    t->ShowPaws(exercise(8).hint, exercise(8).paw);
    ASSERT_NE(t->LowerBoard->TsLapka1, nullptr);
    ASSERT_NE(t->FloorStrip->TsLapka1, nullptr);
    // Each paw stands right on its block: 519 - 18 = 501 and 652 - 18 = 634.
    EXPECT_EQ(t->LowerBoard->TsLapka1->geometry(), QRect(332, 501, 519, 18));
    EXPECT_EQ(t->FloorStrip->TsLapka1->geometry(), QRect(296, 634, 592, 18));
    EXPECT_TRUE(allCells(map(), {296, 634, 887, 651}, scPaw, t->FloorStrip.get()));
    t->HidePaws();
    // The check reaches one column past the paw, to 888, so nothing is left beside it either.
    EXPECT_TRUE(allCells(map(), {296, 634, 888, 651}, scFree, nullptr));
}

TEST_F(Room, TableHidePawsWithoutShowPawsLeavesPawsOut)
{
    auto t = table();
    t->TableTop->OgrzejWarstwe(0, 5, 0, 0, true);
    t->TableTop->WystawLapki(0, 10); // put out by someone else
    // HintShown is false here, so HidePaws has nothing of its own to take back, and the paw from
    // WystawLapki stays out.
    t->HidePaws();
    EXPECT_NE(t->TableTop->TsLapka1, nullptr);
    EXPECT_TRUE(t->TableTop->PawsVisible);
}

// ---------------------------------------------------------------- shelf

TEST_F(Room, ShelfBoardAndBrackets)
{
    auto s = shelf();
    EXPECT_TRUE(room.ShelfPresent);
    // From the builder's arguments (868, 197, 18, 195) the board is 197 wide and 18 high, at left
    // 868 and top 195.
    EXPECT_EQ(s->Board->geometry(), QRect(868, 195, 197, 18));
    EXPECT_EQ(s->Board->brushColor(), clMaroon);
    EXPECT_EQ(s->Bracket1->geometry(), QRect(892, 131, 9, 98));
    EXPECT_EQ(s->Bracket2->geometry(), QRect(1027, 131, 9, 98));
    // The right bracket's last column is 1035, inside the board's last column 868 + 197 - 1 =
    // 1064.
    EXPECT_EQ(s->Bracket2->Left() + s->Bracket2->Width() - 1, 1035);
    for (const TShape *b : {s->Bracket1.get(), s->Bracket2.get()}) {
        EXPECT_EQ(b->shape(), TShapeType::stRectangle);
        EXPECT_EQ(b->brushColor(), clWhite);
        EXPECT_EQ(b->penColor(), clBlack);
        EXPECT_EQ(b->parentWidget(), &window);
    }
    // Only the board is solid; the ball passes across the brackets.
    EXPECT_TRUE(allCells(map(), {868, 195, 1064, 212}, scSolid, s->Board.get()));
    // A bracket's cells above the board, below it and on the top bracket row are free, because the
    // brackets are drawn but never entered in the map.
    EXPECT_EQ(map().code(895, 150), scFree);
    EXPECT_EQ(map().code(895, 220), scFree);
    EXPECT_EQ(map().code(1030, 131), scFree);
}

TEST_F(Room, ShelfPawSizesFollowTheExercise)
{
    auto s = shelf();
    struct Case {
        std::int16_t exercise;
        int size;
    } cases[] = {{26, 12}, {27, 25}, {28, 32}, {29, 32}, {30, 32}, {31, 16}, {32, 16}};
    for (const Case &c : cases) {
        s->Board->OgrzejWarstwe(0, 5, 0, 0, true);
        // The shelf's ShowPaws takes only a paw size, with no hint target. The paw spans the
        // board's full width and sits on it; exercise 27, for example, gives 25 rows from 170 to
        // 194.
        s->ShowPaws(exercise(c.exercise).paw);
        EXPECT_TRUE(s->HintShown);
        ASSERT_NE(s->Board->TsLapka1, nullptr);
        EXPECT_EQ(s->Board->TsLapka1->geometry(), QRect(868, 195 - c.size, 197, c.size)) << "exercise " << c.exercise;
        s->HidePaws();
        EXPECT_FALSE(s->HintShown);
        EXPECT_EQ(s->Board->TsLapka1, nullptr);
        s->Board->OgrzejWarstwe(0, 5, 0, 0, false);
    }
    // After the loop the board is warmed again and given a paw directly, not through the shelf, to
    // check that HidePaws keys on the shelf's HintShown.
    s->Board->OgrzejWarstwe(0, 5, 0, 0, true);
    s->Board->WystawLapki(0, 10);
    s->HidePaws(); // nothing shown through the shelf: nothing taken in
    EXPECT_NE(s->Board->TsLapka1, nullptr);
}

// ---------------------------------------------------------------- box

TEST_F(Room, BoxBlocksPointsAndCells)
{
    // Kind 1 is the one that raises MainBoxPresent.
    auto b = box(1);
    EXPECT_TRUE(room.MainBoxPresent);
    EXPECT_EQ(b->LeftWall->geometry(), QRect(30, 150, 20, 60));
    EXPECT_EQ(b->RightWall->geometry(), QRect(130, 150, 20, 60));
    EXPECT_EQ(b->BoxBottom->geometry(), QRect(30, 190, 120, 20));
    // Corners is read from index 1 to 5: the outer top-left, the two inner tops of the walls, the
    // outer top-right, and the outer bottom-right at 150,210, one past the last box cell 149,209.
    const QPoint points[] = {{30, 150}, {50, 150}, {130, 150}, {150, 150}, {150, 210}};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(b->Corners[i], points[i - 1]) << "P" << i;
    EXPECT_TRUE(allCells(map(), {30, 150, 49, 189}, scSolid, b->LeftWall.get()));
    EXPECT_TRUE(allCells(map(), {130, 150, 149, 189}, scSolid, b->RightWall.get()));
    // The bottom is made last, so it holds the end squares it shares with the walls.
    EXPECT_TRUE(allCells(map(), {30, 190, 149, 209}, scSolid, b->BoxBottom.get()));
    // The box's inside, between the walls and above the bottom, holds no cells.
    EXPECT_TRUE(allCells(map(), {50, 150, 129, 189}, scFree, nullptr));
    // One cell past the top, the right side and the bottom of the box is free, so the box fills
    // exactly its 120 x 60 area.
    EXPECT_EQ(map().code(30, 149), scFree);
    EXPECT_EQ(map().code(150, 200), scFree);
    EXPECT_EQ(map().code(100, 210), scFree);
    // Until Close is called the box has no lid and no inside, yet it already blocks.
    EXPECT_EQ(b->Lid, nullptr);
    EXPECT_FALSE(b->LidPresent);
    EXPECT_FALSE(b->InsidePresent);
    EXPECT_TRUE(b->Blocking);
}

TEST_F(Room, ClosingAddsSolidLidAndHatchedInside)
{
    auto b = box(4);
    // Close adds a lid 20 rows above the walls, at 150 - 20 = 130, across the full 120 width and
    // in the box's own colour.
    b->Close();
    ASSERT_TRUE(b->LidPresent);
    ASSERT_TRUE(b->InsidePresent);
    EXPECT_EQ(b->Lid->geometry(), QRect(30, 130, 120, 20));
    EXPECT_EQ(b->Lid->brushColor(), clBlue);
    EXPECT_TRUE(allCells(map(), {30, 130, 149, 149}, scSolid, b->Lid.get()));
    // The inside covers x 50..129 between the walls and rows 150..190, one row lower than the free
    // area 150..189 checked below.
    EXPECT_EQ(b->Inside->geometry(), QRect(50, 150, 80, 41));
    EXPECT_EQ(b->Inside->brushColor(), clYellow);
    EXPECT_EQ(b->Inside->brushStyle(), TBrushStyle::bsDiagCross);
    EXPECT_EQ(b->Inside->penStyle(), TPenStyle::psClear);
    EXPECT_FALSE(b->Inside->isHidden());
    // The inside is not entered in the map.
    EXPECT_TRUE(allCells(map(), {50, 150, 129, 189}, scFree, nullptr));
}

TEST_F(Room, PutInsideStandsTheBallOnTheBottom)
{
    auto b = box(2);
    ball.resize(40, 40);
    ball.move(5, 7);
    ball.hide();
    // Centred, the 40-wide ball lands at 50 + (80 - 40) / 2 = 70 in the free width 50..129. Its
    // bottom rests on row 189, the last free row above the bottom at 190, so y = 190 - 40 = 150.
    // PutInside also shows the hidden ball.
    b->PutInside(&ball, true);
    EXPECT_EQ(ball.pos(), QPoint(70, 150));
    EXPECT_EQ(room.RestingBottom, 189);
    EXPECT_FALSE(ball.isHidden());
    // Not centred: the ball keeps its x.
    ball.move(33, 0);
    ball.resize(20, 30);
    // The same bottom row gives y = 190 - 30 = 160 for the 30-high ball.
    b->PutInside(&ball, false);
    EXPECT_EQ(ball.pos(), QPoint(33, 160));
    EXPECT_EQ(room.RestingBottom, 189);
}

TEST_F(Room, UnblockFreesTheCellsButKeepsTheBlocksOnScreen)
{
    // The left wall stays solid unless the box is the main box.
    struct Case {
        std::int16_t kind;
        int leftWallCode;
    } cases[] = {{1, scFree}, {2, scSolid}, {4, scSolid}};
    for (const Case &c : cases) {
        // Each pass builds a fresh box, and the previous one has already been destroyed by reset.
        auto b = box(c.kind);
        b->Close();
        b->Unblock();
        EXPECT_FALSE(b->Blocking);
        EXPECT_TRUE(allCells(map(), {30, 130, 149, 149}, scFree, nullptr)) << "kind " << c.kind;
        // From x 50 rightwards every row of the right wall and the bottom is free, whatever the
        // kind. Only the left wall differs, and it is sampled at its two corners.
        EXPECT_TRUE(allCells(map(), {50, 150, 149, 209}, scFree, nullptr)) << "kind " << c.kind;
        EXPECT_EQ(map().code(30, 150), c.leftWallCode) << "kind " << c.kind;
        EXPECT_EQ(map().code(49, 189), c.leftWallCode) << "kind " << c.kind;
        // Unblock changes only the map; no block is hidden.
        for (const TKlocek *k : {b->LeftWall.get(), b->RightWall.get(), b->BoxBottom.get(), b->Lid.get()})
            EXPECT_FALSE(k->isHidden());
        // Destroying the box releases every cell it still holds, including a left wall that
        // Unblock kept solid.
        b.reset();
        EXPECT_EQ(map().cellsInUse(), 0u);
    }
}

TEST_F(Room, BoxPawsFollowTheExercise)
{
    // room.Table owns this table for the rest of the test; t only borrows it.
    room.Table = table(); // the side paws go on the room's table top
    TStol *t = room.Table.get();
    auto b = box(1);
    b->Close();
    struct Case {
        std::int16_t exercise;
        const char *block; // which block gets the paw
        int size;
    } cases[] = {
        {9, "lid", 20},     {11, "lid", 20},   {14, "lid", 20},   {25, "lid", 20},
        {10, "bottom", 40}, {19, "table", 84}, {20, "table", 84}, {15, "table", 40},
        {18, "table", 40},  {21, "table", 40}, {30, "", 0},
    };
    for (const Case &c : cases) {
        // All three blocks are warmed with 20 and 20 every pass, so whichever one the exercise
        // picks can take the paw.
        for (TKlocek *k : {b->Lid.get(), b->BoxBottom.get(), t->TableTop.get()})
            k->OgrzejWarstwe(0, 5, 20, 20, true);
        b->ShowPaws(exercise(c.exercise).hint, exercise(c.exercise).paw);
        EXPECT_TRUE(b->HintShown);
        const std::string which = c.block;
        // Exactly one block gets a paw, except for exercise 30, where none does and HintShown is
        // still set.
        EXPECT_EQ(pawHeight(b->Lid.get()), which == "lid" ? c.size : -1) << "exercise " << c.exercise;
        EXPECT_EQ(pawHeight(b->BoxBottom.get()), which == "bottom" ? c.size : -1) << "exercise " << c.exercise;
        EXPECT_EQ(pawHeight(t->TableTop.get()), which == "table" ? c.size : -1) << "exercise " << c.exercise;
        if (which == "bottom") { // above the bottom, inside the box
            // The 20 and 20 trim turns the bottom's 30..149 into 50..129, 80 wide. The 40-high paw
            // stands on row 190, so it starts at 190 - 40 = 150.
            EXPECT_EQ(b->BoxBottom->TsLapka1->geometry(), QRect(50, 150, 80, 40));
        }
        b->HidePaws();
        EXPECT_FALSE(b->HintShown);
        for (TKlocek *k : {b->Lid.get(), b->BoxBottom.get(), t->TableTop.get()}) {
            EXPECT_FALSE(k->PawsVisible);
            k->OgrzejWarstwe(0, 5, 0, 0, false);
        }
    }
}

TEST_F(Room, BoxPresenceFlagsFollowTheKind)
{
    struct Case {
        std::int16_t kind;
        // A pointer to a bool member of TRoom, so one table can name each kind's flag.
        bool TRoom::*flag;
    } cases[] = {{1, &TRoom::MainBoxPresent}, {2, &TRoom::BallBoxPresent}, {4, &TRoom::SecondBoxPresent}};
    for (const Case &c : cases) {
        auto b = box(c.kind);
        // Only the flag of the kind just built is up; the other two stay down.
        for (const Case &o : cases)
            EXPECT_EQ(room.*o.flag, o.kind == c.kind) << "kind " << c.kind << " flag of " << o.kind;
        // The box is closed before it goes, so its lid's cells have to be released too.
        b->Close();
        b.reset();
        EXPECT_FALSE(room.*c.flag);
        EXPECT_EQ(map().cellsInUse(), 0u);
    }
}

TEST_F(Room, DestroyingABoxWithPawsOutFreesEverything)
{
    auto b = box(1);
    b->Close();
    b->Lid->OgrzejWarstwe(0, 5, 0, 0, true);
    b->ShowPaws(exercise(9).hint, exercise(9).paw);
    ASSERT_NE(b->Lid->TsLapka1, nullptr);
    // The children are counted after the paw is out, so the paw is among those that must go.
    const int children = window.children().size();
    b.reset();
    EXPECT_EQ(map().cellsInUse(), 0u);
    // Four blocks, the inside and the paw are gone from the window.
    EXPECT_EQ(window.children().size(), children - 6);
}

// ---------------------------------------------------------------- lamp

TEST_F(Room, LampCordAndShade)
{
    // The last argument is the lamp's kind, the index into LampKindPresent.
    TLampa lamp(room, 588, 8, 184, clGray, clGreen, 0);
    EXPECT_EQ(lamp.Cord->geometry(), QRect(588, 0, 8, 184));
    EXPECT_EQ(lamp.Cord->brushColor(), clGray);
    // The shade is centred under the cord and starts where the cord ends: 588 + 8 / 2 = 592 = 576
    // + 32 / 2, and its top is 0 + 184.
    EXPECT_EQ(lamp.Shade->geometry(), QRect(576, 184, 32, 24));
    EXPECT_EQ(lamp.Shade->brushColor(), clGreen);
    // The cord does not stop the ball; the shade does.
    EXPECT_TRUE(allCells(map(), {588, 0, 595, 183}, scFree, nullptr));
    EXPECT_TRUE(allCells(map(), {576, 184, 607, 207}, scSolid, lamp.Shade.get()));
    // The cord lies behind everything on the window.
    EXPECT_EQ(window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).first(), lamp.Cord.get());

    // The two warmings of layer 2 split the 32-wide shade into two paws, 576..591 and 592..607,
    // each 16 high with BallRadius 25.
    lamp.Shade->OgrzejWarstwe(2, 5, 0, 16, true);
    lamp.Shade->OgrzejWarstwe(2, 5, 16, 0, true);
    lamp.ShowPaws(PawSize::TwoThirdsRadius);
    EXPECT_TRUE(lamp.HintShown);
    ASSERT_NE(lamp.Shade->TsLapka2, nullptr);
    // Both paws hang below the shade, from row 184 + 24 = 208.
    EXPECT_EQ(lamp.Shade->TsLapka1->geometry(), QRect(576, 208, 16, 16));
    EXPECT_EQ(lamp.Shade->TsLapka2->geometry(), QRect(592, 208, 16, 16));
    EXPECT_TRUE(allCells(map(), {576, 208, 607, 223}, scPaw, lamp.Shade.get()));
    lamp.HidePaws();
    EXPECT_FALSE(lamp.HintShown);
    EXPECT_FALSE(lamp.Shade->PawsVisible);
    // This check runs one cell wider and one row deeper than the paws.
    EXPECT_TRUE(allCells(map(), {576, 208, 608, 224}, scFree, nullptr));
    lamp.HidePaws(); // again: nothing
    EXPECT_FALSE(lamp.HintShown);
}

TEST_F(Room, LampFlagsAndCountAcrossCreateAndDestroy)
{
    // Kinds 0 and 3 are used, so the flags of kinds 1 and 2 show that the kinds are kept apart.
    auto first = std::make_unique<TLampa>(room, 588, 8, 184, clGray, clGreen, 0);
    auto second = std::make_unique<TLampa>(room, 900, 8, 100, clGray, clGreen, 3);
    EXPECT_EQ(room.LampCount, 2);
    EXPECT_TRUE(room.LampPresent);
    EXPECT_TRUE(room.LampKindPresent[0]);
    EXPECT_FALSE(room.LampKindPresent[1]);
    EXPECT_FALSE(room.LampKindPresent[2]);
    EXPECT_TRUE(room.LampKindPresent[3]);

    // The first lamp is destroyed with its paws out.
    first->Shade->OgrzejWarstwe(2, 5, 0, 0, true);
    first->ShowPaws(PawSize::TwoThirdsRadius);
    first.reset();
    // LampPresent stays up while the count is above zero; only the destroyed lamp's kind flag
    // drops.
    EXPECT_EQ(room.LampCount, 1);
    EXPECT_TRUE(room.LampPresent);
    EXPECT_FALSE(room.LampKindPresent[0]);
    EXPECT_TRUE(room.LampKindPresent[3]);
    // The shade's and the paws' cells, 576..608 by 184..224, have all been released.
    EXPECT_TRUE(allCells(map(), {576, 184, 608, 224}, scFree, nullptr));

    second.reset();
    EXPECT_EQ(room.LampCount, 0);
    EXPECT_FALSE(room.LampPresent);
    EXPECT_FALSE(room.LampKindPresent[3]);
    EXPECT_EQ(map().cellsInUse(), 0u);
}

// ---------------------------------------------------------------- hanger

TEST_F(Room, HangerPegNailAndZone)
{
    // The arguments are the centre 592,196, the radius 6 and the colour.
    TWieszak h(room, 592, 196, 6, clSilver);
    // The peg is 2 x 6 + 1 = 13 wide around the centre, from 592 - 6 = 586. The nail head is 6
    // wide, from 592 - 3 = 589.
    EXPECT_EQ(h.Peg->geometry(), QRect(586, 190, 13, 13));
    EXPECT_EQ(h.Peg->shape(), TShapeType::stCircle);
    EXPECT_EQ(h.Peg->brushColor(), clSilver);
    EXPECT_EQ(h.NailHead->geometry(), QRect(589, 193, 6, 6));
    EXPECT_EQ(h.NailHead->shape(), TShapeType::stCircle);
    EXPECT_EQ(h.NailHead->brushColor(), clGray);
    EXPECT_EQ(h.PegX, 592);
    EXPECT_EQ(h.PegY, 196);
    EXPECT_TRUE(h.ShownState);
    // The nail head is drawn over the peg.
    const auto kids = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // A later child lies higher, so the nail head, made after the peg, is drawn over it.
    EXPECT_LT(kids.indexOf(h.Peg.get()), kids.indexOf(h.NailHead.get()));
    // Neither is in the map; only the zone, and only while marked.
    EXPECT_EQ(map().cellsInUse(), 0u);

    h.MarkZone(true);
    // The hanger itself holds the zone's warm cells, which cover x 586..599 and rows 184..203
    // around the centre.
    EXPECT_TRUE(allCells(map(), {586, 184, 599, 203}, scWarm, &h));
    // One cell past each side of the zone stays free.
    for (QPoint out : {QPoint(585, 190), QPoint(600, 190), QPoint(590, 183), QPoint(590, 204)})
        EXPECT_EQ(map().code(out.x(), out.y()), scFree) << out.x() << "," << out.y();
    // Clearing leaves the hanger as holder of the free cells.
    h.MarkZone(false);
    EXPECT_TRUE(allCells(map(), {586, 184, 599, 203}, scFree, &h));
}

TEST_F(Room, HangerRingBlinksAndGoes)
{
    TWieszak h(room, 592, 196, 6, clSilver);
    h.HideRing(); // no ring: nothing
    h.HidePaws(); // no hint: nothing
    EXPECT_EQ(h.Ring, nullptr);
    // ShowPaws makes the ring and its timer together.
    h.ShowPaws();
    EXPECT_TRUE(h.HintShown);
    EXPECT_TRUE(h.RingShown);
    ASSERT_NE(h.Ring, nullptr);
    EXPECT_EQ(h.Ring->geometry(), QRect(575, 179, 36, 36));
    EXPECT_EQ(h.Ring->shape(), TShapeType::stCircle);
    EXPECT_EQ(h.Ring->brushStyle(), TBrushStyle::bsClear);
    EXPECT_EQ(h.Ring->penStyle(), TPenStyle::psDot);
    EXPECT_FALSE(h.Ring->isHidden());
    ASSERT_NE(h.RingTimer, nullptr);
    EXPECT_TRUE(h.RingTimer->isActive());
    EXPECT_EQ(h.RingTimer->interval(), 100);
    // The tick is called by hand with the timer it came from, so the test steps the blink without
    // waiting. Each tick swaps dotted and dashed.
    h.BlinkTimerTick(h.RingTimer.get());
    EXPECT_EQ(h.Ring->penStyle(), TPenStyle::psDash);
    h.BlinkTimerTick(h.RingTimer.get());
    EXPECT_EQ(h.Ring->penStyle(), TPenStyle::psDot);
    // The ring is not in the map.
    EXPECT_EQ(map().cellsInUse(), 0u);
    // HidePaws deletes the ring and its timer, leaving both pointers null.
    h.HidePaws();
    EXPECT_FALSE(h.HintShown);
    EXPECT_FALSE(h.RingShown);
    EXPECT_EQ(h.Ring, nullptr);
    EXPECT_EQ(h.RingTimer, nullptr);
}

TEST_F(Room, HangerSetShownActsOnlyOnAChange)
{
    TWieszak h(room, 592, 196, 6, clSilver);
    EXPECT_FALSE(h.Peg->isHidden());
    EXPECT_FALSE(h.NailHead->isHidden());
    // The constructor recorded "shown": asking again changes nothing.
    h.Peg->hide();
    // SetShown compares with ShownState, not with what the widgets show, so the peg hidden by hand
    // stays hidden.
    h.SetShown(true);
    EXPECT_TRUE(h.Peg->isHidden());
    h.Peg->show();

    // A real change hides both widgets and records the new state.
    h.SetShown(false);
    EXPECT_TRUE(h.Peg->isHidden());
    EXPECT_TRUE(h.NailHead->isHidden());
    EXPECT_FALSE(h.ShownState);
    h.NailHead->show();
    h.SetShown(false); // no change: the nail head stays as it is
    EXPECT_FALSE(h.NailHead->isHidden());
    // Going from false to true is a change again, so the peg comes back and ShownState is updated.
    h.SetShown(true);
    EXPECT_FALSE(h.Peg->isHidden());
    EXPECT_TRUE(h.ShownState);
}

TEST_F(Room, HangerCountAndDestroyClearsZoneAndRing)
{
    // With two hangers, destroying one must leave the count at 1 and HangerPresent up.
    auto a = std::make_unique<TWieszak>(room, 592, 196, 6, clSilver);
    auto b = std::make_unique<TWieszak>(room, 300, 100, 6, clSilver);
    EXPECT_EQ(room.HangerCount, 2);
    EXPECT_TRUE(room.HangerPresent);
    // The children are counted before the ring exists, so a drop of two after the reset means the
    // ring went along with the peg and nail head.
    const int children = window.children().size();
    a->MarkZone(true);
    a->ShowPaws();
    a.reset();
    EXPECT_EQ(room.HangerCount, 1);
    EXPECT_TRUE(room.HangerPresent);
    // The centre cell, inside the marked zone, is free after the reset.
    EXPECT_EQ(map().code(592, 196), scFree);
    EXPECT_EQ(window.children().size(), children - 2); // peg and nail head; ring gone too
    b.reset();
    EXPECT_EQ(room.HangerCount, 0);
    EXPECT_FALSE(room.HangerPresent);
}

// ---------------------------------------------------------------- half-built objects

// When the map has no holder left for a block, the object being built fails;
// what it had built already must go again, with its cells.
TEST_F(Room, AFailedConstructionReleasesWhatWasBuilt)
{
    struct Case {
        const char *what;
        int freeIds; // holders the object gets before the failure
    } cases[] = {{"box", 1}, {"box", 2}, {"table", 1}, {"table", 2}, {"lamp", 1}};
    // filler lives inside the loop body, so all its ids go back to the map before the next case
    // starts.
    for (const Case &c : cases) {
        // Use up every holder id but the given number.
        std::vector<std::unique_ptr<SceneHolder>> filler;
        // Making SceneHolders throws std::length_error once the map has no holder id left, and the
        // loop runs until that happens.
        try {
            for (;;)
                filler.push_back(std::make_unique<SceneHolder>(map()));
        } catch (const std::length_error &) {
        }
        // Destroying the last freeIds fillers hands exactly that many ids back to the map.
        filler.resize(filler.size() - std::size_t(c.freeIds));
        // The count is taken before the attempt, so any widget the half-built object made and did
        // not delete shows up as a difference.
        const int children = window.children().size();
        const std::string what = c.what;
        // Each object is a temporary that would go at the end of its statement if it were built;
        // the test expects the throw instead.
        EXPECT_THROW(
            {
                if (what == "box")
                    TPudlo(room, 30, 150, 60, 120, std::int16_t(20), std::int16_t(1), clBlue);
                else if (what == "table")
                    TStol(room, 296, 393, 592, std::int16_t(36), clTeal);
                else
                    TLampa(room, 588, 8, 184, clGray, clGreen, 0);
            },
            std::length_error)
            << what << " with " << c.freeIds;
        // The fillers are still alive here, and the map is expected to report no cells in use
        // while they hold their ids.
        EXPECT_EQ(map().cellsInUse(), 0u) << what << " with " << c.freeIds;
        EXPECT_EQ(window.children().size(), children) << what << " with " << c.freeIds;
        // Every flag is checked in each case, so a failed box must not leave the table's or the
        // lamp's flags up either.
        EXPECT_FALSE(room.MainBoxPresent);
        EXPECT_FALSE(room.TablePresent);
        EXPECT_EQ(room.LampCount, 0);
        EXPECT_FALSE(room.LampPresent);
        EXPECT_FALSE(room.LampKindPresent[0]);
    }
}

// ---------------------------------------------------------------- pixels

namespace {
// How many pixels of the rectangle have the colour.
int countColour(const QImage &img, const QRect &r, const QColor &c)
{
    // The loops cover the rectangle's rows top..bottom and columns left..right, both inclusive as
    // QRect gives them. Each matching pixel adds one through the bool.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}
} // namespace

TEST_F(Room, ObjectsDrawAsTheyShould)
{
    // The ball is hidden so that it covers nothing that is probed.
    ball.hide();
    auto t = table();
    auto s = shelf();
    auto b = box(4);
    b->Close();
    TLampa lamp(room, 588, 8, 184, clGray, clGreen, 0);
    // This hanger has radius 12 at 400,100, so the probe 9 pixels left of the centre is expected
    // to show the peg, not the nail head.
    TWieszak h(room, 400, 100, 12, clSilver);
    t->TableTop->OgrzejWarstwe(0, 5, 0, 0, true);
    t->ShowPaws(exercise(1).hint, exercise(1).paw); // paw 296, 375, 592 x 18
    window.show();
    // grab renders the window and its children into a pixmap, which is converted to RGB32 so that
    // pixel colours compare exactly.
    const QImage img = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Places that no object covers show the window's palette background.
    const QColor background = window.palette().color(QPalette::Window);
    // These are the RGB values expected for the cl colours the objects were given.
    const QColor teal(0, 128, 128), black(Qt::black), blue(0, 0, 255), yellow(255, 255, 0), grey(128, 128, 128),
        silver(192, 192, 192), green(0, 128, 0), maroon(128, 0, 0), white(Qt::white);

    struct Probe {
        const char *what;
        QPoint at;
        QColor colour;
    } probes[] = {
        {"table top", {600, 410}, teal},
        {"table top outline", {296, 400}, black},
        {"lower board", {600, 527}, teal},
        {"floor strip is not seen", {600, 654}, background},
        {"box wall", {40, 170}, blue},
        {"box lid", {90, 140}, blue},
        {"lamp cord", {591, 100}, grey},
        {"lamp shade", {592, 196}, green},
        {"nail head", {400, 100}, grey},
        {"peg", {391, 100}, silver},
        {"shelf board over the bracket", {896, 204}, maroon},
        {"bracket above the board", {896, 150}, white},
        {"inside the paw", {600, 384}, background},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(img.pixelColor(p.at), p.colour) << p.what;

    // The inside of the closed box: yellow hatch lines with the wall showing between them.
    const QRect inside(50, 150, 80, 40);
    // The inside is 80 x 40 = 3200 pixels, so the yellow count must lie between 320 and 2880: a
    // hatch, neither empty nor filled.
    const int hatch = countColour(img, inside, yellow);
    EXPECT_GT(hatch, inside.width() * inside.height() / 10);
    EXPECT_LT(hatch, inside.width() * inside.height() * 9 / 10);
    EXPECT_GT(countColour(img, inside, background), 0);

    // The paw's frame is dotted: black and background alternate along its top edge.
    const QRect edge(320, 375, 540, 1);
    const int dots = countColour(img, edge, black);
    EXPECT_GT(dots, edge.width() / 4);
    EXPECT_LT(dots, edge.width() * 3 / 4);
}

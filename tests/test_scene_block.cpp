// SPDX-License-Identifier: GPL-3.0-or-later
// The scene map and the scene block: marking, warming, paws and their cells.
#include "scene/SceneMap.h"
#include "scene/TRoom.h"
#include "scene/u_tklocek.h"

#include <QSize>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Corners are inclusive on both ends, as the loops below use <=; {100, 200, 399, 219} is the
// fixture block's 300 x 20 cells.
struct Rect {
    int x0, y0, x1, y1;
};

// Every cell of r has the code, and (when given) the holder.
::testing::AssertionResult allCells(const SceneMap &m, Rect r, int code, const SceneHolder *holder,
                                    bool checkHolder = true)
{
    // Rows are scanned top to bottom and each row left to right, and the first cell that differs
    // ends the scan, so a failure names that cell.
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            if (m.code(x, y) != code)
                return ::testing::AssertionFailure() << "code " << m.code(x, y) << " at " << x << "," << y;
            // With checkHolder false only the code is compared, for cells whose holder does not
            // matter to the test.
            if (checkHolder && m.holder(x, y) != holder)
                return ::testing::AssertionFailure() << "holder differs at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

// Each test gets a fresh window, a 1297 x 691 room and a 300 x 20 teal block at 100,200. The
// members are destroyed in reverse order, so the block is destroyed while its room and map still
// exist.
class SceneBlock : public ::testing::Test
{
protected:
    QWidget window;
    std::unique_ptr<TRoom> room = std::make_unique<TRoom>(&window, 1297, 691);
    std::unique_ptr<TKlocek> block = std::make_unique<TKlocek>(*room, 100, 200, 300, std::int16_t(20), clTeal);
    SceneMap &map() { return room->map; }
};
} // namespace

TEST_F(SceneBlock, CreatingMarksItsRectangleSolidAndDestroyingFreesIt)
{
    // A block at 100,200 that is 300 wide and 20 high fills x 100..399 and y 200..219; the three
    // checks after this one probe a cell just past its left, right and bottom edges.
    EXPECT_TRUE(allCells(map(), {100, 200, 399, 219}, scSolid, block.get()));
    EXPECT_EQ(map().code(99, 200), scFree);
    EXPECT_EQ(map().code(400, 219), scFree);
    EXPECT_EQ(map().code(100, 220), scFree);
    // reset runs the block's destructor while the room still lives, and that returns the cells to
    // free with no holder.
    block.reset();
    EXPECT_TRUE(allCells(map(), {100, 200, 399, 219}, scFree, nullptr));
}

TEST_F(SceneBlock, WarmTopLayerAndPawAboveIt)
{
    // With these arguments the warm strip is x 110..379 and y 200..204: 10 in from the left, 20 in
    // from the right and 5 rows deep. The solid checks below probe one cell past three of its
    // edges.
    block->OgrzejWarstwe(0, 5, 10, 20, true);
    EXPECT_TRUE(allCells(map(), {110, 200, 379, 204}, scWarm, block.get()));
    EXPECT_EQ(map().code(109, 200), scSolid);
    EXPECT_EQ(map().code(380, 200), scSolid);
    EXPECT_EQ(map().code(110, 205), scSolid);

    // A side 0 paw 8 high sits on top of the warm strip, with the same span: QRect(110, 192, 270,
    // 8) covers x 110..379 and y 192..199.
    block->WystawLapki(0, 8);
    ASSERT_NE(block->TsLapka1, nullptr);
    EXPECT_EQ(block->TsLapka1->geometry(), QRect(110, 192, 270, 8));
    EXPECT_FALSE(block->TsLapka1->isHidden());
    // Exactly the paw's own cells; the warm strip under it stays warm.
    EXPECT_TRUE(allCells(map(), {110, 192, 379, 199}, scPaw, block.get()));
    EXPECT_EQ(map().code(380, 195), scFree);
    EXPECT_TRUE(allCells(map(), {110, 200, 379, 204}, scWarm, block.get()));
    EXPECT_TRUE(block->PawsVisible);
    // With one warm layer the blinking runs on BlinkTimer1.
    EXPECT_TRUE(block->BlinkTimer1->isActive());

    // Taken in: the paw area is free, the block's warm strip whole.
    block->SchowajLapki();
    EXPECT_EQ(block->TsLapka1, nullptr);
    // The check runs one column past the paw, to 380, to show that no paw cell is left behind.
    EXPECT_TRUE(allCells(map(), {110, 192, 380, 199}, scFree, nullptr));
    EXPECT_TRUE(allCells(map(), {110, 200, 379, 204}, scWarm, block.get()));
    // Taking the paws in keeps the warmed layer counted.
    EXPECT_EQ(block->LayerCount, 1);
}

TEST_F(SceneBlock, WarmBelowMarksSixRows)
{
    // Side 2 with depth 5 warms rows 214..219, which is six rows, while row 213 stays solid.
    block->OgrzejWarstwe(2, 5, 0, 0, true);
    EXPECT_TRUE(allCells(map(), {100, 214, 399, 219}, scWarm, block.get()));
    EXPECT_EQ(map().code(100, 213), scSolid);
}

TEST_F(SceneBlock, CoolingForgetsLayersAndMarksSolid)
{
    block->OgrzejWarstwe(0, 5, 0, 0, true);
    block->OgrzejWarstwe(0, 5, 10, 10, true);
    EXPECT_EQ(block->LayerCount, 2);
    // A call with false drops both layers and turns the top rows solid again.
    block->OgrzejWarstwe(0, 5, 0, 0, false);
    EXPECT_EQ(block->LayerCount, 0);
    EXPECT_TRUE(allCells(map(), {100, 200, 399, 204}, scSolid, block.get()));
    // With no warm layer, no paw and no timer are made, but PawsVisible is still set, and
    // SchowajLapki clears it.
    block->WystawLapki(0, 8);
    EXPECT_EQ(block->TsLapka1, nullptr);
    EXPECT_EQ(block->BlinkTimer1, nullptr);
    EXPECT_TRUE(block->PawsVisible);
    block->SchowajLapki();
    EXPECT_FALSE(block->PawsVisible);
}

TEST_F(SceneBlock, TwoLayersBlinkTogetherOnOneTimer)
{
    block->OgrzejWarstwe(0, 5, 0, 250, true);
    block->OgrzejWarstwe(0, 5, 250, 0, true);
    block->WystawLapki(0, 8);
    ASSERT_NE(block->TsLapka2, nullptr);
    // With two layers, BlinkTimer2 drives both paws and BlinkTimer1 stays idle.
    EXPECT_FALSE(block->BlinkTimer1->isActive());
    EXPECT_TRUE(block->BlinkTimer2->isActive());
    for (int tick = 0; tick < 3; ++tick) {
        // The tick is called directly. Even ticks give psDash and odd ticks give psDot, the same
        // on both paws.
        block->BlinkTimerTick(block->BlinkTimer2.get());
        const TPenStyle expected = tick % 2 == 0 ? TPenStyle::psDash : TPenStyle::psDot;
        EXPECT_EQ(block->TsLapka1->penStyle(), expected);
        EXPECT_EQ(block->TsLapka2->penStyle(), expected);
    }
}

TEST_F(SceneBlock, HintFlagAndRepeatedTakingIn)
{
    // HidePaws with nothing shown leaves HintShown false.
    block->HidePaws(); // nothing shown: nothing happens
    EXPECT_FALSE(block->HintShown);
    room->BallRadius = 20;
    block->OgrzejWarstwe(0, 5, 0, 0, true);
    block->ShowPaws(PawSize::ThreeQuartersRadius);
    EXPECT_TRUE(block->HintShown);
    // With BallRadius 20 the integer division goes first: 20 / 4 * 3 = 15.
    EXPECT_EQ(block->TsLapka1->height(), (20 / 4) * 3);
    block->HidePaws();
    EXPECT_FALSE(block->HintShown);
    block->SchowajLapki();
    EXPECT_FALSE(block->PawsVisible);
}

// A paw reaching over a wall of another block leaves the wall solid, shown
// and hidden, and its cells beside the wall come and go with it.
TEST_F(SceneBlock, PawOverAnotherBlockLeavesItWhole)
{
    TKlocek wall(*room, 420, 190, 20, 40, clBlue);
    block->OgrzejWarstwe(0, 5, 0, 0, true);
    // A side 3 paw 30 wide spans x 400..429 and the block's rows 200..219, and the wall's x
    // 420..439 overlaps its last ten columns.
    block->WystawLapki(3, 30); // x 400..429 beside the block, the wall from 420
    EXPECT_TRUE(allCells(map(), {400, 200, 419, 219}, scPaw, block.get()));
    EXPECT_TRUE(allCells(map(), {420, 200, 429, 219}, scSolid, &wall));
    block->SchowajLapki();
    EXPECT_TRUE(allCells(map(), {400, 200, 419, 219}, scFree, nullptr));
    // After taking in, the whole wall rectangle, y 190..229, is still solid and held by the wall.
    EXPECT_TRUE(allCells(map(), {420, 190, 439, 229}, scSolid, &wall));
    EXPECT_TRUE(allCells(map(), {100, 200, 399, 204}, scWarm, block.get()));
}

TEST_F(SceneBlock, DestroyingWithPawsOutClearsPawsThenItself)
{
    block->OgrzejWarstwe(0, 5, 0, 0, true);
    block->WystawLapki(0, 8);
    block.reset();
    // The rectangle runs from the paw's top row 192 to one column past the block, so both the paw
    // cells and the block cells are checked.
    EXPECT_TRUE(allCells(map(), {100, 192, 400, 219}, scFree, nullptr));
}

TEST(ScenePaws, PawPlacementOnEverySide)
{
    struct Case {
        int side;
        QRect paw;
    } cases[] = {
        {0, QRect(100, 170, 300, 30)},
        {1, QRect(70, 200, 30, 20)},
        {2, QRect(100, 220, 300, 30)},
        {3, QRect(400, 200, 30, 20)},
    };
    for (const Case &c : cases) {
        // Each case builds its own window, room and block, so the paws of one case never share a
        // map with another case.
        QWidget window;
        TRoom room(&window, 1297, 691);
        TKlocek block(room, 100, 200, 300, 20, clTeal);
        block.OgrzejWarstwe(0, 5, 0, 0, true);
        block.WystawLapki(c.side, 30);
        ASSERT_NE(block.TsLapka1, nullptr);
        EXPECT_EQ(block.TsLapka1->geometry(), c.paw) << "side " << c.side;
    }
}

// The map holds the whole window and its bands on every screen up to 7680 x
// 4320, and no more than that on an ordinary one.
TEST(SceneMapCoverage, CoversTheWindowOnEveryScreen)
{
    // For every client size, the map must start at -100 and reach at least 100 past the right and
    // bottom edges.
    const QSize clients[] = {{972, 691}, {1824, 972}, {4864, 1296}, {7296, 3888}};
    for (QSize c : clients) {
        SceneMap map(c.width(), c.height());
        SCOPED_TRACE(::testing::Message() << c.width() << "x" << c.height());
        EXPECT_EQ(map.firstX(), -100);
        EXPECT_EQ(map.firstY(), -100);
        EXPECT_GE(map.lastX(), c.width() + 100);
        EXPECT_GE(map.lastY(), c.height() + 100);
        // Each cell takes 2 bytes. Counting from -100 gives lastX + 101 columns; a lastX of 1072
        // would give 1173.
        EXPECT_EQ(map.bytes(), 2u * std::size_t(map.lastX() + 101) * std::size_t(map.lastY() + 101));
        // A fill that ends exactly at width + 100, height + 100 must reach that corner, so the
        // corner cell lies inside the stored area.
        map.fill(c.width() - 10, c.height() - 10, c.width() + 100, c.height() + 100, scSolid, nullptr);
        EXPECT_EQ(map.code(c.width() + 100, c.height() + 100), scSolid);
    }
}

TEST(SceneMapCoverage, ReadsBeyondTheStoredAreaAreFreeAndWritesAreClipped)
{
    SceneMap map(1824, 972);
    // A 1824 x 972 client stays under 8 MiB.
    EXPECT_LT(map.bytes(), 8u * 1024 * 1024);
    EXPECT_EQ(map.firstX(), -100);
    EXPECT_EQ(map.firstY(), -100);
    // The fill is clipped to the stored area. Reads just outside it, at -101, and far outside it,
    // both come back free.
    map.fill(-500, -500, 5000, 5000, scSolid, nullptr);
    EXPECT_EQ(map.code(-100, -100), scSolid);
    EXPECT_EQ(map.code(map.lastX(), map.lastY()), scSolid);
    EXPECT_EQ(map.code(-101, 0), scFree);
    EXPECT_EQ(map.code(4000, 4000), scFree);
    EXPECT_EQ(map.code(-30000, 30000), scFree);
    map.clear();
    // clear leaves no cell in use.
    EXPECT_EQ(map.cellsInUse(), 0u);
}

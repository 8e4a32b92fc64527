// SPDX-License-Identifier: GPL-3.0-or-later
// The room of the main window: its geometry on four screens, the open box and
// the picture placed for an exercise, which object an exercise is about, and
// clearing a scene without leaving anything behind.
#include "app/UOperacje.h"
#include "components/Random.h"
#include "components/TImage.h"
#include "components/TPanel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "components/TLabel.h"
#include "support/Fixtures.h"
#include "support/MainWindowProbe.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {
QRect rectOf(const QWidget *w) { return w->geometry(); }

// The values worked out by hand for one screen.
struct RoomCase {
    QSize screen;
    QSize client;
    QRect ballBox; // outer rectangle of the ball's box
    int R;
    QRect ball; // the ball standing in its box
    int restingBottom;
    QRect tableTop;
    QRect lowerBoard;
    QRect floor;
    QRect floorStrip;
    QRect shelf;
    QRect bracket1, bracket2;
    QPoint tableHanger, shelfHanger; // peg centres
    QRect tablePeg, shelfPeg;
};

void PrintTo(const RoomCase &c, std::ostream *os) { *os << c.screen.width() << "x" << c.screen.height(); }

const RoomCase kRooms[] = {
    // 1366 x 768: W 1297, H 691; c 129, R 129 div 4 = 32.
    {{1366, 768},
     {1297, 691},
     {32, 162, 129, 69},
     32,
     {64, 147, 64, 64},
     210,
     {324, 414, 648, 38},
     {351, 567, 594, 19},
     {-5, 687, 1307, 20},
     {324, 687, 648, 38},
     {1033, 205, 216, 19},
     {1060, 133, 9, 108},
     {1213, 133, 9, 108},
     {648, 207},
     {1141, 34},
     {640, 199, 17, 17},
     {1133, 26, 17, 17}},
    // 1024 x 768: W 972, H 691; c 97, R 24.
    {{1024, 768},
     {972, 691},
     {24, 121, 97, 69},
     24,
     {48, 122, 48, 48},
     169,
     {243, 414, 486, 38},
     {266, 538, 440, 19},
     {-5, 687, 982, 20},
     {243, 687, 486, 38},
     {774, 205, 162, 19},
     {794, 151, 9, 81},
     {905, 151, 9, 81},
     {486, 207},
     {855, 34},
     {480, 201, 13, 13},
     {849, 28, 13, 13}},
    // 1280 x 1024: W 1216, H 921; c 121 grows by 24 to 145, R 36.
    {{1280, 1024},
     {1216, 921},
     {30, 152, 145, 92},
     36,
     {66, 152, 72, 72},
     223,
     {304, 552, 608, 51},
     {333, 732, 550, 25},
     {-5, 917, 1226, 20},
     {304, 917, 608, 51},
     {960, 275, 202, 25},
     {985, 209, 12, 101},
     {1123, 209, 12, 101},
     {608, 276},
     {1061, 45},
     {599, 267, 19, 19},
     {1052, 36, 19, 19}},
    // 1920 x 1080: W 1824, H 972; c 182, a quarter is 45, odd, so R 46.
    {{1920, 1080},
     {1824, 972},
     {45, 228, 182, 97},
     46,
     {90, 213, 92, 92},
     304,
     {456, 582, 912, 54},
     {494, 801, 836, 27},
     {-5, 968, 1834, 20},
     {456, 968, 912, 54},
     {1451, 290, 304, 27},
     {1489, 190, 13, 152},
     {1704, 190, 13, 152},
     {912, 291},
     {1603, 48},
     {901, 280, 23, 23},
     {1592, 37, 23, 23}},
};

class RoomGeometry : public ::testing::TestWithParam<RoomCase>
{
protected:
    MessageRecorder messages;
    SoundRecorder sounds;
    ScratchFolder folder{true};
};
} // namespace

TEST_P(RoomGeometry, EveryPieceWhereTheFormulasPutIt)
{
    const RoomCase &c = GetParam();
    ProgramWindows windows(c.screen);
    TFOperacje &f = windows.main();
    f.holdPresentation();
    const TRoom &room = *f.room;

    EXPECT_EQ(f.size(), c.client);
    const TPudlo &box = *room.BallBox;
    EXPECT_EQ(QRect(box.BoxLeft, box.BoxTop, box.BoxWidth, box.BoxHeight), c.ballBox);
    EXPECT_EQ(box.WallThickness, 20);
    EXPECT_EQ(f.BallRadius(), c.R);
    EXPECT_EQ(f.BallRadius() % 2, 0);
    EXPECT_EQ(rectOf(f.Pilka), c.ball);
    EXPECT_EQ(f.RestingBottom(), c.restingBottom);
    EXPECT_FALSE(f.Pilka->isHidden());

    const TStol &table = *room.Table;
    EXPECT_EQ(rectOf(table.TableTop.get()), c.tableTop);
    EXPECT_EQ(rectOf(table.LowerBoard.get()), c.lowerBoard);
    EXPECT_EQ(rectOf(table.FloorStrip.get()), c.floorStrip);
    EXPECT_EQ(rectOf(room.Floor.get()), c.floor);
    const QRect &t = c.tableTop;
    const QPoint tableCorners[4] = {{t.x(), t.y()},
                                    {t.x(), t.y() + t.height()},
                                    {t.x() + t.width(), t.y()},
                                    {t.x() + t.width(), t.y() + t.height()}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.TableCorners[i], tableCorners[i]) << "table corner " << i;

    EXPECT_EQ(rectOf(room.Shelf->Board.get()), c.shelf);
    EXPECT_EQ(rectOf(room.Shelf->Bracket1.get()), c.bracket1);
    EXPECT_EQ(rectOf(room.Shelf->Bracket2.get()), c.bracket2);
    const QRect &s = c.shelf;
    const QPoint shelfCorners[4] = {{s.x(), s.y()}, {s.x(), s.bottom()}, {s.right(), s.y()}, {s.right(), s.bottom()}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.ShelfCorners[i], shelfCorners[i]) << "shelf corner " << i;

    EXPECT_EQ(QPoint(room.TableHanger->PegX, room.TableHanger->PegY), c.tableHanger);
    EXPECT_EQ(QPoint(room.ShelfHanger->PegX, room.ShelfHanger->PegY), c.shelfHanger);
    EXPECT_EQ(rectOf(room.TableHanger->Peg.get()), c.tablePeg);
    EXPECT_EQ(rectOf(room.ShelfHanger->Peg.get()), c.shelfPeg);
    EXPECT_EQ(room.HangerCount, 2);
    EXPECT_TRUE(room.TablePresent && room.ShelfPresent && room.BallBoxPresent && room.HangerPresent);
    EXPECT_FALSE(room.MainBoxPresent || room.SecondBoxPresent || room.LampPresent);
}

TEST_P(RoomGeometry, WindowBandsAreSolidAndTheirCornerSquaresFree)
{
    const RoomCase &c = GetParam();
    ProgramWindows windows(c.screen);
    TFOperacje &f = windows.main();
    f.holdPresentation();
    const SceneMap &map = f.room->map;
    const SceneHolder *window = &f.room->windowHolder;
    const int W = c.client.width(), H = c.client.height();

    struct Cell {
        int x, y;
        int code;
        bool heldByWindow;
    };
    const Cell cells[] = {
        // left band, x -100..0, rows 0..H
        {-100, 0, scSolid, true},
        {0, 0, scSolid, true},
        {0, H / 2, scSolid, true},
        {-100, H - 5, scSolid, true},
        {1, H / 2, scFree, false},
        // right band, x W..W+100
        {W, 0, scSolid, true},
        {W + 100, H / 2, scSolid, true},
        {W - 1, H / 2, scFree, false},
        {W + 101, H / 2, scFree, false},
        // top band, y -100..0, columns 0..W
        {W / 2, 0, scSolid, true},
        {W / 2, -100, scSolid, true},
        {W, -100, scSolid, true},
        {W / 2, 1, scFree, false},
        {W / 2, -101, scFree, false},
        // bottom band, y H..H+100 (the floor lies over its upper rows)
        {5, H + 16, scSolid, true},
        {5, H + 50, scSolid, true},
        {0, H + 100, scSolid, true},
        {W, H + 100, scSolid, true},
        {W / 2, H + 101, scFree, false},
        // the four corner squares outside both bands stay free (but for the
        // links' keep-away, which reaches a ball's radius past the upper left)
        {-1, -90, scFree, false},
        {-100, -100, scFree, false},
        {W + 1, -1, scFree, false},
        {W + 100, -100, scFree, false},
        {-6, H + 1, scFree, false},
        {-100, H + 100, scFree, false},
        {W + 5, H + 1, scFree, false},
        {W + 100, H + 100, scFree, false},
    };
    for (const Cell &cell : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.x << "," << cell.y);
        EXPECT_EQ(map.code(cell.x, cell.y), cell.code);
        if (cell.heldByWindow) {
            EXPECT_EQ(map.holder(cell.x, cell.y), window);
        }
    }
    // The floor's rows inside the window, and over the bands, are the floor's.
    EXPECT_EQ(map.holder(W / 2, H - 4), f.room->Floor.get());
    EXPECT_EQ(map.holder(-5, H + 15), f.room->Floor.get());
}

INSTANTIATE_TEST_SUITE_P(FourScreens, RoomGeometry, ::testing::ValuesIn(kRooms), [](const auto &info) {
    return "Screen" + std::to_string(info.param.screen.width()) + "x" + std::to_string(info.param.screen.height());
});

namespace {
class Room : public ::testing::Test
{
protected:
    MessageRecorder messages;
    SoundRecorder sounds;
    ScratchFolder folder{true};
    std::unique_ptr<ProgramWindows> windows;

    TFOperacje &open(QSize screen)
    {
        windows = std::make_unique<ProgramWindows>(screen);
        TFOperacje &f = windows->main();
        f.holdPresentation();
        Random::seed(20240611);
        return f;
    }
    void prepare(TFOperacje &f, int n) { f.setUpScene(std::int16_t(n)); }
    void setHints(TFOperacje &f, bool on)
    {
        changeSettings(f, [on](Settings &s) {
            for (int n = 1; n <= 42; ++n)
                s.exercise(n).Hint = on;
        });
    }
};

// Cooling as the scenario preparation does before every set-up.
void coolSurfaces(TFOperacje &f)
{
    TRoom &r = *f.room;
    for (TKlocek *k : {r.Table->TableTop.get(), r.Table->LowerBoard.get(), r.Table->FloorStrip.get(), r.Floor.get(),
                       r.Shelf->Board.get()})
        k->OgrzejWarstwe(0, 5, 0, 0, false);
    r.TableHanger->MarkZone(false);
    r.ShelfHanger->MarkZone(false);
}

struct MapCopy {
    int x0, y0, x1, y1;
    std::vector<std::int32_t> codes;
    std::vector<const SceneHolder *> holders;
};

MapCopy copyOf(const SceneMap &m)
{
    MapCopy c{m.firstX(), m.firstY(), m.lastX(), m.lastY(), {}, {}};
    for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x) {
            c.codes.push_back(m.code(x, y));
            c.holders.push_back(m.holder(x, y));
        }
    return c;
}

// The map equals the copy, cell by cell, code and holder.
::testing::AssertionResult sameMap(const MapCopy &c, const SceneMap &m)
{
    std::size_t i = 0;
    for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x, ++i) {
            const std::int32_t code = m.code(x, y);
            if (code != c.codes[i])
                return ::testing::AssertionFailure()
                       << "code " << code << " instead of " << c.codes[i] << " at " << x << "," << y;
            if (m.holder(x, y) != c.holders[i])
                return ::testing::AssertionFailure() << "other holder at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

void expectOnlyTheWholeRunsObjects(TFOperacje &f, const QRect &ballAtRest)
{
    const TRoom &r = *f.room;
    EXPECT_FALSE(r.MainBox || r.SecondBox || r.FirstLamp || r.ShelfLamp || r.SecondBoxLamp);
    EXPECT_FALSE(r.MainBoxPresent || r.SecondBoxPresent || r.LampPresent);
    EXPECT_EQ(r.LampCount, 0);
    for (bool kind : r.LampKindPresent)
        EXPECT_FALSE(kind);
    EXPECT_TRUE(r.TablePresent && r.ShelfPresent && r.BallBoxPresent && r.HangerPresent);
    EXPECT_EQ(r.HangerCount, 2);
    EXPECT_TRUE(r.TableHanger->ShownState && r.ShelfHanger->ShownState);
    EXPECT_FALSE(r.TableHanger->Peg->isHidden());
    EXPECT_TRUE(f.PObrazek->isHidden() && f.TsZaczep->isHidden() && f.Image1->isHidden());
    EXPECT_EQ(r.Table->TableTop->LayerCount, 0);
    EXPECT_EQ(rectOf(f.Pilka), ballAtRest);
    EXPECT_FALSE(f.Pilka->isHidden());
    EXPECT_EQ(f.RestingBottom(), ballAtRest.bottom());
}
} // namespace

// Every exercise's scene, with or without its hint, taken in as the child's
// keys do, cleared and cooled gives back the room as it was built: the same
// objects, flags and map cells. (The first cooling leaves the hangers named in
// their free zones, as every cooling does; the copy is taken after it.)
class ClearingEveryExercise : public Room, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ClearingEveryExercise, LeavesTheFreshRoom)
{
    TFOperacje &f = open({1366, 768});
    setHints(f, GetParam());
    coolSurfaces(f);
    const MapCopy fresh = copyOf(f.room->map);
    const std::size_t inUse = f.room->map.cellsInUse();
    const QRect ballAtRest = rectOf(f.Pilka);
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        prepare(f, n);
        f.WygasEwentualneLapki();
        f.ClearScene();
        coolSurfaces(f);
        expectOnlyTheWholeRunsObjects(f, ballAtRest);
        EXPECT_TRUE(sameMap(fresh, f.room->map));
        EXPECT_EQ(f.room->map.cellsInUse(), inUse);
        EXPECT_EQ(f.room->Table->TableTop->TsLapka1, nullptr);
        EXPECT_EQ(f.room->Floor->TsLapka1, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(HintsOffAndOn, ClearingEveryExercise, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "WithHints" : "WithoutHints"; });

TEST_F(Room, ClearingRemovesTheBoxesAndLampsOfTheLastScene)
{
    TFOperacje &f = open({1366, 768});
    prepare(f, 42); // main box, small second box, three lamps, hangers hidden
    TRoom &r = *f.room;
    ASSERT_TRUE(r.MainBoxPresent && r.SecondBoxPresent && r.LampPresent);
    EXPECT_EQ(r.LampCount, 3);
    EXPECT_FALSE(r.TableHanger->ShownState);
    const QRect shade = rectOf(r.SecondBoxLamp->Shade.get());
    const QRect lid = rectOf(r.SecondBox->Lid.get());
    f.ClearScene();
    EXPECT_EQ(r.map.code(shade.center().x(), shade.center().y()), scFree);
    EXPECT_EQ(r.map.code(lid.center().x(), lid.center().y()), scFree);
    EXPECT_FALSE(r.LampPresent || r.MainBoxPresent || r.SecondBoxPresent);
    EXPECT_TRUE(r.TableHanger->ShownState && r.ShelfHanger->ShownState);
}

// Which box, lamp and hanger the command of each exercise is about.
TEST_F(Room, ActiveObjectOfEveryExercise)
{
    TFOperacje &f = open({1366, 768});
    setHints(f, false);
    bool secondBoxTargetSeen = false, mainBoxTargetSeen = false;
    for (int round = 0; round < 8; ++round) {
        for (int n = 1; n <= 42; ++n) {
            SCOPED_TRACE(testing::Message() << "exercise " << n);
            prepare(f, n);
            const TRoom &r = *f.room;
            const TPudlo *box = nullptr;
            if (n == 22 || n == 25)
                box = r.SecondBox.get();
            else if (n == 9) {
                const bool second = r.SecondBoxPresent && r.SecondBox->Lid->LayerCount > 0;
                (second ? secondBoxTargetSeen : mainBoxTargetSeen) = true;
                box = second ? r.SecondBox.get() : r.MainBox.get();
            } else if ((n >= 10 && n <= 21) || n == 23 || n == 24)
                box = r.MainBox.get();
            if (n >= 9 && n <= 25) {
                ASSERT_NE(box, nullptr);
            }
            EXPECT_EQ(f.aktywnePudlo(), box);

            const TLampa *lamp = n == 38 || n == 40 || n == 41 ? r.FirstLamp.get()
                                 : n == 39                     ? r.ShelfLamp.get()
                                 : n == 42                     ? r.SecondBoxLamp.get()
                                                               : nullptr;
            if (n >= 38) {
                ASSERT_NE(lamp, nullptr);
            }
            EXPECT_EQ(f.aktywnaLampa(), lamp);

            const TWieszak *hanger = n == 36 ? r.TableHanger.get() : n == 37 ? r.ShelfHanger.get() : nullptr;
            EXPECT_EQ(f.aktywnyWieszak(), hanger);
            f.WygasEwentualneLapki();
            f.ClearScene();
        }
    }
    EXPECT_TRUE(secondBoxTargetSeen);
    EXPECT_TRUE(mainBoxTargetSeen);
}

// Exercise 9 names the second box only when its lid carries the target layer.
TEST_F(Room, ExerciseNineNamesTheSecondBoxOnlyWithAWarmLid)
{
    TFOperacje &f = open({1366, 768});
    prepare(f, 10); // open main box and a closed second box, lid not warmed
    ASSERT_TRUE(f.room->SecondBoxPresent);
    // Exercise 9 is about the box whose lid is warm.
    const HintTarget nine = Exercises::find(9)->hint;
    EXPECT_EQ(f.BoxOf(nine), f.room->MainBox.get());
    f.room->SecondBox->Lid->OgrzejWarstwe(0, 5, 0, 0, true);
    EXPECT_EQ(f.BoxOf(nine), f.room->SecondBox.get());
}

// The open box: its size from the ball and the table top, and a random place
// drawn from the places that keep one ball diameter free at both ends of the
// table top, each as likely as any other: the ends come up no more often than
// the places between them (a draw clamped to the range would put the box at
// one of its ends in more than a third of the scenes).
TEST_F(Room, OpenBoxSizeAndPlaceWithRoomOnBothSides)
{
    TFOperacje &f = open({1366, 768});
    TRoom &r = *f.room;
    // R 32, ball 64; table top 324, 414, 648 x 38. Walls 19 (23 for size 2),
    // heights 19 x size + 115.
    struct Size {
        int size, wall, height, width;
    } sizes[] = {{0, 19, 115, 128}, {1, 19, 134, 128}, {2, 23, 161, 151}};
    for (const Size &s : sizes) {
        SCOPED_TRACE(testing::Message() << "size " << s.size);
        const int first = 64, last = 648 - (64 + s.width);
        std::set<int> places;
        int atEnds = 0, leftHalf = 0;
        const int draws = 800;
        for (int i = 0; i < draws; ++i) {
            std::unique_ptr<TPudlo> box = f.PostawPudloOtwarte(std::int16_t(s.size));
            ASSERT_TRUE(r.MainBoxPresent);
            ASSERT_EQ(box->Kind, 1);
            ASSERT_EQ(box->WallThickness, s.wall);
            ASSERT_EQ(box->BoxHeight, s.height);
            ASSERT_EQ(box->BoxWidth, s.width);
            ASSERT_EQ(box->BoxTop, 414 - s.height);
            ASSERT_EQ(box->BoxColor, clBlue);
            const int place = box->BoxLeft - 324;
            ASSERT_GE(place, first);
            ASSERT_LE(place, last);
            places.insert(place);
            atEnds += place == first || place == last;
            leftHalf += 2 * (place - first) < last - first;
        }
        // About 2 draws of 800 land on each end of some 370 places; both
        // halves of the range get their share.
        EXPECT_LE(atEnds, 10);
        EXPECT_GT(leftHalf, draws * 2 / 5);
        EXPECT_LT(leftHalf, draws * 3 / 5);
        EXPECT_GT(places.size(), 250u);
    }
    EXPECT_FALSE(r.MainBoxPresent);
}

// Behind the box (exercise 19) the ball lying there is hidden by the box's
// solid front, with nothing of it showing through; in front of the box
// (exercise 20) it is drawn over the box. With hints off no part of a hint
// frame shows in either. A press on the hidden ball still takes it.
TEST_F(Room, BehindTheBoxTheBallIsHiddenByTheBoxsFront)
{
    TFOperacje &f = open({1366, 768});
    setHints(f, false);
    const QColor lime(0, 255, 0);
    for (int n : {19, 20}) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        f.ClearScene();
        prepare(f, n);
        const TPudlo &box = *f.room->MainBox;
        const TKlocek *top = f.room->Table->TableTop.get();
        f.Pilka->move(box.BoxLeft + (box.BoxWidth - f.Pilka->width()) / 2, top->y() - f.Pilka->height());
        for (const auto *paw : {top->TsLapka1.get(), top->TsLapka2.get()})
            EXPECT_TRUE(!paw || paw->isHidden()) << "a hint frame shows with hints off";
        const QImage shot = f.grab().toImage();
        const QRect ball = f.Pilka->geometry().intersected(box.Inside->geometry());
        ASSERT_FALSE(ball.isEmpty());
        int limePixels = 0;
        for (int y = ball.top(); y <= ball.bottom(); ++y)
            for (int x = ball.left(); x <= ball.right(); ++x)
                limePixels += shot.pixelColor(x, y) == lime;
        if (n == 19) {
            EXPECT_EQ(limePixels, 0) << "the ball shows through the box";
            // Hidden, it is still taken by a press where it lies: the front
            // does not catch the press.
            EXPECT_EQ(f.childAt(f.Pilka->geometry().center()), f.Pilka);
        } else
            EXPECT_GT(limePixels, ball.width() * ball.height() / 4) << "the ball in front of the box is hidden";
    }
}

// The picture: its size, its support, its loop and hanging point.
TEST_F(Room, PictureStandsOnTheTableTopOrTheLowerBoard)
{
    TFOperacje &f = open({1366, 768});
    const TKlocek *top = f.room->Table->TableTop.get();     // 324, 414
    const TKlocek *lower = f.room->Table->LowerBoard.get(); // 351, 567, 594 wide
    std::set<std::pair<int, int>> seen;                     // (support top, k)
    for (int i = 0; i < 200; ++i) {
        f.PostawObrazek();
        // 2R + 1 by Trunc(R x 2.3): 65 x 73.
        ASSERT_EQ(f.PObrazek->size(), QSize(65, 73));
        const TKlocek *support = f.PObrazek->y() == top->Top() - 73 ? top : lower;
        ASSERT_EQ(f.PObrazek->y(), support->Top() - 73);
        const int k = (f.PObrazek->x() - 32 - support->Left()) / 65;
        ASSERT_EQ(f.PObrazek->x(), 32 + support->Left() + k * 65);
        ASSERT_TRUE(k >= 0 && k <= 7) << k;
        seen.insert({support->Top(), k});
        // The loop: 33 x 32, centred over the frame, overlapping it by 3 rows.
        ASSERT_EQ(rectOf(f.TsZaczep), QRect(f.PObrazek->x() + 16, f.PObrazek->y() - 29, 33, 32));
        ASSERT_EQ(f.HookX, f.TsZaczep->x() + 17);
        ASSERT_EQ(f.HookY, f.TsZaczep->y());
        ASSERT_EQ(rectOf(f.Image1), QRect(5, 5, 55, 63));
        ASSERT_TRUE(f.Pilka->isHidden());
        ASSERT_FALSE(f.PObrazek->isHidden() || f.Image1->isHidden() || f.TsZaczep->isHidden());
        ASSERT_EQ(f.PObrazek->cursor().shape(), Qt::PointingHandCursor);
        ASSERT_TRUE(f.Image1->OnMouseMove && f.TsZaczep->OnMouseDown && f.PObrazek->OnMouseUp);
    }
    EXPECT_EQ(seen.size(), 16u); // both supports, all eight places
}

// A place beyond the lower board's right end is moved to the lower board's
// left end + 5, whichever support was drawn, and keeps that support's height.
TEST_F(Room, PictureBeyondTheLowerBoardMovesToItsLeftEnd)
{
    TFOperacje &f = open({1366, 768});
    TKlocek *lower = f.room->Table->LowerBoard.get();
    const TKlocek *top = f.room->Table->TableTop.get();
    // Shorten the board so that places from k = 3 on (32 + 324 + 3 x 65 = 551
    // on the top, 578 on the board) lie beyond its right end (351 + 199 = 550).
    lower->setWidth(199);
    std::set<int> tops;
    int moved = 0;
    for (int i = 0; i < 200; ++i) {
        f.PostawObrazek();
        const int y = f.PObrazek->y();
        ASSERT_TRUE(y == top->Top() - 73 || y == lower->Top() - 73) << y;
        tops.insert(y);
        const TKlocek *support = y == top->Top() - 73 ? top : lower;
        const int x = f.PObrazek->x();
        if (x == 351 + 5) {
            ++moved;
        } else {
            ASSERT_LE(x, 550);
            ASSERT_EQ((x - 32 - support->Left()) % 65, 0);
        }
        ASSERT_EQ(f.TsZaczep->x(), x + 16);
    }
    EXPECT_EQ(tops.size(), 2u);
    EXPECT_GT(moved, 100);
}

// The command and the statement of every exercise, at the smallest screen and
// a common one, stand inside the window clear of everything the room shows
// (the item the child moves aside): no long text runs over the shelf's
// hanger, a lamp's cord or a link.
TEST(RoomText, CommandsAndStatementsOverlapNoObjectOfTheRoom)
{
    for (QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
        RunningProgram loop(screen);
        TFOperacje &m = loop.main();
        auto overlap = [&m]() -> std::string {
            const QRect text = m.LExerc->geometry();
            if (!m.rect().contains(text))
                return "the text runs out of the window";
            for (const QWidget *c : m.findChildren<const QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (c->isHidden() || c == m.LExerc || c == m.Pilka || c == m.PObrazek || c == m.TsZaczep)
                    continue;
                if (c->geometry().intersects(text))
                    return std::string("the text overlaps ") + c->metaObject()->className() + " at "
                           + std::to_string(c->x()) + "," + std::to_string(c->y());
            }
            return {};
        };
        for (int n = 1; n <= 42; ++n) {
            SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << ", exercise " << n);
            m.LeaveScene();
            m.AttachBallHandlers();
            loop.present(n);
            ASSERT_FALSE(m.LExerc->isHidden());
            EXPECT_EQ(overlap(), "") << m.LExerc->Caption().toStdString();
            m.ExerciseSolved();
            EXPECT_EQ(overlap(), "") << m.LExerc->Caption().toStdString();
            MainWindowProbe(m).forwardTimer()->stop();
        }
    }
}

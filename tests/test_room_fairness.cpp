// SPDX-License-Identifier: GPL-3.0-or-later
// Fair play in the room, through the real main window and real mouse events:
// the hint frames never swallow a press meant for the ball, a placement gets
// the same verdict with the hint shown or not, the keys and the picture are
// drawn above the furniture, and the map covers the window on any screen.
#include "core/Catalogue.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "support/BallPlanner.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {
// Ball positions (top-left) from `from` through each stop, in straight runs of
// at most `step` pixels a move: across first, then up or down.
std::vector<QPoint> path(QPoint from, std::initializer_list<QPoint> stops, int step = 3)
{
    std::vector<QPoint> out;
    QPoint at = from;
    auto towards = [step](int a, int b) { return a + std::clamp(b - a, -step, step); };
    for (QPoint stop : stops)
        while (at != stop) {
            at = at.x() != stop.x() ? QPoint(towards(at.x(), stop.x()), at.y())
                                    : QPoint(at.x(), towards(at.y(), stop.y()));
            out.push_back(at);
        }
    return out;
}

// A press, a travel and a release sent to the window itself at client points,
// so that Qt finds the control under the pointer as it does for a user.
void dragOnWindow(TFOperacje &main, QPoint at, QPoint by)
{
    QWindow *w = main.windowHandle();
    ASSERT_NE(w, nullptr);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    const int steps = std::max(std::abs(by.x()), std::abs(by.y())) / 2 + 1;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(w, at + by * i / steps);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at + by);
}

// Client width and height of the 1366 x 768 screen; R 32, the ball 64 wide,
// table top 324..971 x 414..451.
constexpr int kTableTop = 414;
} // namespace

// The paws lie over the ball when it stands next to them: a press on the part
// of the ball under a paw takes the ball all the same.
TEST(FairRoom, PressOnTheBallUnderAPawTakesTheBall)
{
    RunningProgram loop;
    TFOperacje &main = loop.main();
    loop.change([&](Settings &s) { s.exercise(1).Hint = true; });
    loop.present(1);
    const TShape *paw = main.room->Table->TableTop->TsLapka1.get();
    ASSERT_NE(paw, nullptr);
    ASSERT_TRUE(paw->isVisible());
    // Just left of the table's end, the ball's right side under the paw; its
    // centre is not over the paw, so letting go there solves nothing.
    const QPoint beside(284, kTableTop - 4 - 64);
    BallPlanner::drive(main, path(main.Pilka->pos(), {{64, 60}, {beside.x(), 60}, beside}), true);
    ASSERT_EQ(main.Pilka->pos(), beside);
    ASSERT_FALSE(loop.solved());
    const QPoint underPaw(330, 400);
    ASSERT_TRUE(paw->geometry().contains(underPaw));
    const QPoint centre = beside + QPoint(32, 32);
    ASSERT_LT((underPaw - centre).manhattanLength(), 32 * 14 / 10); // inside the disc
    ASSERT_EQ(main.childAt(underPaw) == main.Pilka || main.childAt(underPaw) == paw, true);

    dragOnWindow(main, underPaw, {0, -20});
    EXPECT_EQ(main.Pilka->pos(), beside + QPoint(0, -20));
}

// Exercise 1: the ball comes down onto the table top one pixel at a time,
// touches it, and is lifted away again before it is let go. With the hint
// shown or not, the touch is the placement and solves the exercise.
TEST(FairRoom, TouchingTheTableSolvesWithTheHintShownOrNot)
{
    for (bool hint : {false, true}) {
        SCOPED_TRACE(hint ? "hint shown" : "no hint");
        RunningProgram loop;
        TFOperacje &main = loop.main();
        loop.change([&](Settings &s) { s.exercise(1).Hint = hint; });
        loop.present(1);
        ASSERT_EQ(main.room->Table->TableTop->TsLapka1 != nullptr, hint);
        const QPoint above(600, kTableTop - 1 - 64);
        std::vector<QPoint> route = path(main.Pilka->pos(), {{64, 60}, {600, 60}, above});
        route.push_back(above + QPoint(0, 1)); // the lower probe on the top's first row
        const std::vector<QPoint> lift = path(route.back(), {above + QPoint(0, -100)});
        route.insert(route.end(), lift.begin(), lift.end());
        BallPlanner::drive(main, route, true);
        EXPECT_TRUE(loop.solved());
        EXPECT_EQ(main.LExerc->Caption().toStdString(), Catalogue::text(101).toStdString());
    }
}

// Putting the paws out and taking them in again with the hint key leaves the
// map as it was: a paw marks only free cells under itself, takes over no
// target or wall cell, and leaves no hole behind.
TEST(FairRoom, HintKeyLeavesTheMapAsItWas)
{
    RunningProgram loop;
    TFOperacje &main = loop.main();
    const SceneMap &map = main.room->map;
    const int x0 = -100, y0 = -100, x1 = main.W() + 100, y1 = main.H() + 100;
    auto at = [&](int x, int y) { return std::size_t(y - y0) * std::size_t(x1 - x0 + 1) + std::size_t(x - x0); };
    // The frames put out: the paws of the room's blocks, found through the
    // blocks that hold cells of the map, and the rings of its hangers.
    std::set<const TKlocek *> blocks;
    auto frames = [&blocks, &main] {
        QRegion r;
        for (const TKlocek *b : blocks)
            for (const TShape *paw : {b->TsLapka1.get(), b->TsLapka2.get()})
                if (paw && paw->isVisible())
                    r += paw->geometry();
        for (const TWieszak *h : {main.room->TableHanger.get(), main.room->ShelfHanger.get()})
            if (h && h->Ring && h->Ring->isVisible())
                r += h->Ring->geometry();
        return r;
    };
    std::vector<std::int8_t> before(at(x1, y1) + 1);
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE(::testing::Message() << "exercise " << n);
        loop.change([&](Settings &s) { s.exercise(n).Hint = false; });
        loop.present(n);
        ASSERT_TRUE(main.BHint->isVisible());
        blocks.clear();
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                before[at(x, y)] = std::int8_t(map.code(x, y));
                if (const auto *b = dynamic_cast<const TKlocek *>(map.holder(x, y)))
                    blocks.insert(b);
            }
        const QRegion hidden = frames();
        QTest::mouseClick(main.BHint, Qt::LeftButton);
        // A block may hold cells only through the paws it has just put out.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (const auto *b = dynamic_cast<const TKlocek *>(map.holder(x, y)))
                    blocks.insert(b);
        const QRegion shown = frames();
        ASSERT_NE(shown, hidden) << "the hint key put out no frame";
        // Around the frames, where a paw could reach one cell too far.
        const QRegion around = QRegion((shown - hidden).boundingRect().adjusted(-3, -3, 3, 3));
        long marked = 0;
        for (const QRect &r : around)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const int was = before[at(x, y)], now = map.code(x, y);
                    if (was == now)
                        continue;
                    ASSERT_EQ(was, scFree) << "a paw took over cell " << x << "," << y;
                    ASSERT_EQ(now, scPaw) << "cell " << x << "," << y;
                    ASSERT_TRUE(shown.contains(QPoint(x, y))) << "paw cell outside the frame at " << x << "," << y;
                    ++marked;
                }
        // A ring marks no cells (the hanger's zone is the target).
        if (n != 36 && n != 37) {
            EXPECT_GT(marked, 0) << "no paw cell marked";
        }
        QTest::mouseClick(main.BHint, Qt::LeftButton);
        for (const QRect &r : around)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ASSERT_EQ(map.code(x, y), before[at(x, y)]) << "not as before the hint at " << x << "," << y;
        QTest::mouseClick(main.BPomin, Qt::LeftButton);
    }
}

// The child's keys lie clear of the room: in exercise 20 a ball dragged along
// the floor toward "X" stops before it covers the key, and a click on the key
// still skips.
TEST(FairRoom, KeysStayClearOfTheBall)
{
    RunningProgram loop;
    TFOperacje &main = loop.main();
    loop.present(20);
    ASSERT_TRUE(main.BPomin->isVisible());
    const QRect key = main.BPomin->geometry();
    // Round the table's left end and along the floor (its top row H - 4 is
    // solid, so the ball's lower probe stays just above it) toward the key.
    const int floorTop = main.H() - 5 - 64;
    const QPoint toward(key.center().x() - 32, floorTop);
    BallPlanner::drive(main, path(main.Pilka->pos(), {{64, 60}, {250, 60}, {250, floorTop}, toward}), true);
    EXPECT_FALSE(main.Pilka->geometry().intersects(key)) << "the ball covers X";
    ASSERT_FALSE(loop.solved());
    ASSERT_FALSE(main.ScenePending());

    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, key.center());
    EXPECT_TRUE(main.ScenePending()) << "the click on X did not skip";
}

// The picture is drawn above the furniture: sunk a little into the board it
// stands on, a press on its part over the board takes the picture.
TEST(FairRoom, PictureLiesAboveTheFurniture)
{
    RunningProgram loop;
    TFOperacje &main = loop.main();
    loop.present(36);
    ASSERT_TRUE(main.PObrazek->isVisible());
    BallPlanner::dragPicture(main, {0, 12}, true);
    const QRect picture = main.PObrazek->geometry();
    const QPoint overBoard(picture.center().x(), picture.bottom() - 3);
    const QWidget *under = main.childAt(overBoard);
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under == main.PObrazek || under->parentWidget() == main.PObrazek)
        << "the furniture lies over the picture";
    dragOnWindow(main, overBoard, {0, -30});
    EXPECT_EQ(main.PObrazek->pos(), picture.topLeft() + QPoint(0, -30));
}

// On a very wide screen the shelf lies far to the right: every shelf exercise
// has a route to its target and is solved by dragging along it.
TEST(FairRoom, ShelfExercisesAreSolvableOnAVeryWideScreen)
{
    RunningProgram loop(QSize(5120, 1440));
    TFOperacje &main = loop.main();
    ASSERT_GT(main.room->Shelf->Board->Left() + main.room->Shelf->Board->Width(), 4000);
    // The middle and the right edge lie past x = 4000.
    for (int n : {27, 30}) {
        SCOPED_TRACE(::testing::Message() << "exercise " << n);
        loop.change([&](Settings &s) { s.exercise(n).Hint = false; });
        loop.present(n);
        const auto route = BallPlanner(main).route(BallPlanner::Goal::Warm, 4);
        ASSERT_TRUE(route.has_value()) << "no route to the target";
        BallPlanner::drive(main, *route, true);
        EXPECT_TRUE(loop.solved());
        main.showForwardKeyNow();
        QTest::mouseClick(main.BForward, Qt::LeftButton);
    }
}

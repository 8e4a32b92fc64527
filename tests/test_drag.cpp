// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the ball and the picture with real mouse events: the ball follows
// the pointer's travel, a move that would put it into furniture, into a
// window band or over an object corner is rejected whole, the drag drops when
// the pointer runs off the ball and resumes when it comes back; the picture
// passes through everything.
#include "app/UOperacje.h"
#include "components/Random.h"
#include "components/TImage.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tstol.h"
#include "support/Fixtures.h"

#include <QTest>
#include <algorithm>
#include <initializer_list>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
// 1366 x 768 screen: client 1297 x 691, R 32, the ball 64 x 64 at rest at
// (64, 147) in its box; table top 324..971 x 414..451.
class Drag : public ::testing::Test
{
protected:
    MessageRecorder messages;
    SoundRecorder sounds;
    ScratchFolder folder{true};
    std::unique_ptr<ProgramWindows> windows = std::make_unique<ProgramWindows>(QSize(1366, 768));
    TFOperacje &f = windows->main();
    QPoint pointer; // client coordinates of the main window

    void SetUp() override
    {
        f.TScenario->stop();
        // The same scenes on every run (the picture's place is drawn).
        Random::seed(20240611u);
    }

    QPoint ballAt() const { return f.Pilka->pos(); }
    QPoint onBall(QPoint client) const { return f.Pilka->mapFrom(&f, client); }
    void press(QPoint client)
    {
        pointer = client;
        QTest::mousePress(f.Pilka, Qt::LeftButton, {}, onBall(client));
    }
    void pressCentre() { press(ballAt() + QPoint(32, 32)); }
    void moveTo(QPoint client)
    {
        pointer = client;
        QTest::mouseMove(f.Pilka, onBall(client));
    }
    void moveBy(int dx, int dy) { moveTo(pointer + QPoint(dx, dy)); }
    void release() { QTest::mouseRelease(f.Pilka, Qt::LeftButton, {}, onBall(pointer)); }

    // Moves the ball with the button held in steps of at most 8 pixels, first
    // across, then up or down; false when it gets stuck.
    bool nudgeTo(QPoint to)
    {
        for (int i = 0; i < 1000 && ballAt() != to; ++i) {
            const QPoint at = ballAt();
            if (at.x() != to.x())
                moveBy(std::clamp(to.x() - at.x(), -8, 8), 0);
            else
                moveBy(0, std::clamp(to.y() - at.y(), -8, 8));
            if (ballAt() == at)
                return false;
        }
        return ballAt() == to;
    }
    // Carries the ball out of its box, up to row 60 and then through the
    // given places, and lets go.
    void carryTo(std::initializer_list<QPoint> places)
    {
        pressCentre();
        bool ok = nudgeTo({ballAt().x(), 60});
        for (QPoint p : places)
            ok = ok && nudgeTo(p);
        release();
        ASSERT_TRUE(ok) << "stuck at " << ballAt().x() << "," << ballAt().y();
    }
    void carryTo(int left, int top) { carryTo({QPoint(left, top)}); }
    bool hasMoveHandler() const { return bool(f.Pilka->OnMouseMove); }
};
} // namespace

TEST_F(Drag, BallFollowsThePointerTravel)
{
    // At rest the ball's lower probe lies on the bottom of its box, so a move
    // sideways is rejected and only a lift goes through.
    pressCentre();
    moveBy(5, 0);
    EXPECT_EQ(ballAt(), QPoint(64, 147));
    moveBy(0, -10);
    EXPECT_EQ(ballAt(), QPoint(64, 137));
    moveBy(-3, -20);
    EXPECT_EQ(ballAt(), QPoint(61, 117));
    moveBy(0, -20);
    EXPECT_EQ(ballAt(), QPoint(61, 97));
    EXPECT_EQ(f.PrevCursorPos, f.mapToGlobal(pointer));
    release();

    carryTo(400, 200);
    EXPECT_EQ(f.BallCentreX, 432);
    EXPECT_EQ(f.BallCentreY, 232);
    EXPECT_EQ(f.RestingBottom(), 264);
    // Releasing never moves the ball: it stays in mid-air.
    EXPECT_EQ(f.Pilka->geometry(), QRect(400, 200, 64, 64));
    EXPECT_EQ(sounds.beeps, 0);
}

TEST_F(Drag, TableTopStopsTheWholeMoveWithoutSliding)
{
    carryTo(500, 347); // lower probe on row 411, two rows above the top
    pressCentre();
    moveBy(10, 10); // lower probe would reach row 421
    EXPECT_EQ(ballAt(), QPoint(500, 347));
    // The rejected travel is lost, not caught up: this move goes by its own
    // travel alone.
    moveBy(3, -10);
    EXPECT_EQ(ballAt(), QPoint(503, 337));
    moveBy(0, 12); // row 413: still free
    EXPECT_EQ(ballAt(), QPoint(503, 349));
    moveBy(6, 1); // row 414 is the table top
    EXPECT_EQ(ballAt(), QPoint(503, 349));
    EXPECT_TRUE(hasMoveHandler());
    release();
}

TEST_F(Drag, ObjectCornerInsideTheBallStopsIt)
{
    const SceneMap &map = f.room->map;
    auto probesFree = [&](int left, int top) {
        for (QPoint p :
             {QPoint(left, top + 32), QPoint(left + 64, top + 32), QPoint(left + 32, top + 64), QPoint(left + 32, top)})
            if (map.code(p.x(), p.y()) == scSolid)
                return false;
        return true;
    };
    // The table top's upper right corner (972, 414) lies one column past the
    // top: straight above it the lower probe stays free.
    carryTo(940, 350); // centre (972, 382): the corner exactly R away
    pressCentre();
    moveBy(0, 1);
    EXPECT_TRUE(probesFree(940, 351));
    EXPECT_EQ(ballAt(), QPoint(940, 350)) << "corner 31 pixels from the centre";
    release();

    // The upper left corner (324, 414), approached diagonally.
    carryTo(262, 352); // centre (294, 384), 42 away
    pressCentre();
    moveBy(4, 4); // 36.8 away
    EXPECT_EQ(ballAt(), QPoint(266, 356));
    moveBy(6, 6); // 28.3 away
    EXPECT_TRUE(probesFree(272, 362));
    EXPECT_EQ(ballAt(), QPoint(266, 356));
    release();
}

// Pointer positions relative to the ball after a press at its centre: on the
// right and bottom edge the ball still counts as under the pointer; one pixel
// further the drag drops. (QTest reads a position of 0, 0 as the centre.)
TEST_F(Drag, PointerOnTheBallsEdgeStillDrags)
{
    struct Case {
        QPoint local;
        bool moves;
    } cases[] = {{{64, 64}, true},  {{64, 0}, true},   {{0, 64}, true},   {{1, 1}, true},
                 {{65, 32}, false}, {{32, 65}, false}, {{-1, 32}, false}, {{32, -1}, false}};
    carryTo(400, 200);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.local.x() << "," << c.local.y());
        pressCentre();
        const QPoint before = ballAt();
        moveTo(before + c.local);
        if (c.moves) {
            EXPECT_EQ(ballAt(), before + c.local - QPoint(32, 32));
            EXPECT_TRUE(hasMoveHandler());
            EXPECT_EQ(f.Pilka->cursor().shape(), Qt::PointingHandCursor);
        } else {
            EXPECT_EQ(ballAt(), before);
            EXPECT_FALSE(hasMoveHandler());
            EXPECT_EQ(f.Pilka->cursor().shape(), Qt::ArrowCursor);
        }
        release();
    }
}

TEST_F(Drag, DroppedDragResumesWithTheWholeTravelWhenThePointerComesBack)
{
    carryTo(500, 349); // resting just above the table top
    pressCentre();     // pointer (532, 381)
    moveBy(0, 28);     // rejected by the table top; the pointer runs ahead
    EXPECT_EQ(ballAt(), QPoint(500, 349));
    EXPECT_TRUE(hasMoveHandler());
    moveBy(0, 10); // 70 rows below the ball's top: off the ball
    EXPECT_FALSE(hasMoveHandler());
    EXPECT_EQ(f.Pilka->cursor().shape(), Qt::ArrowCursor);
    moveBy(150, 0); // nothing follows while dropped
    moveBy(0, -200);
    EXPECT_EQ(ballAt(), QPoint(500, 349));
    // Back onto the ball, button still held: the ball goes by the whole travel
    // since the last move before the drop, from (532, 409) to (520, 359).
    moveTo(QPoint(520, 359));
    EXPECT_EQ(ballAt(), QPoint(488, 299));
    EXPECT_TRUE(hasMoveHandler());
    EXPECT_EQ(f.Pilka->cursor().shape(), Qt::PointingHandCursor);
    moveBy(-2, -2); // and on from there as usual
    EXPECT_EQ(ballAt(), QPoint(486, 297));
    release();
}

// The fastest move the ball can follow takes the pointer from one edge of the
// ball to the opposite one, 2R = 64 pixels. Such a move toward any window edge
// or corner stops at the bands; whatever probe would lie outside the client
// area counts as solid, however far out.
TEST_F(Drag, FastMoveTowardAWindowEdgeLeavesTheBallInside)
{
    struct Case {
        std::initializer_list<QPoint> way; // the last place is the ball's
        QPoint press;                      // pointer on the ball, relative to it
        QPoint to;                         // pointer after the move, relative to the ball before it
        QPoint edge;                       // the ball's place one pixel inside, reached in small steps
    } cases[] = {
        {{{10, 60}}, {64, 32}, {0, 32}, {1, 60}},                                // left
        {{{400, 40}}, {32, 64}, {32, 1}, {400, 1}},                              // top
        {{{1200, 60}}, {1, 32}, {64, 32}, {1232, 60}},                           // right: E probe at most W - 1
        {{{200, 590}}, {32, 1}, {32, 64}, {200, 622}},                           // bottom: S probe above the floor
        {{{20, 20}}, {64, 64}, {1, 1}, {1, 1}},                                  // upper left corner
        {{{900, 300}, {1232, 300}, {1200, 590}}, {1, 1}, {64, 64}, {1232, 622}}, // lower right corner
    };
    for (const Case &c : cases) {
        const QPoint ball = *(c.way.end() - 1);
        SCOPED_TRACE(testing::Message() << "ball at " << ball.x() << "," << ball.y());
        carryTo(c.way);
        press(ball + c.press);
        moveTo(ball + c.to);
        EXPECT_EQ(ballAt(), ball);
        release();
        // Right up to the edge is fine; one pixel further is not.
        pressCentre();
        EXPECT_TRUE(nudgeTo(c.edge));
        const QPoint step = c.edge - ball;
        moveBy((step.x() > 0) - (step.x() < 0), (step.y() > 0) - (step.y() < 0));
        EXPECT_EQ(ballAt(), c.edge);
        release();
    }
}

TEST_F(Drag, PictureGoesThroughFurnitureAndOutOfTheWindow)
{
    f.CurrentExercise = 36;
    f.PrzygotujScenariusz(36);
    TPanel *pic = f.PObrazek;
    ASSERT_FALSE(pic->isHidden());
    const QPoint start = pic->pos();
    const QPoint loopStart = f.TsZaczep->pos();
    const QPoint hookStart(f.HookX, f.HookY);
    const QRect top = f.room->Table->TableTop->geometry();
    const QRect lower = f.room->Table->LowerBoard->geometry();

    QPoint p = start + QPoint(32, 36); // client coordinates
    QTest::mousePress(pic, Qt::LeftButton, {}, pic->mapFrom(&f, p));
    bool crossedFurniture = false;
    QPoint travel;
    auto step = [&](int dx, int dy) {
        p += QPoint(dx, dy);
        travel += QPoint(dx, dy);
        QTest::mouseMove(pic, pic->mapFrom(&f, p));
        ASSERT_EQ(pic->pos(), start + travel);
        crossedFurniture = crossedFurniture || pic->geometry().intersects(top) || pic->geometry().intersects(lower);
    };
    for (int i = 0; i < 20; ++i)
        step(0, 10);
    for (int i = 0; i < 50; ++i)
        step(-20, 0);

    EXPECT_TRUE(crossedFurniture);
    EXPECT_EQ(pic->pos(), start + QPoint(-1000, 200));
    EXPECT_LT(pic->geometry().right(), 0);
    EXPECT_EQ(f.TsZaczep->pos(), loopStart + QPoint(-1000, 200));
    EXPECT_EQ(QPoint(f.HookX, f.HookY), hookStart + QPoint(-1000, 200));
    // Let go wholly outside, it comes back to where the drag began.
    QTest::mouseRelease(pic, Qt::LeftButton, {}, pic->mapFrom(&f, p));
    EXPECT_EQ(pic->pos(), start);
    EXPECT_EQ(f.TsZaczep->pos(), loopStart);
    EXPECT_EQ(QPoint(f.HookX, f.HookY), hookStart);
    // Not judged a success anywhere on the way: the handlers are still there.
    EXPECT_EQ(sounds.beeps, 0);
    EXPECT_TRUE(pic->OnMouseMove && f.Image1->OnMouseMove && f.TsZaczep->OnMouseMove);
    EXPECT_FALSE(f.TBForward->isActive());
}

// On a very wide screen (5120 x 1440: R = 122) the ball can follow a pointer
// travel of 2R = 244 pixels, more than the 100-pixel band around the window;
// the map holds nothing beyond it. Such a move from the left edge would put
// every probe outside the band; it is rejected, and the ball stays inside.
TEST(DragWideScreen, MoveLongerThanTheBandCannotCarryTheBallOut)
{
    MessageRecorder messages;
    SoundRecorder sounds;
    ScratchFolder folder{true};
    ProgramWindows windows(QSize(5120, 1440));
    TFOperacje &f = windows.main();
    f.TScenario->stop();
    ASSERT_EQ(f.BallRadius(), 122);
    TShape *ball = f.Pilka;
    QPoint pointer = ball->pos() + QPoint(122, 122);
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));
    auto moveTo = [&](QPoint client) {
        pointer = client;
        QTest::mouseMove(ball, ball->mapFrom(&f, client));
    };
    while (ball->y() > 60) // out of the box, up to row 60
        moveTo(pointer + QPoint(0, -std::min(8, ball->y() - 60)));
    while (ball->x() > 1) // and to the left edge
        moveTo(pointer + QPoint(-std::min(8, ball->x() - 1), 0));
    ASSERT_EQ(ball->pos(), QPoint(1, 60));
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));

    // From the ball's right edge to its left edge: 243 pixels to the left.
    pointer = QPoint(1 + 244, 60 + 122);
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));
    moveTo(QPoint(2, 60 + 122));
    EXPECT_EQ(ball->pos(), QPoint(1, 60));
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));
}

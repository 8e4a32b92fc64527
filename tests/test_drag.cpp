// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the ball and the picture with real mouse events: the ball follows
// the pointer's travel however fast and wherever the pointer goes while the
// button is held; a move that would put it into furniture, into a window band
// or over an object corner brings it as far along as it can go; the picture
// passes through everything, and comes back when let go out of reach.
#include "app/UOperacje.h"
#include "core/Catalogue.h"
#include "components/Random.h"
#include "components/TImage.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tstol.h"
#include "components/TLabel.h"
#include "scene/u_twieszak.h"
#include "support/BallPlanner.h"
#include "support/MainWindowProbe.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QPushButton>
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
        f.holdPresentation();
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

TEST_F(Drag, TableTopStopsTheBallWhereItTouches)
{
    carryTo(500, 347); // lower probe on row 411, two rows above the top
    pressCentre();
    moveBy(10, 10); // along the move down to row 413, the last free one
    EXPECT_EQ(ballAt(), QPoint(502, 349));
    // The travel past the stop is lost, not caught up: this move goes by its
    // own travel alone.
    moveBy(3, -10);
    EXPECT_EQ(ballAt(), QPoint(505, 339));
    moveBy(0, 12); // stops on row 413 again
    EXPECT_EQ(ballAt(), QPoint(505, 349));
    // Along its own line only: a move that goes down as it goes across comes
    // to rest where its line meets the top, without sliding on along it.
    moveBy(6, 1);
    EXPECT_EQ(ballAt(), QPoint(510, 349));
    moveBy(6, 6);
    EXPECT_EQ(ballAt(), QPoint(510, 349));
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
    moveBy(6, 6); // would end 28.3 away: stops at 32.5, the last place clear of it
    EXPECT_TRUE(probesFree(272, 362));
    EXPECT_EQ(ballAt(), QPoint(269, 359));
    release();
}

// Pointer positions relative to the ball after a press at its centre, on its
// edge and off it, near and far: the ball goes by the travel every time (the
// drag never drops) and the pointer keeps the hand. (QTest reads a position
// of 0, 0 as the centre.)
TEST_F(Drag, BallFollowsThePointerOnAndOffIt)
{
    const QPoint cases[] = {{64, 64}, {64, 0},  {0, 64},  {1, 1},    {65, 32},
                            {32, 65}, {-1, 32}, {32, -1}, {130, 32}, {32, 150}};
    carryTo(400, 200);
    for (QPoint local : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << local.x() << "," << local.y());
        pressCentre();
        const QPoint before = ballAt();
        moveTo(before + local);
        EXPECT_EQ(ballAt(), before + local - QPoint(32, 32));
        EXPECT_TRUE(hasMoveHandler());
        EXPECT_EQ(f.Pilka->cursor().shape(), Qt::PointingHandCursor);
        release();
        carryTo(400, 200);
    }
}

TEST_F(Drag, BallFollowsOnPastWhatStoppedIt)
{
    carryTo(500, 349); // resting just above the table top
    pressCentre();     // pointer (532, 381)
    moveBy(0, 28);     // stopped by the table top; the pointer runs ahead
    EXPECT_EQ(ballAt(), QPoint(500, 349));
    moveBy(0, 10); // off the ball: still held
    EXPECT_TRUE(hasMoveHandler());
    EXPECT_EQ(f.Pilka->cursor().shape(), Qt::PointingHandCursor);
    moveBy(150, 0); // across, below the top's upper edge: the ball goes along
    EXPECT_EQ(ballAt(), QPoint(650, 349));
    moveBy(0, -200); // and up in one move
    EXPECT_EQ(ballAt(), QPoint(650, 149));
    moveBy(-2, -2); // and on from there as usual
    EXPECT_EQ(ballAt(), QPoint(648, 147));
    release();
}

// A move of 2R = 64 pixels from near a window edge or corner toward it stops
// the ball against the edge; whatever probe would lie outside the client area
// counts as solid, however far out.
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
        // The corners belong to the links (upper left) and the child's keys
        // (right wall): the ball is kept a radius away from them (test_reach).
    };
    for (const Case &c : cases) {
        const QPoint ball = *(c.way.end() - 1);
        SCOPED_TRACE(testing::Message() << "ball at " << ball.x() << "," << ball.y());
        carryTo(c.way);
        press(ball + c.press);
        moveTo(ball + c.to);
        EXPECT_EQ(ballAt(), c.edge);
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
    f.setUpScene(36);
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
    EXPECT_FALSE(f.forwardKeyPending());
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
    f.holdPresentation();
    ASSERT_EQ(f.BallRadius(), 122);
    TShape *ball = f.Pilka;
    QPoint pointer = ball->pos() + QPoint(122, 122);
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));
    auto moveTo = [&](QPoint client) {
        pointer = client;
        QTest::mouseMove(ball, ball->mapFrom(&f, client));
    };
    // A row the ball can travel along to the left edge: below the links,
    // which keep the ball a radius away.
    const int row = f.LOProgramie->geometry().bottom() + 122 + 1;
    for (int i = 0; i < 1000 && ball->y() > row; ++i) // out of the box, up to that row
        moveTo(pointer + QPoint(0, -std::min(8, ball->y() - row)));
    for (int i = 0; i < 1000 && ball->x() > 1; ++i) // and to the left edge
        moveTo(pointer + QPoint(-std::min(8, ball->x() - 1), 0));
    ASSERT_EQ(ball->pos(), QPoint(1, row));
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));

    // From the ball's right edge to its left edge: 243 pixels to the left.
    pointer = QPoint(1 + 244, row + 122);
    QTest::mousePress(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));
    moveTo(QPoint(2, row + 122));
    EXPECT_EQ(ball->pos(), QPoint(1, row));
    QTest::mouseRelease(ball, Qt::LeftButton, {}, ball->mapFrom(&f, pointer));
}

namespace {
// Where the child's item ends after one way of moving it, and what followed.
struct Outcome {
    QPoint item;
    bool solved;
    QString caption;
    bool operator==(const Outcome &o) const { return item == o.item && solved == o.solved && caption == o.caption; }
};
std::ostream &operator<<(std::ostream &os, const Outcome &o)
{
    return os << "item at " << o.item.x() << "," << o.item.y() << (o.solved ? ", solved, " : ", not solved, ")
              << o.caption.toStdString();
}
} // namespace

// Anything that moves the child's item through its actions (take, move by,
// put down) moves it exactly as a mouse drag along the same travels does: the
// same place, the same judgement, on every kind of item and target.
TEST(ItemActions, MoveTheItemAsTheMouseDragDoes)
{
    RunningProgram loop;
    TFOperacje &m = loop.main();
    for (int n : {1, 8, 16, 22, 30, 36, 38, 41}) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        auto present = [&] {
            m.LeaveScene();
            m.AttachBallHandlers();
            Random::seed(20261216u + unsigned(n));
            loop.present(n);
        };
        auto outcome = [&] {
            const QPoint at = IsPictureExercise(std::int16_t(n)) ? m.PObrazek->pos() : m.Pilka->pos();
            return Outcome{at, loop.solved(), m.LExerc->Caption()};
        };
        present();
        // The travels: the ball along a planned route to its target, the
        // picture's hook onto its peg, in steps of at most 6 pixels.
        std::vector<QPoint> travels;
        if (IsPictureExercise(std::int16_t(n))) {
            const TWieszak *h = m.aktywnyWieszak();
            ASSERT_NE(h, nullptr);
            QPoint left(h->PegX - m.HookX, h->PegY - m.HookY);
            while (left != QPoint(0, 0)) {
                const QPoint step(left.x() ? std::clamp(left.x(), -6, 6) : 0,
                                  left.x() ? 0 : std::clamp(left.y(), -6, 6));
                travels.push_back(step);
                left -= step;
            }
            BallPlanner::dragPicture(m, QPoint(h->PegX - m.HookX, h->PegY - m.HookY), true);
        } else {
            const BallPlanner planner(m);
            auto route = planner.route(BallPlanner::Goal::Warm);
            if (!route)
                route = planner.route(BallPlanner::Goal::Paw);
            ASSERT_TRUE(route.has_value());
            QPoint at = m.Pilka->pos();
            for (QPoint next : *route) {
                travels.push_back(next - at);
                at = next;
            }
            BallPlanner::drive(m, *route, true);
        }
        const Outcome byMouse = outcome();
        EXPECT_TRUE(byMouse.solved);

        present();
        ASSERT_TRUE(m.TakeItem());
        EXPECT_TRUE(m.ItemTaken());
        for (QPoint d : travels)
            m.MoveItemBy(d.x(), d.y());
        m.PutItemDown();
        EXPECT_FALSE(m.ItemTaken());
        EXPECT_EQ(outcome(), byMouse);
        // Once placed, the item cannot be taken again.
        EXPECT_FALSE(m.TakeItem());
        m.MoveItemBy(-40, -40);
        EXPECT_EQ(outcome(), byMouse);
    }
}

// Nothing is taken, moved or judged before the exercise is shown, nor moved
// or judged without being taken.
TEST(ItemActions, NothingMovesUntilTakenInTheExerciseOnShow)
{
    RunningProgram loop;
    TFOperacje &m = loop.main();
    for (int n : {1, 36}) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        m.LeaveScene();
        m.AttachBallHandlers();
        loop.present(n);
        QWidget *moving = IsPictureExercise(std::int16_t(n)) ? static_cast<QWidget *>(m.PObrazek) : m.Pilka;
        const QPoint start = moving->pos();
        m.MoveItemBy(0, -20); // not taken
        m.PutItemDown();
        EXPECT_EQ(moving->pos(), start);
        MainWindowProbe(m).scenarioTimer()->start(); // the next exercise waits to be shown
        EXPECT_FALSE(m.TakeItem());
        m.MoveItemBy(0, -20);
        EXPECT_EQ(moving->pos(), start);
        MainWindowProbe(m).scenarioTimer()->stop();
        ASSERT_TRUE(m.TakeItem());
        m.MoveItemBy(0, -20);
        EXPECT_EQ(moving->pos(), start + QPoint(0, -20));
        m.PutItemDown();
        EXPECT_FALSE(loop.solved());
    }
}

namespace {
// The program at one screen size with the exercise named shown afresh, and
// the ball dragged with real mouse events, the pointer wherever the test
// sends it.
class Dragger
{
public:
    explicit Dragger(QSize screen) : loop(screen), m(loop.main()) {}
    void present(int n)
    {
        m.LeaveScene();
        m.AttachBallHandlers();
        Random::seed(20261216u);
        loop.present(n);
    }
    void press()
    {
        pointer = m.Pilka->pos() + QPoint(m.BallRadius(), m.BallRadius());
        QTest::mousePress(m.Pilka, Qt::LeftButton, {}, m.Pilka->mapFrom(&m, pointer));
    }
    void moveBy(int dx, int dy)
    {
        pointer += QPoint(dx, dy);
        QTest::mouseMove(m.Pilka, m.Pilka->mapFrom(&m, pointer));
    }
    void release() { QTest::mouseRelease(m.Pilka, Qt::LeftButton, {}, m.Pilka->mapFrom(&m, pointer)); }
    // Lifts the ball out of its box to row 60 and carries it across to
    // column x in steps of 4 pixels, the button held.
    void liftAndCarry(int x)
    {
        press();
        while (m.Pilka->y() > 60)
            moveBy(0, -std::min(4, m.Pilka->y() - 60));
        while (m.Pilka->x() != x)
            moveBy(std::clamp(x - m.Pilka->x(), -4, 4), 0);
    }
    RunningProgram loop;
    TFOperacje &m;
    QPoint pointer; // client coordinates
};
} // namespace

// The ball brought down onto the table in moves of any length, from any row
// above it, ends as a slow descent does: in exercise 1 ("NA stole") it
// touches the top and the exercise is solved, the ball lying on the top; in
// exercise 26 (the shelf's, the table no target) it comes to rest on the row
// just above the top, and letting go there judges nothing.
TEST(QuickDrag, DescentOntoTheTableInAnyStepsIsJudgedAsASlowOne)
{
    for (QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
        Dragger d(screen);
        TFOperacje &m = d.m;
        const TKlocek *top = m.room->Table->TableTop.get();
        const int R = m.BallRadius();
        const int column = top->x() + top->width() / 2 - R;
        for (int n : {1, 26})
            for (int step : {1, 3, 5, 6, 8, 10, 12, 16, 24, 40, 100})
                for (int phase : {0, 1, 2, 7}) {
                    SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << ", exercise " << n
                                                    << ", steps of " << step << ", from row " << 60 + phase);
                    d.present(n);
                    d.liftAndCarry(column);
                    d.moveBy(0, phase);
                    ASSERT_EQ(m.Pilka->pos(), QPoint(column, 60 + phase));
                    for (int k = 0; k < 400 && !d.loop.solved() && m.Pilka->y() + 2 * R < top->y() - 1; ++k)
                        d.moveBy(0, step);
                    d.moveBy(0, step); // one more push onto the table
                    d.release();
                    if (n == 1) {
                        EXPECT_TRUE(d.loop.solved());
                        EXPECT_EQ(m.Pilka->pos(), QPoint(column, top->y() - 2 * R)) << "not lying on the table";
                    } else {
                        EXPECT_FALSE(d.loop.solved());
                        EXPECT_EQ(m.Pilka->pos(), QPoint(column, top->y() - 1 - 2 * R));
                    }
                }
    }
}

// Once pressed, the ball follows the pointer's travel until the release
// however long a single move is (Qt merges the moves of a fast hand): across
// the room in one move, out past the window's corner and back, through the
// same rules as in small steps.
TEST(QuickDrag, FastDragKeepsTheBall)
{
    for (QSize screen : {QSize(1366, 768), QSize(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        Dragger d(screen);
        TFOperacje &m = d.m;
        d.present(26);
        const int R = m.BallRadius();
        const TKlocek *top = m.room->Table->TableTop.get();
        const QPoint start = m.Pilka->pos();
        d.press();
        // Out of its box in one move, passing under the links' keep-away.
        d.moveBy(0, -5 * R / 2);
        EXPECT_EQ(m.Pilka->pos(), start + QPoint(0, -5 * R / 2));
        const QPoint lifted = m.Pilka->pos();
        d.moveBy(6 * R, 0); // far past the ball's own width
        EXPECT_EQ(m.Pilka->pos(), lifted + QPoint(6 * R, 0));
        // Down through the table in one move: it rests on the top instead.
        const int over = top->x() + top->width() / 2 - R;
        d.moveBy(over - m.Pilka->x(), 0);
        d.moveBy(0, m.H());
        EXPECT_EQ(m.Pilka->pos(), QPoint(over, top->y() - 1 - 2 * R));
        // Up and out past the top edge, then left along it toward the corner,
        // where the links keep the ball a radius away, and back: one move each.
        d.moveBy(0, -2 * m.H());
        EXPECT_EQ(m.Pilka->pos(), QPoint(over, 1)) << "the ball stops at the top edge";
        d.moveBy(-2 * m.W(), 0);
        const QPoint besideLinks = m.Pilka->pos();
        EXPECT_EQ(besideLinks.y(), 1);
        EXPECT_GT(besideLinks.x(), m.LOProgramie->geometry().right()) << "the ball passed over a link";
        EXPECT_LE(besideLinks.x(), m.LOProgramie->geometry().right() + R) << "the ball stopped short of the link";
        d.moveBy(300, 100);
        EXPECT_EQ(m.Pilka->pos(), besideLinks + QPoint(300, 100));
        EXPECT_EQ(m.ItemTaken(), true);
        d.release();
        EXPECT_FALSE(m.ItemTaken());
        EXPECT_FALSE(d.loop.solved());
    }
}

// A picture let go with less than a quarter of its frame inside the window
// comes back to where its drag began (a sliver at the edge is no place to
// take it again from); with a quarter or more inside it stays.
TEST(QuickDrag, PictureLetGoAlmostOutsideOrUnderTheKeysComesBack)
{
    Dragger d(QSize(1366, 768));
    TFOperacje &m = d.m;
    d.present(36);
    const int w = m.PObrazek->width(), h = m.PObrazek->height();
    const int q = (w + 3) / 4; // the fewest columns that hold a quarter
    QRect keys;
    for (const QWidget *k : std::initializer_list<const QWidget *>{m.BForward, m.BAgain, m.BReplay, m.BHint, m.BPomin})
        keys |= k->geometry();
    // Half out at the right, clear of the keys above or below them.
    const int rightY = keys.top() > h + 20 ? keys.top() - h - 10 : keys.bottom() + 10;
    const QPoint onKeys = keys.center() - QPoint(w / 2, h / 2);
    const QPoint onLink = m.LOProgramie->geometry().bottomLeft() + QPoint(0, -h / 2);
    struct Case {
        const char *what;
        QPoint to; // the frame's top-left at the release
        bool back;
    } cases[] = {
        {"a column inside at the left", {1 - w, 300}, true},
        {"a row inside at the top", {300, 1 - h}, true},
        {"a column inside at the right", {m.W() - 1, 300}, true},
        {"a row inside at the bottom", {300, m.H() - 1}, true},
        {"a corner a sixteenth of it inside", {w / 4 - w, h / 4 - h}, true},
        {"one column short of a quarter", {q - 1 - w, 300}, true},
        {"a quarter at the left", {q - w, 300}, false},
        {"half at the right", {m.W() - w / 2, rightY}, false},
        {"wholly inside", {500, 300}, false},
        // Under the keys or a link the picture would hide and a press on it
        // would press the key.
        {"over the keys", onKeys, true},
        {"a corner over the keys", keys.topLeft() - QPoint(w - 4, h - 4), true},
        {"over the link at the top", onLink, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        d.present(36);
        TPanel *pic = m.PObrazek;
        const QPoint start = pic->pos(), loopStart = m.TsZaczep->pos();
        const QPoint grip = start + QPoint(w / 2, h / 2), by = c.to - start;
        QTest::mousePress(pic, Qt::LeftButton, {}, pic->mapFrom(&m, grip));
        // Across first, then up or down, in moves of at most 20 pixels.
        const int across = std::abs(by.x()) / 20 + 1, upDown = std::abs(by.y()) / 20 + 1;
        for (int i = 1; i <= across; ++i)
            QTest::mouseMove(pic, pic->mapFrom(&m, grip + QPoint(by.x() * i / across, 0)));
        for (int i = 1; i <= upDown; ++i)
            QTest::mouseMove(pic, pic->mapFrom(&m, grip + QPoint(by.x(), by.y() * i / upDown)));
        ASSERT_FALSE(d.loop.solved()) << "hung on the way";
        ASSERT_EQ(pic->pos(), c.to);
        QTest::mouseRelease(pic, Qt::LeftButton, {}, pic->mapFrom(&m, grip + by));
        EXPECT_FALSE(d.loop.solved());
        EXPECT_EQ(pic->pos(), c.back ? start : c.to);
        EXPECT_EQ(m.TsZaczep->pos() - pic->pos(), loopStart - start) << "the loop stays with the frame";
        // Wherever it stays, a quarter of it or more can be taken again.
        const QRect inside = pic->geometry().intersected(m.rect());
        EXPECT_GE(4 * inside.width() * inside.height(), w * h);
    }
}

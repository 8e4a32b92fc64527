// SPDX-License-Identifier: GPL-3.0-or-later
// Placing the item without a drag, through real input events: tap the item
// and then the place (mouse clicks, or a finger through Qt's touch path), or
// the keyboard alone, for an exercise of each group; a wrong place is never
// accepted by any of them; the child's keys answer to their keyboard keys.
#include "core/Catalogue.h"
#include "app/ItemPlacement.h"
#include "app/KeyboardDriver.h"
#include "app/TapPlacer.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "support/BallPlanner.h"
#include "support/ExerciseTargets.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {
// An exercise of each group.
const int kEachGroup[] = {1, 8, 10, 21, 26, 35, 36, 39, 42};

class Placement : public ::testing::Test
{
protected:
    TapPlacer &taps() { return loop.windows->program().placement().taps(); }

    // The middle cell of the topmost row of the exercise's own target.
    QPoint targetPoint(int n) const
    {
        if (IsPictureExercise(std::int16_t(n))) {
            const TWieszak *h = m.aktywnyWieszak();
            return {h->PegX, h->PegY};
        }
        for (int y = 0; y < m.H(); ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < m.W(); ++x)
                if (m.room->map.code(x, y) == scWarm && ExerciseTargets::targetCell(m, n, x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            if (first >= 0)
                return {(first + last) / 2, y};
        }
        ADD_FAILURE() << "exercise " << n << " has no target";
        return {};
    }

    // A click (or a finger's tap) on whatever the window shows at client point p.
    void tapAt(QPoint p, bool finger = false)
    {
        if (finger) {
            QTest::touchEvent(&m, touchScreen).press(0, p);
            QTest::touchEvent(&m, touchScreen).release(0, p);
            return;
        }
        QWidget *w = m.childAt(p);
        if (!w)
            w = &m;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(&m, p));
    }
    QWidget *item() const { return m.Pilka->isHidden() ? static_cast<QWidget *>(m.PObrazek) : m.Pilka; }
    QPoint itemCentre() const { return item()->geometry().center(); }

    // Tap the item, then the place; waits until the item has come to rest.
    void tapItemThenPlace(QPoint place, bool finger = false)
    {
        tapAt(itemCentre(), finger);
        ASSERT_TRUE(taps().lifted()) << "a tap on the item did not lift it";
        ASSERT_NE(item()->graphicsEffect(), nullptr) << "a lifted item shows no shadow";
        QSignalSpy rest(&taps(), &TapPlacer::cameToRest);
        tapAt(place, finger);
        ASSERT_TRUE(rest.count() > 0 || rest.wait(10000)) << "the item never came to rest";
        EXPECT_FALSE(taps().lifted());
        EXPECT_EQ(item()->graphicsEffect(), nullptr);
    }

    void expectSolved(int n)
    {
        EXPECT_TRUE(loop.solved()) << "exercise " << n;
        EXPECT_EQ(m.LExerc->Caption(), Catalogue::text(std::int16_t(n + 100)));
    }
    void expectNotSolved(int n)
    {
        EXPECT_FALSE(loop.solved()) << "exercise " << n;
        EXPECT_EQ(m.LExerc->Caption(), Catalogue::text(std::int16_t(n)));
        EXPECT_EQ(loop.sound.beeps, 0);
    }
    void present(int n)
    {
        loop.change([n](Settings &s) { s.exercise(n).Hint = false; });
        loop.present(n);
    }

    RunningProgram loop;
    TFOperacje &m = loop.main();
    QPointingDevice *touchScreen = QTest::createTouchDevice();
};
} // namespace

// Tap the item, tap its target: it travels there (out of its box, around
// the furniture) and the statement comes; by mouse and by finger.
TEST_F(Placement, TapThenTapOnTheTargetSolvesEveryGroup)
{
    for (bool finger : {false, true})
        for (int n : kEachGroup) {
            SCOPED_TRACE(testing::Message() << "exercise " << n << (finger ? " by finger" : " by mouse"));
            m.LeaveScene();
            m.AttachBallHandlers();
            loop.sound.beeps = 0;
            present(n);
            tapItemThenPlace(targetPoint(n), finger);
            expectSolved(n);
            if (HasFatalFailure())
                return;
        }
}

// A tap on a wrong place: the item comes to rest there and nothing is
// accepted. A press on the floor lays the ball on the floor; the ball never
// stops inside furniture.
TEST_F(Placement, TapOnAWrongPlaceIsNotAccepted)
{
    struct Case {
        int exercise;
        const char *wrong;
    };
    for (const Case c : {Case{1, "floor"}, Case{33, "table"}, Case{10, "table"}, Case{26, "floor"}, Case{36, "floor"},
                         Case{38, "table"}}) {
        SCOPED_TRACE(testing::Message() << "exercise " << c.exercise << " put on the " << c.wrong);
        m.LeaveScene();
        m.AttachBallHandlers();
        loop.sound.beeps = 0;
        present(c.exercise);
        const TKlocek *top = m.room->Table->TableTop.get();
        // Left of the table on the floor, or a place of the table top with
        // nothing standing on it (a box may).
        QPoint p(top->x() / 2, m.room->Floor->y() + 1);
        if (std::string(c.wrong) == "table") {
            const int R = m.BallRadius();
            auto clearAbove = [&](int x) {
                for (int dx = -R - 2; dx <= R + 2; ++dx)
                    for (int y = top->y() - 2 * R - 4; y < top->y(); ++y)
                        if (m.room->map.code(x + dx, y) != scFree)
                            return false;
                return true;
            };
            int x = top->x() + R + 4;
            while (x < top->x() + top->width() && !clearAbove(x))
                x += 4;
            p = QPoint(x, top->y() + 2);
        }
        tapItemThenPlace(p);
        expectNotSolved(c.exercise);
        if (item() == m.Pilka) {
            const int surface = std::string(c.wrong) == "floor" ? m.room->Floor->y() : top->y();
            EXPECT_EQ(m.Pilka->y() + m.Pilka->height(), surface - 1) << "the ball does not lie on the " << c.wrong;
            EXPECT_LE(std::abs(m.Pilka->x() + m.BallRadius() - p.x()), 2);
        }
        if (HasFatalFailure())
            return;
    }
}

// The way a tap sends the ball along touches no target on the way: the ball
// sent past the table top to the floor's right side in a table exercise,
// over the box's lid in a box exercise, solves nothing.
TEST_F(Placement, TheWayItselfSolvesNothing)
{
    for (int n : {1, 11}) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        m.LeaveScene();
        m.AttachBallHandlers();
        present(n);
        const TKlocek *top = m.room->Table->TableTop.get();
        tapItemThenPlace(QPoint(top->x() + top->width() + 20, m.room->Floor->y() + 1));
        expectNotSolved(n);
    }
}

// A second tap on the lifted item puts it down where it is, judged there
// (nothing here); a drag after a tap is still a drag.
TEST_F(Placement, SecondTapPutsDownAndADragStillDrags)
{
    present(1);
    const QPoint home = m.Pilka->pos();
    tapAt(itemCentre());
    ASSERT_TRUE(taps().lifted());
    tapAt(itemCentre());
    EXPECT_FALSE(taps().lifted());
    EXPECT_EQ(m.Pilka->pos(), home);
    EXPECT_EQ(m.Pilka->graphicsEffect(), nullptr);
    expectNotSolved(1);
    tapAt(itemCentre());
    ASSERT_TRUE(taps().lifted());
    const auto route = BallPlanner(m).route(BallPlanner::Goal::Warm);
    ASSERT_TRUE(route);
    BallPlanner::drive(m, *route, true);
    expectSolved(1);
    EXPECT_FALSE(taps().lifted());
}

// A finger drags the ball onto the table through Qt's touch path.
TEST_F(Placement, AFingerDragsAsTheMouseDoes)
{
    present(1);
    const auto route = BallPlanner(m).route(BallPlanner::Goal::Warm);
    ASSERT_TRUE(route);
    const QPoint grip = itemCentre() - m.Pilka->pos();
    QTest::touchEvent(&m, touchScreen).press(0, m.Pilka->pos() + grip);
    for (const QPoint &p : *route)
        QTest::touchEvent(&m, touchScreen).move(0, p + grip);
    QTest::touchEvent(&m, touchScreen).release(0, route->back() + grip);
    expectSolved(1);
}

namespace {
// Presses keys on the main window as a child at the keyboard would.
void press(TFOperacje &m, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) { QTest::keyClick(&m, k, mod); }

// Arrow presses that take the ball along a planned route: whole radii, the
// rest in small Shift steps.
void followByKeys(TFOperacje &m, const std::vector<QPoint> &route)
{
    const int R = m.BallRadius();
    QPoint at = m.Pilka->pos();
    for (const QPoint &next : route) {
        QPoint d = next - at;
        at = next;
        while (d != QPoint()) {
            const Qt::Key k = d.x() > 0   ? Qt::Key_Right
                              : d.x() < 0 ? Qt::Key_Left
                              : d.y() > 0 ? Qt::Key_Down
                                          : Qt::Key_Up;
            const int left = std::max(std::abs(d.x()), std::abs(d.y()));
            const int by = left >= R ? R : std::min(left, 4);
            press(m, k, left >= R ? Qt::NoModifier : Qt::ShiftModifier);
            const QPoint unit(d.x() > 0 ? 1 : d.x() < 0 ? -1 : 0, d.x() != 0 ? 0 : (d.y() > 0 ? 1 : -1));
            d -= unit * by;
        }
    }
}
} // namespace

// The keyboard alone: Space takes the ball, arrows bring it along the way a
// drag would take, touching the target solves; the picture is brought to its
// peg and put down with Space.
TEST_F(Placement, KeyboardAloneSolvesEveryGroup)
{
    for (int n : kEachGroup) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        m.LeaveScene();
        m.AttachBallHandlers();
        present(n);
        press(m, Qt::Key_Space);
        ASSERT_NE(item()->graphicsEffect(), nullptr) << "the item taken shows no shadow";
        if (IsPictureExercise(std::int16_t(n))) {
            const TWieszak *h = m.aktywnyWieszak();
            QPoint d(h->PegX - m.HookX, h->PegY - m.HookY);
            const int R = m.BallRadius();
            for (; std::abs(d.x()) >= R; d.rx() -= (d.x() > 0 ? R : -R))
                press(m, d.x() > 0 ? Qt::Key_Right : Qt::Key_Left);
            for (; std::abs(d.y()) >= R; d.ry() -= (d.y() > 0 ? R : -R))
                press(m, d.y() > 0 ? Qt::Key_Down : Qt::Key_Up);
            if (!loop.solved())
                press(m, Qt::Key_Space);
        } else {
            const auto route = BallPlanner(m).route(BallPlanner::Goal::Warm, 8);
            ASSERT_TRUE(route);
            followByKeys(m, *route);
            // The last stretch: on towards the target in small steps until it
            // is touched, as a careful child would.
            const QPoint last = route->size() > 1 ? route->back() - (*route)[route->size() - 2] : QPoint(0, 1);
            const Qt::Key k = last.x() > 0   ? Qt::Key_Right
                              : last.x() < 0 ? Qt::Key_Left
                              : last.y() > 0 ? Qt::Key_Down
                                             : Qt::Key_Up;
            for (int i = 0; i < 10 && !loop.solved(); ++i)
                press(m, k, Qt::ShiftModifier);
        }
        expectSolved(n);
        EXPECT_EQ(item()->graphicsEffect(), nullptr);
        if (HasFatalFailure())
            return;
    }
}

// A wrong place by keyboard: the ball brought onto the table in a floor
// exercise and put down there is not accepted; nor is the picture put down
// beside its peg.
TEST_F(Placement, KeyboardOnAWrongPlaceIsNotAccepted)
{
    present(33);
    press(m, Qt::Key_Space);
    // Up out of the box, right over the table, then down onto it.
    const TKlocek *top = m.room->Table->TableTop.get();
    for (int i = 0; i < 2; ++i)
        press(m, Qt::Key_Up);
    for (int i = 0; i < 60 && m.Pilka->x() + m.BallRadius() < top->x() + top->width() / 2; ++i)
        press(m, Qt::Key_Right);
    for (int i = 0; i < 40; ++i)
        press(m, Qt::Key_Down);
    EXPECT_EQ(m.Pilka->y() + m.Pilka->height(), top->y() - 1) << "the ball does not lie on the table";
    press(m, Qt::Key_Space);
    expectNotSolved(33);

    m.LeaveScene();
    present(36);
    press(m, Qt::Key_Space);
    for (int i = 0; i < 3; ++i)
        press(m, Qt::Key_Up);
    press(m, Qt::Key_Space);
    expectNotSolved(36);
}

// Each child's key answers to its own key, which is written on it; a key
// that is not shown does nothing.
TEST_F(Placement, ChildsKeysAnswerToTheirKeys)
{
    present(1);
    struct Case {
        QPushButton *key;
        Qt::Key k;
        QString name;
    };
    for (const Case &c :
         {Case{m.BForward, Qt::Key_Return, QStringLiteral("Enter")},
          Case{m.BAgain, Qt::Key_Backspace, QStringLiteral("⌫")}, Case{m.BHint, Qt::Key_F1, QStringLiteral("F1")},
          Case{m.BPomin, Qt::Key_Delete, QStringLiteral("Del")}, Case{m.BReplay, Qt::Key_F2, QStringLiteral("F2")}}) {
        const auto *label = c.key->findChild<QLabel *>(QStringLiteral("keyName"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.name);
        EXPECT_TRUE(c.key->rect().contains(label->geometry())) << c.name.toStdString();
    }
    // During the exercise: F1 shows the hint, F2 replays, Delete skips.
    press(m, Qt::Key_F1);
    EXPECT_TRUE(m.room->Table->HintShown);
    const std::size_t played = loop.sound.played.size();
    press(m, Qt::Key_F2);
    EXPECT_EQ(loop.sound.played.size(), played + 1);
    EXPECT_TRUE(m.BReplay->isHidden());
    press(m, Qt::Key_Return); // ">>>" is not shown: Enter takes the ball instead
    EXPECT_TRUE(m.ItemHeld);
    EXPECT_FALSE(m.ScenePending());
    press(m, Qt::Key_Delete);
    EXPECT_TRUE(m.ScenePending()) << "Delete did not skip";
    EXPECT_EQ(m.Pilka->graphicsEffect(), nullptr);
    // After a solved exercise: Backspace repeats it, Enter leads on.
    present(1);
    const auto route = BallPlanner(m).route(BallPlanner::Goal::Warm);
    ASSERT_TRUE(route);
    BallPlanner::drive(m, *route, true);
    m.showForwardKeyNow();
    press(m, Qt::Key_Backspace);
    EXPECT_TRUE(m.ScenePending());
    EXPECT_TRUE(m.BForward->isHidden());
    present(1);
    BallPlanner::drive(m, *BallPlanner(m).route(BallPlanner::Goal::Warm), true);
    m.showForwardKeyNow();
    press(m, Qt::Key_Return);
    EXPECT_TRUE(m.ScenePending());
    EXPECT_TRUE(m.BForward->isHidden());
}

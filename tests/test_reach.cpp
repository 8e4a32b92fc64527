// SPDX-License-Identifier: GPL-3.0-or-later
// What a child's finger meets: the child's keys are fingertip-sized and apart
// on every screen and keep their places; no target and no place the ball can
// be brought to lies under a key or a link, so a press on the ball always
// reaches the ball; the floor's right side is still reached under the keys.
#include "core/Catalogue.h"
#include "app/ScreenScale.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "scene/u_tstol.h"
#include "scene/u_tklocek.h"
#include "support/BallPlanner.h"
#include "support/ExerciseTargets.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {
const QSize kScreens[] = {{1024, 768}, {1280, 720}, {1280, 1024}, {1366, 768}, {1920, 1080}};

std::vector<QPushButton *> keysOf(const TFOperacje &m) { return {m.BForward, m.BAgain, m.BReplay, m.BHint, m.BPomin}; }

std::vector<QWidget *> pressablesOf(const TFOperacje &m)
{
    return {m.BForward, m.BAgain, m.BReplay, m.BHint, m.BPomin, m.LUstawienia, m.LOProgramie};
}

// The gap between two rectangles that do not overlap: the larger of the
// horizontal and vertical distances between their edges (0 when they touch
// or overlap).
int gapBetween(const QRect &a, const QRect &b)
{
    const int dx = std::max(b.left() - a.right() - 1, a.left() - b.right() - 1);
    const int dy = std::max(b.top() - a.bottom() - 1, a.top() - b.bottom() - 1);
    return std::max({dx, dy, 0});
}

// Points of the ball's drawn disc: its centre and a ring just inside its edge.
std::vector<QPoint> discPoints(const TFOperacje &m)
{
    const int R = m.BallRadius();
    const QPoint c = m.Pilka->pos() + QPoint(R, R);
    std::vector<QPoint> out{c};
    // Twelve points at 9/10 of the radius, whole pixels, from a table of
    // cosines times 100 (0°, 30°, 60°, ...).
    const int cos100[12] = {100, 87, 50, 0, -50, -87, -100, -87, -50, 0, 50, 87};
    const int sin100[12] = {0, 50, 87, 100, 87, 50, 0, -50, -87, -100, -87, -50};
    for (int i = 0; i < 12; ++i)
        out.push_back(c + QPoint(R * 9 * cos100[i] / 1000, R * 9 * sin100[i] / 1000));
    return out;
}

class ScreenSizes : public ::testing::TestWithParam<QSize>
{
};
} // namespace

TEST_P(ScreenSizes, KeysAreFingerSizedApartAndStayWhereTheyAre)
{
    RunningProgram loop(GetParam());
    TFOperacje &m = loop.main();
    auto geometries = [&m] {
        std::vector<QRect> g;
        for (const QPushButton *k : keysOf(m))
            g.push_back(k->geometry());
        return g;
    };
    const std::vector<QRect> atStart = geometries();
    for (std::size_t i = 0; i < atStart.size(); ++i) {
        SCOPED_TRACE(keysOf(m)[i]->text().toStdString());
        // Measured, not assumed: 48 x 48 at the least, 8 pixels from the
        // window's edges and from every other key.
        EXPECT_GE(atStart[i].width(), 48);
        EXPECT_GE(atStart[i].height(), 48);
        EXPECT_TRUE(m.rect().adjusted(8, 8, -8, -8).contains(atStart[i])) << atStart[i].x() << "," << atStart[i].y();
        for (std::size_t j = i + 1; j < atStart.size(); ++j)
            EXPECT_GE(gapBetween(atStart[i], atStart[j]), 8) << keysOf(m)[j]->text().toStdString();
    }
    // The keys keep their places through an exercise, its reward and the
    // next one: a child finds them where they were.
    loop.present(1);
    EXPECT_EQ(geometries(), atStart);
    BallPlanner planner(m);
    const auto route = planner.route(BallPlanner::Goal::Warm);
    ASSERT_TRUE(route);
    BallPlanner::drive(m, *route, true);
    ASSERT_TRUE(loop.solved());
    m.showForwardKeyNow();
    EXPECT_EQ(geometries(), atStart);
    QTest::mouseClick(m.BForward, Qt::LeftButton);
    loop.present(35);
    EXPECT_EQ(geometries(), atStart);
}

// No exercise puts a target, a hint paw or a ring under a key or a link, and
// every cell under them is solid, so no ball can be brought there.
TEST_P(ScreenSizes, NoTargetOrRestingPlaceUnderAKeyOrALink)
{
    RunningProgram loop(GetParam());
    TFOperacje &m = loop.main();
    const int R = m.BallRadius();
    loop.change([](Settings &s) {
        for (int n = 1; n <= kExerciseCount; ++n)
            s.exercise(n).Hint = true;
    });
    for (int n = 1; n <= kExerciseCount; ++n) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        m.LeaveScene();
        m.AttachBallHandlers();
        loop.present(n);
        for (const QWidget *w : pressablesOf(m)) {
            // A third of the ball's radius around: the ball's outline reaches
            // that far past its test points near a corner.
            const QRect r = w->geometry().adjusted(-R / 3, -R / 3, R / 3, R / 3);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const int code = m.room->map.code(x, y);
                    if (code != scSolid) {
                        ADD_FAILURE() << "cell " << x << "," << y << " by the control at " << w->x() << "," << w->y()
                                      << " is "
                                      << (code == scWarm  ? "warm"
                                          : code == scPaw ? "a paw"
                                                          : "free");
                        return;
                    }
                }
        }
    }
}

// The ball dragged against the keys' panel from the left and from above, and
// against the links from the right and from below: every point of its drawn
// disc stays pressable as the ball all the way.
TEST_P(ScreenSizes, APressOnTheBallAlwaysReachesTheBall)
{
    RunningProgram loop(GetParam());
    TFOperacje &m = loop.main();
    // A table exercise: none of the approaches below comes near its target.
    loop.present(1);
    const int R = m.BallRadius(), D = 2 * R;
    const QRect keys = m.BForward->geometry().united(m.BPomin->geometry());
    const QRect links = m.LUstawienia->geometry().united(m.LOProgramie->geometry());
    struct Approach {
        const char *name;
        QPoint start; // the ball's top-left
        QPoint step;
    };
    const Approach approaches[] = {
        {"keys from the left", {keys.left() - D - 2 * R, keys.center().y() - R}, {4, 0}},
        {"keys from above", {keys.center().x() - R, keys.top() - D - 3 * R}, {0, 4}},
        {"keys from below, upwards", {keys.center().x() - R, m.room->Floor->y() - D - 2}, {0, -4}},
        {"links from the right", {links.right() + 3 * R, links.top()}, {-4, 0}},
        {"links from the right, lower", {links.right() + 3 * R, links.bottom() - R / 2}, {-4, 0}},
        {"links from below", {links.center().x() - R, links.bottom() + R + 2}, {0, -4}},
        {"links from below, aside", {links.right() - R / 2, links.bottom() + R + 2}, {0, -4}},
    };
    for (const Approach &a : approaches) {
        SCOPED_TRACE(a.name);
        m.Pilka->move(a.start);
        m.NoteBallPlace();
        // Where the ball starts it is not in a wall; a start that is must be a
        // fault of this table, not of the program.
        ASSERT_NE(m.room->map.code(a.start.x() + R, a.start.y() + R), scSolid);
        QPoint grip(R, R);
        QTest::mousePress(m.Pilka, Qt::LeftButton, Qt::NoModifier, grip);
        int stuck = 0;
        for (int i = 0; i < 120 && stuck < 3; ++i) {
            const QPoint before = m.Pilka->pos();
            // The pointer stays on the ball's centre: a move the room refuses
            // leaves the pointer where it was.
            QTest::mouseMove(m.Pilka, grip + a.step);
            stuck = m.Pilka->pos() == before ? stuck + 1 : 0;
            for (const QPoint &p : discPoints(m)) {
                const QWidget *met = m.childAt(p);
                ASSERT_EQ(met, m.Pilka) << "ball at " << m.Pilka->x() << "," << m.Pilka->y() << ": a press at " << p.x()
                                        << "," << p.y() << " meets "
                                        << (met ? met->metaObject()->className() : "nothing") << " at "
                                        << (met ? met->x() : 0) << "," << (met ? met->y() : 0) << " "
                                        << (met ? met->width() : 0) << "x" << (met ? met->height() : 0);
            }
        }
        QTest::mouseRelease(m.Pilka, Qt::LeftButton, Qt::NoModifier, grip);
        EXPECT_GE(stuck, 3) << "the ball never met the keys or links";
        ASSERT_FALSE(loop.solved());
    }
}

// The floor's right side stays reachable under the keys' panel, and the
// statement comes when the ball is brought there.
TEST_P(ScreenSizes, TheFloorsRightSideIsReachedUnderTheKeys)
{
    RunningProgram loop(GetParam());
    TFOperacje &m = loop.main();
    loop.present(35);
    const auto route = BallPlanner(m).route(BallPlanner::Goal::Warm, 4);
    ASSERT_TRUE(route) << "no way to the floor's right side";
    BallPlanner::drive(m, *route, true);
    EXPECT_TRUE(loop.solved());
    EXPECT_EQ(m.LExerc->Caption(), Catalogue::text(135));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizes, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<QSize> &i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

// The factor a dense screen is scaled by, so that the room looks as at
// 1920 x 1080; none for screens of that size or smaller.
// The ball covers a fingertip on a 10.1-inch touch screen of 1280 x 800 (a
// small tablet, about 149 dots per inch): its diameter, measured in the room
// the program builds there (the window, not the whole screen, the smaller of
// the two), is at least 9 mm on that panel.
TEST(FingerSizedBall, CoversAFingertipOnATenInchTouchScreen)
{
    RunningProgram loop(QSize(1280, 800));
    TFOperacje &m = loop.main();
    loop.present(1);
    const std::int64_t d = m.Pilka->width();
    ASSERT_EQ(d, 2 * m.BallRadius());
    ASSERT_EQ(m.Pilka->height(), d);
    // d pixels are d * 25.4 * 10.1 / sqrt(1280² + 800²) mm; compared
    // squared, in whole numbers (25.4 * 10.1 = 256.54).
    const std::int64_t diagonal2 = 1280 * 1280 + 800 * 800;
    EXPECT_GE(d * d * 25654 * 25654, 9 * 9 * diagonal2 * 100 * 100)
        << "a ball of " << d << " pixels is smaller than 9 mm on the panel";
    RecordProperty("ballDiameterPx", int(d));
    RecordProperty("ballDiameterTenthsOfMm", int(d * 25654 / 100 * 10 / 1509));
}

TEST(ScreenScale, DenseScreensLookAsAt1920x1080)
{
    const struct {
        QSize screen;
        const char *factor;
    } cases[] = {{{1366, 768}, ""},      {{1920, 1080}, ""},  {{2304, 1296}, ""}, {{2400, 1350}, "1.25"},
                 {{2560, 1440}, "1.33"}, {{3840, 2160}, "2"}, {{3840, 1080}, ""}, {{2880, 1800}, "1.5"},
                 {{5120, 2880}, "2.66"}, {{7680, 4320}, "4"}};
    for (const auto &c : cases)
        EXPECT_EQ(ScreenScale::factorFor(c.screen), QByteArray(c.factor))
            << c.screen.width() << "x" << c.screen.height();
}

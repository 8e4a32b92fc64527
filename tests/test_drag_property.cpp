// SPDX-License-Identifier: GPL-3.0-or-later
// Random pointer paths with the button held, in several exercise scenes: after
// every event the ball is inside the window and, unless the event left it
// where it was, none of its four probes lies on a solid cell and no object
// corner of the table or shelf lies inside it.
#include "app/UOperacje.h"
#include "components/Random.h"
#include "scene/u_tstol.h"
#include "support/Fixtures.h"
#include "support/MainWindowProbe.h"

#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {
class DragPaths : public ::testing::TestWithParam<QSize>
{
protected:
    MessageRecorder messages;
    SoundRecorder sounds;
    ScratchFolder folder{true};
};

// Why the ball's place breaks the rules, or empty when it keeps them.
std::string brokenRule(const TFOperacje &f)
{
    const TShape *b = f.Pilka;
    const int R = f.BallRadius();
    const int L = b->x(), T = b->y(), w = b->width(), h = b->height();
    if (L < 0 || T < 0 || L + w > f.W() || T + h > f.H())
        return "ball outside the window";
    const SceneMap &map = f.room->map;
    const QPoint probes[] = {{L, T + R}, {L + w, T + R}, {L + R, T + h}, {L + R, T}};
    for (QPoint p : probes)
        if (map.code(p.x(), p.y()) == scSolid)
            return "probe on a solid cell";
    for (const QPoint *corners : {f.TableCorners, f.ShelfCorners})
        for (int i = 0; i < 4; ++i) {
            const int dx = L + R - corners[i].x(), dy = T + R - corners[i].y();
            if (std::sqrt(double(dx * dx + dy * dy)) < R)
                return "corner inside the ball";
        }
    return {};
}
} // namespace

TEST_P(DragPaths, RandomPathsNeverPutTheBallIntoAnythingNorOutOfTheWindow)
{
    ProgramWindows windows(GetParam());
    TFOperacje &f = windows.main();
    f.holdPresentation();
    // The scenes' random choices (box places, the picture's place) and the
    // paths are the same on every run.
    Random::seed(1234567u);
    std::mt19937 rng(1234567u);
    auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    // Table, under the table, boxes (open, closed, two, unblocked), shelf,
    // floor and lamp scenes.
    const int scenes[] = {1, 8, 10, 16, 19, 21, 24, 27, 33, 38, 42};
    int scene = 0, solved = 0, events = 0, accepted = 0;
    auto startScene = [&] {
        f.WygasEwentualneLapki();
        f.ClearScene();
        f.AttachBallHandlers();
        f.RestoreBallColors();
        MainWindowProbe(f).forwardTimer()->stop();
        f.setUpScene(std::int16_t(scenes[scene++ % std::size(scenes)]));
    };
    startScene();

    QPoint pointer; // client coordinates
    bool held = false;
    // A release on a hint paw may solve the exercise too.
    auto releaseBall = [&] {
        const int beeps = sounds.beeps;
        QTest::mouseRelease(f.Pilka, Qt::LeftButton, {}, f.Pilka->mapFrom(&f, pointer));
        held = false;
        if (sounds.beeps != beeps) {
            ++solved;
            startScene();
        }
    };
    auto send = [&](QPoint to) {
        pointer = to;
        const QPoint before = f.Pilka->pos();
        const int beeps = sounds.beeps;
        QTest::mouseMove(f.Pilka, f.Pilka->mapFrom(&f, to));
        ++events;
        if (sounds.beeps != beeps) { // solved: the ball has been settled
            ++solved;
            QTest::mouseRelease(f.Pilka, Qt::LeftButton, {}, f.Pilka->mapFrom(&f, pointer));
            held = false;
            startScene();
            return;
        }
        if (f.Pilka->pos() != before) {
            ++accepted;
            const std::string broken = brokenRule(f);
            ASSERT_TRUE(broken.empty()) << broken << " at " << f.Pilka->x() << "," << f.Pilka->y() << " in exercise "
                                        << f.currentExercise() << " after a move from " << before.x() << ","
                                        << before.y();
        }
    };

    const int R = f.BallRadius();
    for (int path = 0; path < 1200; ++path) {
        if (!held) {
            pointer = f.Pilka->pos() + QPoint(below(2 * R), below(2 * R));
            QTest::mousePress(f.Pilka, Qt::LeftButton, {}, f.Pilka->mapFrom(&f, pointer));
            held = true;
        }
        const int steps = 10 + below(40);
        for (int s = 0; s < steps && held; ++s) {
            const int kind = below(100);
            QPoint d;
            if (kind < 70) // a small move
                d = {below(2 * R / 3 + 1) - R / 3, below(2 * R / 3 + 1) - R / 3};
            else if (kind < 85) // a quick flick
                d = {below(4 * R + 1) - 2 * R, below(4 * R + 1) - 2 * R};
            else if (kind < 93) // a jump across the room, maybe far out
                d = {below(2 * f.W()) - f.W(), below(2 * f.H()) - f.H()};
            else // back onto the ball, wherever the pointer went
                d = f.Pilka->pos() + QPoint(below(2 * R), below(2 * R)) - pointer;
            send(pointer + d);
            if (HasFatalFailure())
                return;
        }
        if (held && below(3) == 0)
            releaseBall();
        if (path % 40 == 39 && !held)
            startScene();
    }
    if (held)
        releaseBall();
    // The paths did reach the room: many moves went through.
    EXPECT_GT(events, 24000);
    EXPECT_GT(accepted, events / 5);
    RecordProperty("events", events);
    RecordProperty("solved", solved);
}

INSTANTIATE_TEST_SUITE_P(Screens, DragPaths, ::testing::Values(QSize(1366, 768), QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto &info) {
                             return "Screen" + std::to_string(info.param.width()) + "x"
                                    + std::to_string(info.param.height());
                         });

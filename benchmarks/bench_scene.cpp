// SPDX-License-Identifier: GPL-3.0-or-later
// The two things the child does most: one pointer move of a dragged ball
// (through the drag handler, once free and once pushing into the table top),
// and one change of exercise (ClearScene, then PrzygotujScenariusz).
//
// The three windows are built as the program entry builds them, for a
// 1920 x 1080 screen, on Qt's offscreen platform; the scenario timer is
// stopped so that only the benchmark changes the room.
#include "core/Catalogue.h"
#include "app/Program.h"
#include "app/UOperacje.h"
#include "components/MessageSeam.h"
#include "components/ScreenSeam.h"
#include "components/TMouseEvents.h"
#include "scene/u_tklocek.h"
#include "scene/u_tstol.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>

namespace {

Program *g_program = nullptr;

TFOperacje &window() { return g_program->main(); }

TMouseArgs dragArgs(QPoint screen)
{
    const int r = window().BallRadius();
    TMouseArgs a;
    a.buttons = Qt::LeftButton;
    a.x = r; // the pointer stays on the ball's middle
    a.y = r;
    a.screen = screen;
    return a;
}

// Starts exercise n afresh, as the forward key and the scenario timer do.
void startExercise(std::int16_t n)
{
    TFOperacje &m = window();
    m.ClearScene();
    m.setUpScene(n);
    m.AttachBallHandlers();
    QCoreApplication::sendPostedEvents();
}

bool solved() { return !window().Pilka->OnMouseUp; }

// A place where the ball can go one pixel right and back again with nothing
// in the way (no solid or warm cell under a probe, no object corner inside).
// Every check of the handler runs for such a move.
std::optional<QPoint> freePlace(std::int16_t n)
{
    TFOperacje &m = window();
    const int d = 2 * m.BallRadius();
    for (int y = d; y < m.H() - 2 * d; y += d / 2) {
        for (int x = d; x < m.W() - 2 * d; x += d / 2) {
            m.Pilka->move(x, y);
            m.PilkaMouseDown(m.Pilka, dragArgs({0, 0}));
            m.PilkaMouseMove(m.Pilka, dragArgs({1, 0}));
            const bool right = m.Pilka->x() == x + 1;
            m.PilkaMouseMove(m.Pilka, dragArgs({0, 0}));
            if (solved())
                startExercise(n); // the trial move reached a target: start over
            else if (right && m.Pilka->x() == x)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

void BM_BallMoveFree(benchmark::State &state)
{
    const auto n = std::int16_t(state.range(0));
    startExercise(n);
    TFOperacje &m = window();
    const std::optional<QPoint> place = freePlace(n);
    if (!place) {
        state.SkipWithError("no free place for the ball");
        return;
    }
    m.Pilka->move(*place);
    const QPoint p0(500, 500);
    const TMouseArgs there = dragArgs(p0 + QPoint(1, 0));
    const TMouseArgs back = dragArgs(p0);
    m.PilkaMouseDown(m.Pilka, back);
    bool out = true;
    for (auto _ : state) {
        m.PilkaMouseMove(m.Pilka, out ? there : back);
        out = !out;
    }
    // Every move must have been applied: the ball ends one pixel right of its
    // place after an odd number of moves, on it after an even number.
    const int expected = place->x() + (state.iterations() % 2 ? 1 : 0);
    if (m.Pilka->x() != expected || m.Pilka->y() != place->y() || solved())
        state.SkipWithError("a free move was not applied");
}
BENCHMARK(BM_BallMoveFree)->Arg(1)->Arg(42)->ArgName("exercise");

void BM_BallMoveSolid(benchmark::State &state)
{
    // Exercise 26 (on the shelf): the table top is not a target, so pushing
    // the ball down onto it is a plain solid hit.
    startExercise(26);
    TFOperacje &m = window();
    const TKlocek *top = m.room->Table->TableTop.get();
    const int r = m.BallRadius();
    const QPoint place(top->x() + top->width() / 2 - r, top->y() - 1 - 2 * r);
    m.Pilka->move(place);
    if (m.room->map.code(place.x() + r, top->y()) != scSolid) {
        state.SkipWithError("the table top is not solid under the ball");
        return;
    }
    // Each move pushes one pixel further down; every one is rejected, so the
    // pointer runs ahead while the ball stays where it is.
    int y = 0;
    m.PilkaMouseDown(m.Pilka, dragArgs({500, y}));
    TMouseArgs a = dragArgs({500, y});
    for (auto _ : state) {
        a.screen.setY(++y);
        m.PilkaMouseMove(m.Pilka, a);
    }
    if (m.Pilka->pos() != place || solved())
        state.SkipWithError("a push into the table top moved the ball");
}
BENCHMARK(BM_BallMoveSolid);

void BM_ExerciseChange(benchmark::State &state)
{
    const auto n = std::int16_t(state.range(0));
    TFOperacje &m = window();
    startExercise(n == 1 ? 2 : 1);
    startExercise(n);
    for (auto _ : state) {
        m.ClearScene();
        m.PrzygotujScenariusz(n);
        // What the event loop would do between two changes (polishing,
        // painting) is not part of the change.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    if (m.currentExercise() != n)
        state.SkipWithError("the exercise changed under the benchmark");
}
BENCHMARK(BM_ExerciseChange)->DenseRange(1, kExerciseCount)->ArgName("exercise")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageSeam::setHandler([](const MessageSeam::Shown &) {});
    ScreenSeam::setOverride(QSize(1920, 1080));

    Program program;
    program.main().show();
    QApplication::processEvents();
    program.main().holdPresentation();
    g_program = &program;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_program = nullptr;
    return 0;
}

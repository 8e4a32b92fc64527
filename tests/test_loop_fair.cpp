// SPDX-License-Identifier: GPL-3.0-or-later
// Fair judging from one exercise to the next, through the real main window
// and real mouse events: from a key that leads on until the next presentation
// nothing can be moved or judged, and nothing of the old scene survives; a
// release is judged where the ball really is; a presentation starts with the
// ball in its box whatever the pointer is doing; a picture let go wholly
// outside the room comes back to where the drag began.
#include "core/Catalogue.h"
#include "app/UOperacje.h"
#include "components/Random.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "support/BallPlanner.h"
#include "support/ExerciseTargets.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Solves the exercise on show as a child would: the ball along a planned
// route, or the picture's hanging point onto its peg.
void solveShown(RunningProgram &loop)
{
    TFOperacje &main = loop.main();
    if (IsPictureExercise(main.currentExercise())) {
        const TWieszak *h = main.aktywnyWieszak();
        ASSERT_NE(h, nullptr);
        BallPlanner::dragPicture(main, QPoint(h->PegX - main.HookX, h->PegY - main.HookY), true);
    } else {
        const auto route = BallPlanner(main).route(BallPlanner::Goal::Warm, 4);
        ASSERT_TRUE(route.has_value()) << "no way to the target of exercise " << main.currentExercise();
        BallPlanner::drive(main, *route, true);
    }
    ASSERT_TRUE(loop.solved()) << "exercise " << main.currentExercise();
}

// Where the ball waits in its box.
QPoint inItsBox(const TFOperacje &main)
{
    const TKlocek *bottom = main.room->BallBox->BoxBottom.get();
    return {bottom->x() + (bottom->width() - main.Pilka->width()) / 2, bottom->y() - main.Pilka->height()};
}
} // namespace

// ">>>" and "@" after a solved exercise, "X" while one runs: in the second
// before the next exercise is shown the old target is still drawn in the
// room, but dragging the ball there moves nothing and solves nothing.
TEST(FairLoop, NothingMovesOrIsJudgedBetweenAKeyAndTheNextExercise)
{
    for (const char *key : {">>>", "@", "X"}) {
        SCOPED_TRACE(key);
        RunningProgram loop;
        TFOperacje &main = loop.main();
        loop.change([](Settings &s) { s.exercise(1).Hint = true; });
        loop.present(1);
        const std::string k = key;
        if (k != "X") {
            solveShown(loop);
            main.showForwardKeyNow();
        }
        QTest::mouseClick(k == ">>>" ? main.BForward : k == "@" ? main.BAgain : main.BPomin, Qt::LeftButton);
        ASSERT_TRUE(main.ScenePending());
        const int beeps = loop.sound.beeps;
        const QPoint home = main.Pilka->pos();
        ASSERT_EQ(home, inItsBox(main));

        const auto toOldTable = BallPlanner(main).route(BallPlanner::Goal::Warm, 4);
        ASSERT_TRUE(toOldTable.has_value());
        BallPlanner::drive(main, *toOldTable, true);
        EXPECT_EQ(main.Pilka->pos(), home) << "the ball moved before the exercise was shown";
        EXPECT_EQ(loop.sound.beeps, beeps);
        EXPECT_FALSE(loop.solved());
        EXPECT_EQ(main.LExerc->Caption(), QString());

        main.presentNow();
        const int n = main.currentExercise();
        EXPECT_EQ(main.LExerc->Caption(), Catalogue::text(std::int16_t(n)));
        EXPECT_FALSE(loop.solved());
        EXPECT_TRUE(main.BForward->isHidden());
        EXPECT_TRUE(main.BAgain->isHidden());
        EXPECT_EQ(ExerciseTargets::leftover(main, n), "");
        solveShown(loop);
        EXPECT_EQ(main.LExerc->Caption(), Catalogue::text(std::int16_t(n + 100)));
        EXPECT_EQ(loop.sound.beeps, beeps + 1);
    }
}

// A plain click on the ball waiting in its box solves nothing, wherever the
// ball was let go in the exercise before: exercise 23's paws lie on the
// ball's bottom row in the box, exercise 41's on its top row.
TEST(FairLoop, PlainClickOnTheBallInItsBoxSolvesNothing)
{
    for (int n : {23, 41}) {
        SCOPED_TRACE(n);
        RunningProgram loop;
        TFOperacje &main = loop.main();
        loop.change([n](Settings &s) { s.exercise(n).Hint = true; });
        auto restart = [&](int exercise) { // the exercise started over, as "@" does
            main.chooseExercise(std::int16_t(exercise));
            main.BAgainClick();
            Random::seed(77); // the same scene each time
            main.presentNow();
        };
        // Where the hint paws of exercise n lie across the ball's rows in its box.
        restart(n);
        const int R = main.BallRadius();
        const int row = IsLampExercise(std::int16_t(n)) ? main.Pilka->y() : main.Pilka->y() + 2 * R - 1;
        int pawColumn = -1;
        for (int x = 0; x < main.width() && pawColumn < 0; ++x)
            if (main.room->map.code(x, row) == scPaw)
                pawColumn = x;
        ASSERT_GE(pawColumn, 0);

        // The floor exercise: the ball carried high up over that column and let go.
        restart(33);
        const QPoint grip(R, R);
        QTest::mousePress(main.Pilka, Qt::LeftButton, Qt::NoModifier, grip);
        while (main.Pilka->y() > 60)
            QTest::mouseMove(main.Pilka, grip + QPoint(0, -std::min(6, main.Pilka->y() - 60)));
        while (main.Pilka->x() + R != pawColumn)
            QTest::mouseMove(main.Pilka, grip + QPoint(std::clamp(pawColumn - main.Pilka->x() - R, -6, 6), 0));
        QTest::mouseRelease(main.Pilka, Qt::LeftButton, Qt::NoModifier, grip);
        ASSERT_FALSE(loop.solved());

        restart(n);
        ASSERT_EQ(main.Pilka->pos(), inItsBox(main));
        ASSERT_EQ(main.room->map.code(pawColumn, row), scPaw);
        QTest::mouseClick(main.Pilka, Qt::LeftButton, Qt::NoModifier, grip);
        EXPECT_FALSE(loop.solved()) << "a click on the ball in its box solved exercise " << n;
        EXPECT_EQ(main.LExerc->Caption(), Catalogue::text(std::int16_t(n)));
        EXPECT_EQ(main.Pilka->pos(), inItsBox(main));
        solveShown(loop);
    }
}

// The child takes the ball the moment after "@" and is still holding it when
// the exercise appears: it appears with the ball in its box, the held button
// drags nothing, and a new drag solves the exercise.
TEST(FairLoop, ExerciseAppearsWithTheBallInItsBoxWhateverThePointerDoes)
{
    for (int n : {12, 21, 41}) {
        SCOPED_TRACE(n);
        RunningProgram loop;
        TFOperacje &main = loop.main();
        loop.present(n);
        solveShown(loop);
        main.showForwardKeyNow();
        QTest::mouseClick(main.BAgain, Qt::LeftButton);
        const QPoint home = main.Pilka->pos();

        // Up out of the box and across above the table, the button held.
        const int R = main.BallRadius();
        const QPoint grip(R, R);
        QTest::mousePress(main.Pilka, Qt::LeftButton, Qt::NoModifier, grip);
        QPoint travel;
        for (QPoint step : {QPoint(0, -6), QPoint(6, 0)})
            for (int i = 0; i < (step.x() ? 60 : 12); ++i) {
                travel += step;
                QTest::mouseMove(main.Pilka, grip + travel - (main.Pilka->pos() - home));
            }

        main.presentNow();
        ASSERT_EQ(main.currentExercise(), n);
        EXPECT_EQ(main.Pilka->pos(), inItsBox(main));
        for (int i = 0; i < 5; ++i)
            QTest::mouseMove(main.Pilka, grip + QPoint(0, -5 * i));
        EXPECT_EQ(main.Pilka->pos(), inItsBox(main)) << "a press from before the exercise still drags";
        QTest::mouseRelease(main.Pilka, Qt::LeftButton, Qt::NoModifier, grip);
        EXPECT_FALSE(loop.solved());
        solveShown(loop);
    }
}

// Let go with no part of it inside the window, the picture comes back to where
// the drag began; let go with a part inside, it stays. Either way the child
// can go on and hang it.
TEST(FairLoop, PictureLetGoOutsideTheWindowComesBack)
{
    struct Case {
        QPoint travel; // of the hanging point, in the picture's own steps
        bool comesBack;
    };
    RunningProgram loop;
    TFOperacje &main = loop.main();
    const int W = main.width(), H = main.height();
    for (int n : {36, 37}) {
        for (const Case c : {Case{{-W, 0}, true}, Case{{0, H}, true}, Case{{W, -H}, true}, Case{{-20, 0}, false}}) {
            SCOPED_TRACE(testing::Message() << "exercise " << n << ", travel " << c.travel.x() << "," << c.travel.y());
            main.ClearScene();
            loop.present(n);
            TPanel *frame = main.PObrazek;
            QPoint travel = c.travel;
            if (!c.comesBack) // just over the left edge, the loop still inside
                travel.rx() = -frame->x() - frame->width() / 2;
            const QPoint frameAt = frame->pos(), loopAt = main.TsZaczep->pos(), hook(main.HookX, main.HookY);
            BallPlanner::dragPicture(main, travel, true);
            const QPoint now = c.comesBack ? QPoint(0, 0) : travel;
            EXPECT_EQ(frame->pos(), frameAt + now);
            EXPECT_EQ(main.TsZaczep->pos(), loopAt + now);
            EXPECT_EQ(QPoint(main.HookX, main.HookY), hook + now);
            EXPECT_FALSE(loop.solved());
            solveShown(loop);
            main.showForwardKeyNow();
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise loop end to end: every exercise is presented, solved by dragging
// its item with real mouse events to a target found in the room's map, and then
// rewarded, with the statement written and spoken and the keys shown.
#include "core/Catalogue.h"
#include "app/UOperacje.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "sound/u_odtwarzacz.h"
#include "support/BallPlanner.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"
#include "support/MainWindowProbe.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const QString kSpace28 = QString(28, QLatin1Char(' '));

struct Case {
    int exercise;
    bool byPaw; // with the automatic hint on, released on a paw
};

class SolveEveryExercise : public ::testing::TestWithParam<Case>
{
};

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    return "exercise" + std::to_string(info.param.exercise) + (info.param.byPaw ? "_releasedOnPaw" : "_touchingTarget");
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (int n = 1; n <= 42; ++n)
        for (bool paw : {false, true})
            cases.push_back({n, paw});
    return cases;
}
} // namespace

TEST_P(SolveEveryExercise, DragToTargetSettlesRewardsAndOffersKeys)
{
    const auto [n, byPaw] = GetParam();
    RunningProgram loop;
    TFOperacje &main = loop.main();
    loop.change([n, byPaw](Settings &s) { s.exercise(n).Hint = byPaw; });
    loop.present(n);

    // Presented: command written and heard, number in the caption.
    const QString command = Catalogue::text(std::int16_t(n));
    EXPECT_EQ(main.LExerc->Caption(), command);
    EXPECT_EQ(main.windowTitle(),
              QStringLiteral("Zirbel") + kSpace28 + QStringLiteral("ćwicz. nr ") + QString::number(n));
    ASSERT_FALSE(loop.sound.played.empty());
    EXPECT_EQ(loop.sound.played.back().path, Catalogue::recordingPath(command));
    EXPECT_FALSE(main.BPomin->isHidden());
    EXPECT_FALSE(main.BHint->isHidden());
    EXPECT_FALSE(main.BReplay->isHidden());
    ASSERT_FALSE(loop.solved());

    const std::int16_t R = main.BallRadius();
    if (IsPictureExercise(std::int16_t(n))) {
        const TWieszak *h = main.aktywnyWieszak();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->RingShown, byPaw);
        const QPoint hook(main.HookX, main.HookY);
        if (byPaw) {
            // Inside the ring but left of the warm zone: counts only when let go.
            const int ring = h->Ring->width() / 2;
            BallPlanner::dragPicture(main, QPoint(h->PegX - ring + 3, h->PegY) - hook, false);
            EXPECT_FALSE(loop.solved());
            QTest::mouseRelease(main.PObrazek, Qt::LeftButton, Qt::NoModifier,
                                QPoint(main.PObrazek->width() / 2, main.PObrazek->height() / 2));
        } else {
            BallPlanner::dragPicture(main, QPoint(h->PegX, h->PegY) - hook, false);
        }
        ASSERT_TRUE(loop.solved());
        // Hung: the loop's top edge on the peg's centre, the frame under it.
        EXPECT_EQ(main.TsZaczep->y(), h->PegY);
        EXPECT_EQ(main.TsZaczep->x(), h->PegX - main.TsZaczep->width() / 2);
        EXPECT_EQ(main.PObrazek->y(), main.TsZaczep->y() + main.TsZaczep->height() - 3);
        EXPECT_EQ(main.PObrazek->x(), main.TsZaczep->x() - (main.PObrazek->width() - main.TsZaczep->width()) / 2);
        EXPECT_EQ(main.PObrazek->cursor().shape(), Qt::ArrowCursor);
    } else {
        BallPlanner planner(main);
        const auto route = planner.route(byPaw ? BallPlanner::Goal::Paw : BallPlanner::Goal::Warm);
        ASSERT_TRUE(route.has_value()) << "no way to the target";
        const QPoint end = route->back();
        const auto *under = dynamic_cast<const TKlocek *>(main.room->map.holder(end.x() + R, end.y() + 2 * R));
        const int underTop = under ? under->y() : end.y() + 2 * R;
        BallPlanner::drive(main, *route, false);
        if (byPaw) {
            EXPECT_FALSE(loop.solved()) << "a paw counts only on release";
            EXPECT_EQ(main.Pilka->pos(), end);
            QTest::mouseRelease(main.Pilka, Qt::LeftButton, Qt::NoModifier, QPoint(R, R));
        }
        ASSERT_TRUE(loop.solved());
        if (IsLampExercise(std::int16_t(n))) {
            const TKlocek *shade = main.aktywnaLampa()->Shade.get();
            EXPECT_EQ(main.Pilka->y(), shade->y() + shade->height() - R / 4);
            EXPECT_EQ(main.Pilka->x(), shade->x() + (shade->width() - 2 * R) / 2);
            EXPECT_EQ(main.Pilka->brushColor(), clYellow);
            EXPECT_EQ(main.Pilka->penStyle(), TPenStyle::psDot);
            EXPECT_TRUE(MainWindowProbe(main).lightOnTimer()->isActive());
        } else {
            // Settled on the block under its centre, or kept in place over a free row.
            EXPECT_EQ(main.Pilka->x(), end.x());
            EXPECT_EQ(main.Pilka->y(), under ? underTop - 2 * R : end.y());
            EXPECT_EQ(main.Pilka->cursor().shape(), Qt::ArrowCursor);
        }
        // The ball cannot be moved again.
        const QPoint settled = main.Pilka->pos();
        QTest::mousePress(main.Pilka, Qt::LeftButton, Qt::NoModifier, QPoint(R, R));
        QTest::mouseMove(main.Pilka, QPoint(R - 10, R - 10));
        QTest::mouseRelease(main.Pilka, Qt::LeftButton, Qt::NoModifier, QPoint(R - 10, R - 10));
        EXPECT_EQ(main.Pilka->pos(), settled);
    }

    // Rewarded: beep, statement written, keys hidden, reward and statement queued.
    const QString statement = Catalogue::text(std::int16_t(n + 100));
    EXPECT_EQ(loop.sound.beeps, 1);
    EXPECT_EQ(main.LExerc->Caption(), statement);
    EXPECT_TRUE(main.BPomin->isHidden());
    EXPECT_TRUE(main.BHint->isHidden());
    EXPECT_TRUE(main.BReplay->isHidden());
    EXPECT_EQ(MainWindowProbe(main).forwardTimer()->interval(), 1000);
    EXPECT_TRUE(main.RewardPlayer->Timer->isActive());
    EXPECT_EQ(main.RewardPlayer->Timer->interval(), 750);
    EXPECT_TRUE(main.RewardPlayer->FileName == main.ApplauseFile || main.RewardPlayer->FileName == main.TadaFile);
    EXPECT_TRUE(main.CommandPlayer->Timer->isActive());
    EXPECT_EQ(main.CommandPlayer->Timer->interval(), 2250);
    EXPECT_EQ(main.CommandPlayer->FileName, Catalogue::recordingPath(statement));
    // No hint stays out.
    for (int y = 0; y < main.height(); y += 3)
        for (int x = 0; x < main.width(); x += 3)
            ASSERT_NE(main.room->map.code(x, y), scPaw) << "paw left at " << x << "," << y;

    // A second later the keys that lead on appear.
    main.showForwardKeyNow();
    EXPECT_FALSE(main.BForward->isHidden());
    EXPECT_FALSE(main.BAgain->isHidden());
    EXPECT_FALSE(main.BReplay->isHidden());
    EXPECT_TRUE(main.BHint->isHidden());
    EXPECT_FALSE(main.forwardKeyPending());

    // The queued sounds play when their waits run out.
    main.RewardPlayer->PlayNow();
    main.CommandPlayer->PlayNow();
    const auto played = loop.playedPaths();
    ASSERT_GE(played.size(), 3u);
    EXPECT_TRUE(played[played.size() - 2] == main.ApplauseFile || played[played.size() - 2] == main.TadaFile);
    EXPECT_EQ(played.back(), Catalogue::recordingPath(statement));
}

INSTANTIATE_TEST_SUITE_P(Loop, SolveEveryExercise, ::testing::ValuesIn(allCases()), caseName);

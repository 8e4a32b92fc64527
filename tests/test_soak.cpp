// SPDX-License-Identifier: GPL-3.0-or-later
// A long run: 2,000 exercises in a row in one process, solved, skipped and
// repeated at random, with the timers fired by hand. The window's child
// widgets, the scene map's cells in use and the resident memory stay flat.
#include "app/Catalogue.h"
#include "app/UOperacje.h"
#include "components/Random.h"
#include "scene/u_twieszak.h"
#include "settings/u_trozdzielacz.h"
#include "sound/u_odtwarzacz.h"
#include "support/BallPlanner.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace {
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

struct Sample {
    int widgets;
    std::size_t cells;
    long rssKb;
};
} // namespace

TEST(Soak, TwoThousandExercisesLeaveNothingBehind)
{
    ScratchFolder folder(true);
    SoundRecorder sound;
    MessageRecorder messages;
    ProgramWindows windows(QSize(1366, 768));
    TFOperacje &main = windows.main();
    main.TScenario->stop();
    // The same run every time, so that a failure can be seen again.
    Random::seed(20261216);
    std::mt19937 choose(20261216);

    auto sample = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Sample{int(main.findChildren<QWidget *>().size()), main.room->map.cellsInUse(), residentKb()};
    };
    std::vector<Sample> early, late;
    int solved = 0, skipped = 0, repeated = 0;
    for (int i = 0; i < 2000; ++i) {
        // Between exercises, where the room is cleared.
        if (i >= 100 && i < 200)
            early.push_back(sample());
        if (i >= 1900)
            late.push_back(sample());
        main.TScenarioTimer();
        ASSERT_FALSE(main.TScenario->isActive());
        const int what = int(choose() % 3);
        if (what == 0 && !main.BPomin->isHidden()) {
            main.BPominClick();
            ++skipped;
            continue;
        }
        // Solve: a quick route on a coarse grid, then a real drag along it.
        if (IsPictureExercise(main.CurrentExercise)) {
            const TWieszak *h = main.aktywnyWieszak();
            BallPlanner::dragPicture(main, QPoint(h->PegX - main.HookX, h->PegY - main.HookY), true);
        } else {
            BallPlanner planner(main);
            const auto route = planner.route(BallPlanner::Goal::Warm, 4);
            ASSERT_TRUE(route.has_value()) << "exercise " << main.CurrentExercise;
            BallPlanner::drive(main, *route, true);
        }
        ASSERT_TRUE(main.TBForward->isActive()) << "exercise " << main.CurrentExercise;
        ++solved;
        main.TBForwardTimer();
        if (main.TSwiatloON->isActive()) {
            main.TSwiatloONTimer();
            main.TSwiatloOFFTimer();
        }
        main.RewardPlayer->PlayNow();
        main.CommandPlayer->PlayNow();
        if (what == 1) {
            main.BAgainClick();
            ++repeated;
        } else {
            main.BForwardClick();
        }
    }
    EXPECT_GT(solved, 1000);
    EXPECT_GT(skipped, 300);
    EXPECT_GT(repeated, 300);

    auto widest = [](const std::vector<Sample> &s, auto field) {
        auto v = field(s.front());
        for (const Sample &x : s)
            v = std::max(v, field(x));
        return v;
    };
    const int widgetsEarly = widest(early, [](const Sample &s) { return s.widgets; });
    const int widgetsLate = widest(late, [](const Sample &s) { return s.widgets; });
    EXPECT_LE(widgetsLate, widgetsEarly);
    const std::size_t cellsEarly = widest(early, [](const Sample &s) { return s.cells; });
    const std::size_t cellsLate = widest(late, [](const Sample &s) { return s.cells; });
    EXPECT_LE(cellsLate, cellsEarly);
    const long rssEarly = widest(early, [](const Sample &s) { return s.rssKb; });
    const long rssLate = widest(late, [](const Sample &s) { return s.rssKb; });
    // Flat within allocator noise (2 MB).
    EXPECT_LE(rssLate, rssEarly + 2048) << "resident memory grew from " << rssEarly << " kB to " << rssLate << " kB";
    std::cout << "exercises 100-199: " << widgetsEarly << " widgets, " << cellsEarly << " map cells in use, "
              << rssEarly << " kB resident\nexercises 1900-1999: " << widgetsLate << " widgets, " << cellsLate
              << " map cells in use, " << rssLate << " kB resident\n";
}

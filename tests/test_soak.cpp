// SPDX-License-Identifier: GPL-3.0-or-later
// A long run: 2,000 exercises in a row in one process, solved, skipped and
// repeated at random, the item lifted by a tap or taken with Space and put
// down again on the way, with the timers fired by hand. The window's child
// objects, the scene map's cells in use and the resident memory stay flat.
#include "core/Catalogue.h"
#include "app/UOperacje.h"
#include "components/Random.h"
#include "components/TColor.h"
#include "components/TPanel.h"
#include "scene/u_twieszak.h"
#include "sound/u_odtwarzacz.h"
#include "support/BallPlanner.h"
#include "support/Fixtures.h"
#include "support/MainWindowProbe.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <malloc.h>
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
    int objects;
    std::size_t cells;
    long rssKb;
};
} // namespace

TEST(Soak, TwoThousandExercisesLeaveNothingBehind)
{
    // Blocks of 256 KiB and more go straight back to the system when freed:
    // the route planners' maps of the room, megabytes each, made and dropped
    // for every ball placed by a tap and, here, for every exercise solved.
    // Left to itself the C library raises that limit to the size of the first
    // such block freed, and from then on serves them from its heap, keeping up
    // to twice that size free at the heap's top and stranding more below
    // anything small allocated meanwhile: resident memory that grows by
    // megabytes from one run to another with the heap in use flat.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    ScratchFolder folder(true);
    SoundRecorder sound;
    MessageRecorder messages;
    ProgramWindows windows(QSize(1366, 768));
    TFOperacje &main = windows.main();
    main.holdPresentation();
    // The same run every time, so that a failure can be seen again.
    Random::seed(20261216);
    std::mt19937 choose(20261216);

    auto sample = [&] {
        return Sample{int(main.findChildren<QObject *>().size()), main.room->map.cellsInUse(), residentKb()};
    };
    std::vector<Sample> early, late;
    int solved = 0, skipped = 0, repeated = 0, lifted = 0;
    for (int i = 0; i < 2000; ++i) {
        // The program's event loop delivers between exercises what the window
        // posted meanwhile: a repaint for every widget shown, the deferred
        // look of the item after a press, objects deleted later. Never
        // delivered, they would pile up here as they never do in the program.
        // Timers stay in the test's hands.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Between exercises, where the room is cleared.
        if (i >= 100 && i < 200)
            early.push_back(sample());
        if (i >= 1900)
            late.push_back(sample());
        main.presentNow();
        ASSERT_FALSE(main.ScenePending());
        const int what = int(choose() % 3);
        if (what == 0 && !main.BPomin->isHidden()) {
            main.BPominClick();
            ++skipped;
            continue;
        }
        // Now and then the item is lifted with a tap and laid down with
        // another, or taken with Space and put down again, before the drag.
        QWidget *item = IsPictureExercise(main.currentExercise()) ? static_cast<QWidget *>(main.PObrazek)
                                                                  : static_cast<QWidget *>(main.Pilka);
        if (const unsigned how = choose() % 4; how < 2) {
            if (how == 0)
                QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
            else
                QTest::keyClick(&main, Qt::Key_Space);
            ASSERT_NE(item->graphicsEffect(), nullptr) << "exercise " << main.currentExercise();
            if (how == 0)
                QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
            else
                QTest::keyClick(&main, Qt::Key_Space);
            QCoreApplication::sendPostedEvents();
            ASSERT_EQ(item->graphicsEffect(), nullptr) << "exercise " << main.currentExercise();
            ++lifted;
        }
        // Solve: a quick route on a coarse grid, then a real drag along it.
        if (IsPictureExercise(main.currentExercise())) {
            const TWieszak *h = main.aktywnyWieszak();
            BallPlanner::dragPicture(main, QPoint(h->PegX - main.HookX, h->PegY - main.HookY), true);
        } else {
            BallPlanner planner(main);
            const auto route = planner.route(BallPlanner::Goal::Warm, 4);
            ASSERT_TRUE(route.has_value()) << "exercise " << main.currentExercise();
            BallPlanner::drive(main, *route, true);
        }
        ASSERT_TRUE(main.forwardKeyPending()) << "exercise " << main.currentExercise();
        ++solved;
        main.showForwardKeyNow();
        if (MainWindowProbe(main).lightOnTimer()->isActive()) {
            MainWindowProbe(main).lightOnNow();
            // The lit room is painted.
            QCoreApplication::sendPostedEvents();
            MainWindowProbe(main).lightOffNow();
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
    EXPECT_GT(lifted, 500);

    auto widest = [](const std::vector<Sample> &s, auto field) {
        auto v = field(s.front());
        for (const Sample &x : s)
            v = std::max(v, field(x));
        return v;
    };
    const int objectsEarly = widest(early, [](const Sample &s) { return s.objects; });
    const int objectsLate = widest(late, [](const Sample &s) { return s.objects; });
    EXPECT_LE(objectsLate, objectsEarly);
    const std::size_t cellsEarly = widest(early, [](const Sample &s) { return s.cells; });
    const std::size_t cellsLate = widest(late, [](const Sample &s) { return s.cells; });
    EXPECT_LE(cellsLate, cellsEarly);
    const long rssEarly = widest(early, [](const Sample &s) { return s.rssKb; });
    const long rssLate = widest(late, [](const Sample &s) { return s.rssKb; });
    // Flat within the allocator's noise: 2 MB over 1800 exercises, about a
    // kilobyte each.
#ifndef __SANITIZE_ADDRESS__
    // (Under AddressSanitizer freed blocks wait in its quarantine, which fills
    // over the run, so the resident memory says nothing of the program's.)
    EXPECT_LE(rssLate, rssEarly + 2048) << "resident memory grew from " << rssEarly << " kB to " << rssLate << " kB";
#endif
    std::cout << "exercises 100-199: " << objectsEarly << " objects, " << cellsEarly << " map cells in use, "
              << rssEarly << " kB resident\nexercises 1900-1999: " << objectsLate << " objects, " << cellsLate
              << " map cells in use, " << rssLate << " kB resident\n";
}

// The room's light, going on and off after every lamp exercise, changes what
// the room shows and nothing else: every widget in the window keeps its
// palette. The style keeps its pictures of the keys under their palette's
// key, so a palette changed with every light would leave new pictures behind
// in its cache each time, megabytes over a morning's play.
TEST(Soak, TheRoomsLightLeavesTheWidgetsPalettesAlone)
{
    ScratchFolder folder(true);
    ProgramWindows windows(QSize(1366, 768));
    TFOperacje &main = windows.main();
    main.holdPresentation();
    for (QPushButton *b : {main.BForward, main.BAgain, main.BHint, main.BPomin, main.BReplay})
        b->show();
    auto palettes = [&] {
        std::vector<qint64> keys;
        for (const QWidget *w : main.findChildren<QWidget *>())
            keys.push_back(w->palette().cacheKey());
        return keys;
    };
    auto wallColour = [&](QPoint p) { return main.grab().toImage().pixelColor(p).rgb(); };
    // A spot of bare wall above the command.
    const QPoint wall(main.width() / 2, 6);
    ASSERT_EQ(main.childAt(wall), nullptr);
    ASSERT_EQ(wallColour(wall), main.DefaultBackground.rgb());
    const std::vector<qint64> before = palettes();
    for (int i = 0; i < 3; ++i) {
        MainWindowProbe(main).lightOnNow();
        EXPECT_EQ(wallColour(wall), toQColor(clYellow).rgb());
        MainWindowProbe(main).lightOffNow();
        EXPECT_EQ(wallColour(wall), main.DefaultBackground.rgb());
    }
    const std::vector<qint64> after = palettes();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        changed += int(after[i] != before[i]);
    EXPECT_EQ(changed, 0) << "widgets whose palette changed with the room's light";
}

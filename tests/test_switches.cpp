// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with switches, through real key events on the running program:
// the scan offers every exercise's target among places right and wrong; two
// switches (Space moves on, Enter puts down) solve an exercise of each group;
// an item put down at any place is judged as a drag along the same way there
// is; one switch puts down while the places follow one another at the pace
// set; switches are off until the settings turn them on.
#include "core/Catalogue.h"
#include "app/ItemPlacement.h"
#include "app/ScanPlaces.h"
#include "app/SwitchScanner.h"
#include "app/TapPlacer.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "components/TShape.h"
#include "scene/u_twieszak.h"
#include "support/BallPlanner.h"
#include "support/ExerciseTargets.h"
#include "support/RunningProgram.h"

#include "components/Random.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// An exercise of each group: table, box, shelf, floor, picture, lamp.
const int kEachGroup[] = {1, 8, 10, 21, 26, 35, 36, 39, 42};

class Switches : public ::testing::Test
{
protected:
    SwitchScanner &scanner() { return loop.windows->program().placement().switches(); }
    TapPlacer &taps() { return loop.windows->program().placement().taps(); }
    QWidget *marker() { return m.findChild<QWidget *>(QStringLiteral("scanMarker")); }

    void setMode(SwitchAccess a, int paceMs = 2000)
    {
        loop.change([&](Settings &s) {
            s.switchAccess = a;
            s.scanPaceMs = paceMs;
        });
    }
    // Exercise n afresh, the same scene each time.
    void present(int n)
    {
        m.LeaveScene();
        m.AttachBallHandlers();
        loop.sound.beeps = 0;
        Random::seed(std::uint32_t(7000 + n));
        loop.change([n](Settings &s) { s.exercise(n).Hint = false; });
        loop.present(n);
    }
    void key(Qt::Key k) { QTest::keyClick(&m, k); }

    // Whether a place lies on exercise n's own target, read from the room:
    // the picture's hook on the active hanger's peg; the bulb's top on its
    // lamp's warm layer; the ball's bottom on a warm cell of the target.
    bool onTarget(int n, const ScanPlaces::Place &p) const
    {
        if (IsPictureExercise(std::int16_t(n))) {
            const TWieszak *h = m.aktywnyWieszak();
            return h && p.press == QPoint(h->PegX, h->PegY);
        }
        const int R = m.BallRadius(), cx = p.rest.x() + R;
        return ExerciseTargets::targetCell(m, n, cx, p.rest.y() + 2 * R)
               || ExerciseTargets::targetCell(m, n, cx, p.rest.y());
    }

    // Waits until the item sent off has come to rest.
    void waitForRest(QSignalSpy &rest)
    {
        ASSERT_TRUE(rest.count() > 0 || rest.wait(10000)) << "the item never came to rest";
    }

    void expectSolved(int n)
    {
        EXPECT_TRUE(loop.solved()) << "exercise " << n;
        EXPECT_EQ(m.LExerc->Caption(), Catalogue::text(std::int16_t(n + 100)));
        EXPECT_EQ(loop.sound.beeps, 1);
    }
    void expectNotSolved(int n)
    {
        EXPECT_FALSE(loop.solved()) << "exercise " << n;
        EXPECT_EQ(m.LExerc->Caption(), Catalogue::text(std::int16_t(n)));
        EXPECT_EQ(loop.sound.beeps, 0);
    }

    RunningProgram loop;
    TFOperacje &m = loop.main();
};
} // namespace

// Every one of the 42 exercises offers its own target among the places, and
// wrong places beside it: the other objects' tops, edges, sides and the floor.
TEST_F(Switches, EveryExerciseOffersItsTargetAmongRightAndWrongPlaces)
{
    setMode(SwitchAccess::TwoSwitches);
    for (int n = 1; n <= kExerciseCount; ++n) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        present(n);
        const std::vector<ScanPlaces::Place> places = ScanPlaces::of(m);
        int right = 0;
        for (const ScanPlaces::Place &p : places)
            right += onTarget(n, p) ? 1 : 0;
        EXPECT_GE(right, 1) << "the target is not among the places";
        EXPECT_GE(int(places.size()) - right, IsPictureExercise(std::int16_t(n)) ? 1 : 5) << "too few wrong places";
        // In reading order, none twice.
        for (std::size_t i = 1; i < places.size(); ++i) {
            const QPoint a = places[i - 1].rest, b = places[i].rest;
            EXPECT_TRUE(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x())) << "place " << i;
        }
    }
}

// Two switches: Space shows the next place (an outline where the item would
// rest), Enter puts the item down there; an exercise of each group solved by
// the switch keys alone, and either switch then leads on.
TEST_F(Switches, TwoSwitchesSolveAnExerciseOfEachGroup)
{
    setMode(SwitchAccess::TwoSwitches);
    for (int n : kEachGroup) {
        SCOPED_TRACE(testing::Message() << "exercise " << n);
        present(n);
        ASSERT_NE(marker(), nullptr);
        EXPECT_TRUE(marker()->isHidden()) << "a place shows before the first switch";
        const std::size_t count = scanner().places().size();
        ASSERT_GT(count, 0u);
        bool found = false;
        for (std::size_t i = 0; i < count && !found; ++i) {
            key(Qt::Key_Space);
            ASSERT_EQ(scanner().current(), int(i));
            const ScanPlaces::Place &p = scanner().places()[i];
            ASSERT_FALSE(marker()->isHidden());
            EXPECT_EQ(marker()->geometry().center(),
                      QRect(p.rest, m.Pilka->isHidden() ? m.PObrazek->size() : m.Pilka->size()).center());
            EXPECT_FALSE(m.ItemHeld) << "moving on took the item";
            found = onTarget(n, p);
        }
        ASSERT_TRUE(found) << "no place on the target";
        QSignalSpy rest(&taps(), &TapPlacer::cameToRest);
        key(Qt::Key_Return);
        waitForRest(rest);
        expectSolved(n);
        EXPECT_TRUE(marker()->isHidden());
        // Either switch presses the forward key once it shows.
        m.showForwardKeyNow();
        key(n % 2 ? Qt::Key_Space : Qt::Key_Return);
        EXPECT_TRUE(m.ScenePending()) << "the switch did not lead on";
        if (HasFatalFailure())
            return;
    }
}

// Put down at each place the scan offers, the item travels the way a tap
// there sends it and is judged where it comes to rest: solved exactly at
// the target, and a drag along the very same way, released there, gives the
// same verdict at the same place.
TEST_F(Switches, EveryPlacePutDownIsJudgedAsADragThere)
{
    setMode(SwitchAccess::TwoSwitches);
    for (int n : {10, 39, 36}) {
        present(n);
        const std::size_t count = scanner().places().size();
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "exercise " << n << ", place " << i);
            present(n);
            ASSERT_EQ(scanner().places().size(), count);
            for (std::size_t k = 0; k <= i; ++k)
                key(Qt::Key_Space);
            const ScanPlaces::Place place = scanner().places()[i];
            QWidget *item = m.Pilka->isHidden() ? static_cast<QWidget *>(m.PObrazek) : m.Pilka;
            // The way the item goes, as its places one after another.
            std::vector<QPoint> way;
            struct Recorder : QObject {
                std::vector<QPoint> *way;
                bool eventFilter(QObject *o, QEvent *e) override
                {
                    if (e->type() == QEvent::Move)
                        way->push_back(static_cast<QWidget *>(o)->pos());
                    return false;
                }
            } recorder;
            recorder.way = &way;
            item->installEventFilter(&recorder);
            QSignalSpy rest(&taps(), &TapPlacer::cameToRest);
            key(Qt::Key_Return);
            waitForRest(rest);
            item->removeEventFilter(&recorder);
            const bool right = onTarget(n, place);
            if (right)
                expectSolved(n);
            else
                expectNotSolved(n);
            if (right || item != m.Pilka)
                continue;
            // The same way dragged with the mouse, released where it ended.
            const QPoint end = m.Pilka->pos();
            present(n);
            BallPlanner::drive(m, way, true);
            expectNotSolved(n);
            EXPECT_EQ(m.Pilka->pos(), end) << "the drag ended elsewhere";
            if (HasFatalFailure())
                return;
        }
    }
}

// One switch: the first place shows as the exercise does, the next ones as
// the pacer runs out, at the pace set; the switch (Space or Enter) puts the
// item down; a wrong place leaves the item there and the scan goes on.
TEST_F(Switches, OneSwitchScansAtThePaceSetAndPutsDown)
{
    setMode(SwitchAccess::OneSwitch, 1500);
    present(26);
    QTimer &pacer = scanner().pacer();
    EXPECT_TRUE(pacer.isActive());
    EXPECT_EQ(pacer.interval(), 1500);
    EXPECT_EQ(scanner().current(), 0);
    EXPECT_FALSE(marker()->isHidden());
    QSignalSpy shown(&scanner(), &SwitchScanner::placeShown);
    // The pacer's own signal moves the scan on (no waiting for its time).
    auto tick = [&] { QMetaObject::invokeMethod(&pacer, "timeout"); };
    tick();
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(scanner().current(), 1);
    // Scanning on to a wrong place and putting down there with Enter.
    const auto &places = scanner().places();
    while (onTarget(26, places[std::size_t(scanner().current())]))
        tick();
    QSignalSpy rest(&taps(), &TapPlacer::cameToRest);
    key(Qt::Key_Return);
    EXPECT_FALSE(pacer.isActive()) << "the scan went on while the item travelled";
    waitForRest(rest);
    expectNotSolved(26);
    EXPECT_TRUE(pacer.isActive()) << "the scan did not go on";
    // On to the target, and Space puts down there.
    for (std::size_t i = 0; i < places.size() && !onTarget(26, places[std::size_t(scanner().current())]); ++i)
        tick();
    ASSERT_TRUE(onTarget(26, places[std::size_t(scanner().current())]));
    rest.clear();
    key(Qt::Key_Space);
    waitForRest(rest);
    expectSolved(26);
    EXPECT_FALSE(pacer.isActive());
    // A real wait on the pacer at its shortest pace moves the scan too.
    setMode(SwitchAccess::OneSwitch, Settings::kMinScanPaceMs);
    present(1);
    shown.clear();
    const int first = scanner().current();
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(scanner().current(), first + 1);
}

// Off by default: Space takes the ball as the keyboard has it, and nothing
// is scanned. Switched off again, the outline goes at once.
TEST_F(Switches, OffByDefaultAndOffAgainAtOnce)
{
    EXPECT_EQ(Settings{}.switchAccess, SwitchAccess::Off);
    EXPECT_EQ(m.AppliedSettings().switchAccess, SwitchAccess::Off);
    present(1);
    key(Qt::Key_Space);
    EXPECT_TRUE(m.ItemHeld) << "Space did not take the ball";
    EXPECT_TRUE(marker()->isHidden());
    key(Qt::Key_Space);
    EXPECT_FALSE(m.ItemHeld);
    setMode(SwitchAccess::TwoSwitches);
    key(Qt::Key_Space);
    EXPECT_FALSE(m.ItemHeld) << "a switch took the ball";
    EXPECT_FALSE(marker()->isHidden());
    setMode(SwitchAccess::Off);
    EXPECT_TRUE(marker()->isHidden());
    EXPECT_EQ(scanner().current(), -1);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A restless child: seeded random presses, moves (small, quick, long sweeps
// across the room, fast descents onto the target), releases and clicks of the
// child's keys at any moment (during a drag, in the second before an exercise
// is shown, during the reward), with the timers fired now and then, over all
// 42 exercises with hints on and off. The oracle reads the room, not the
// judge: a statement appears only for the exercise on show, with its item
// really at that exercise's target; every exercise shown starts with the ball
// in its box and can be solved; nothing of an earlier scene stays in the room.
// The same child also taps, uses the keyboard and, with switch access on,
// steps the scan and puts the item down with the switches.
#include "core/Catalogue.h"
#include "app/ItemPlacement.h"
#include "app/SwitchScanner.h"
#include "app/TapPlacer.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "sound/u_odtwarzacz.h"
#include "support/BallPlanner.h"
#include "support/ExerciseTargets.h"
#include "support/Fixtures.h"
#include "settings/ExerciseListModel.h"
#include "support/RunningProgram.h"
#include "support/MainWindowProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>

namespace {
enum class Phase { Pending, Running, Solved };
enum class Event { Press, Move, Release, Key, Timer };
// The planner's grid: coarse enough to keep the run short, fine enough for
// the narrowest target.
constexpr int kStep = 8;

class RestlessChild
{
public:
    RestlessChild(RunningProgram &loop, unsigned seed) : m_loop(loop), m(loop.main()), m_rng(seed) {}

    // The adult closes the settings window with exercise n current and the
    // automatic hint of every exercise set as given; then the child plays.
    void episode(int n, bool hints, int actions)
    {
        letGo();
        m.chooseExercise(std::int16_t(n));
        m_loop.settings().setSettings(m.AppliedSettings());
        for (int k = 1; k <= 42; ++k)
            m_loop.settings().Exercises->setData(m_loop.settings().Exercises->index(k - 1, ExerciseListModel::Hint),
                                                 hints ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        // Switch access, one switch and two in turn.
        if (switches)
            m_loop.settings().CmbPrzelaczniki->setCurrentIndex(
                int(n % 2 ? SwitchAccess::TwoSwitches : SwitchAccess::OneSwitch));
        const bool changed = !m_loop.settings().settings().sameExercises(m.AppliedSettings());
        m_loop.settings().BOKClick();
        // Settings unchanged but for the ball, the picture or the switches
        // leave the exercise on show going on; the episode starts afresh all
        // the same.
        if (!changed)
            m.ApplySettingsAndGoOn();
        m_phase = Phase::Pending;
        m_plan.clear();
        const int presentedBefore = presentations;
        for (int i = 0; i < actions && !::testing::Test::HasFatalFailure(); ++i) {
            m_step = i;
            // The exercise named comes up at the latest after a few actions.
            if (i == 12 && presentations == presentedBefore && m.ScenePending())
                fire(MainWindowProbe(m).scenarioTimer());
            else
                act();
        }
        ASSERT_GT(presentations, presentedBefore) << "exercise " << n << " was never shown";
    }

    int presentations = 0, solvedByMove = 0, solvedByRelease = 0, pendingPresses = 0, keysPressed = 0;
    std::set<int> shown;
    // Ways without a drag mixed in: two taps, the keyboard.
    bool otherWays = false;
    int tapsSent = 0, keyMoves = 0, solvedOtherWays = 0;
    // Switch steps mixed in too.
    bool switches = false;
    int switchSteps = 0, switchPutDowns = 0, solvedBySwitch = 0;

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    int R() const { return m.BallRadius(); }
    QWidget *item() const
    {
        if (!m.Pilka->isHidden())
            return m.Pilka;
        return m.PObrazek->isHidden() ? nullptr : m.PObrazek;
    }
    std::string where() const
    {
        std::ostringstream s;
        s << "action " << m_step << ", exercise on show " << m_shown << ", current " << m.currentExercise();
        return s.str();
    }

    void act()
    {
        const int roll = below(100);
        if (m_held && !m_plan.empty()) {
            if (roll < 92) {
                const QPoint next = m_plan.front();
                m_plan.pop_front();
                return move(next);
            }
            if (roll < 93)
                return release();
            if (roll < 94) {
                m_plan.clear();
                return move(randomPointer());
            }
            return fireAnyTimer();
        }
        if (m_held) {
            if (m_releaseAtEnd || roll < 35)
                return release();
            return roll < 80 ? move(randomPointer()) : fireAnyTimer();
        }
        if (switches && m_phase == Phase::Running && roll < 16)
            return switchStep();
        if (otherWays && m_phase == Phase::Running && roll < 4)
            return tapThenTap();
        if (otherWays && m_phase == Phase::Running && roll < 20)
            return keys();
        if (roll < 50)
            return press();
        if (roll < 60) { // a plain click on the item
            press();
            return release();
        }
        return roll < 80 ? clickKey() : fireAnyTimer();
    }

    QPoint randomPointer()
    {
        const int kind = below(100);
        if (kind < 70)
            return m_pointer + QPoint(below(2 * R() / 3 + 1) - R() / 3, below(2 * R() / 3 + 1) - R() / 3);
        if (kind < 85)
            return m_pointer + QPoint(below(4 * R() + 1) - 2 * R(), below(4 * R() + 1) - 2 * R());
        if (kind < 92) // a long sweep: the held ball goes along, through the same rules
            return m_pointer + QPoint(below(m.W() + 1) - m.W() / 2, below(m.H() + 1) - m.H() / 2);
        return {below(m.W() + 400) - 200, below(m.H() + 400) - 200};
    }

    void press()
    {
        QWidget *w = item();
        if (!w)
            return;
        const int beeps = m_loop.sound.beeps;
        m_pointer = w->pos() + QPoint(w->width() / 4 + below(w->width() / 2), w->height() / 4 + below(w->height() / 2));
        m_pressedAt = w->pos();
        m_plan.clear();
        m_releaseAtEnd = false;
        if (m_phase == Phase::Running && below(2) == 0)
            plan(w);
        if (m_phase == Phase::Pending)
            ++pendingPresses;
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(&m, m_pointer));
        m_held = w;
        after(Event::Press, beeps);
    }

    // A way to the target (or, now and then, with the picture out of the
    // window), as pointer positions.
    void plan(QWidget *w)
    {
        if (w == m.Pilka) {
            // The way found when the exercise was shown, while the ball is
            // still where it began; else a new one.
            const bool paws = m.AppliedSettings().hint(m_shown) && below(2) == 0;
            std::optional<std::vector<QPoint>> route;
            if (!paws && m_route && m.Pilka->pos() == m_routeFrom)
                route = m_route;
            else
                route = BallPlanner(m).route(paws ? BallPlanner::Goal::Paw : BallPlanner::Goal::Warm, kStep);
            if (!route)
                return;
            // Every other place of the route (moves of up to 16 pixels, the
            // pointer staying on the ball), or a quick hand: every third or
            // sixth place (up to 48 pixels a move), and now and then a fast
            // descent, the last stretch in one move that runs as far again
            // past the target.
            const QPoint from = m.Pilka->pos();
            const std::size_t stride = std::size_t(std::array{2, 2, 3, 6}[std::size_t(below(4))]);
            const bool fastDescent = !paws && route->size() > 8 && below(3) == 0;
            const std::size_t last = route->size() - 1, stretch = fastDescent ? last - 6 : last;
            for (std::size_t i = 0; i <= stretch; ++i)
                if (i % stride == stride - 1 || i == stretch)
                    m_plan.push_back(m_pointer + (*route)[i] - from);
            if (fastDescent)
                m_plan.push_back(m_pointer + 2 * (*route)[last] - (*route)[stretch] - from);
            m_releaseAtEnd = paws;
            return;
        }
        const TWieszak *h = m.aktywnyWieszak();
        const QPoint hook(m.TsZaczep->x() + m.TsZaczep->width() / 2 + 1, m.TsZaczep->y());
        QPoint by(h->PegX - hook.x(), h->PegY - hook.y());
        const int pick = below(4);
        if (pick == 0) { // out of the room, let go there
            by = QPoint(-m.W(), m.H() / 2);
            m_releaseAtEnd = true;
        } else if (pick == 1 && h->RingShown && h->Ring) { // into the ring, let go there
            by = QPoint(h->PegX - h->Ring->width() / 2 + 3, h->PegY) - hook;
            m_releaseAtEnd = true;
        }
        QPoint done;
        auto towards = [](int from, int to) { return from + std::clamp(to - from, -6, 6); };
        while (done != by) {
            done = done.x() != by.x() ? QPoint(towards(done.x(), by.x()), done.y())
                                      : QPoint(done.x(), towards(done.y(), by.y()));
            m_plan.push_back(m_pointer + done);
        }
    }

    // A tap on the item, then one on the target or anywhere in the room but
    // the keys and links; the item travels and comes to rest, and is judged
    // there as a move that ends there.
    void tapThenTap()
    {
        QWidget *w = item();
        if (!w || m_held)
            return;
        const QPoint to = below(2) == 0 ? m_target : QPoint(below(m.W()), below(m.H()));
        QWidget *at = m.childAt(to);
        if (qobject_cast<QPushButton *>(at) || at == m.LUstawienia || at == m.LOProgramie)
            return;
        const int beeps = m_loop.sound.beeps;
        const int solvedBefore = solvedByMove;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        if (!at)
            at = &m;
        TapPlacer &taps = m_loop.windows->program().placement().taps();
        QSignalSpy rest(&taps, &TapPlacer::cameToRest);
        QTest::mouseClick(at, Qt::LeftButton, Qt::NoModifier, at->mapFrom(&m, to));
        if (taps.travelling()) {
            ++tapsSent;
            ASSERT_TRUE(rest.wait(20000)) << "the item sent never came to rest; " << where();
        }
        after(Event::Move, beeps);
        solvedOtherWays += solvedByMove - solvedBefore;
    }

    // A switch: the scan moves on (Space with two switches, the pacer with
    // one), or the switch puts the item down at the place shown (Enter, or
    // with one switch Space as well), towards the target now and then; it
    // travels there and is judged where it comes to rest.
    void switchStep()
    {
        if (!item() || m_held)
            return;
        SwitchScanner &scan = m_loop.windows->program().placement().switches();
        const bool one = m.AppliedSettings().switchAccess == SwitchAccess::OneSwitch;
        const int beeps = m_loop.sound.beeps;
        const int solvedBefore = solvedByMove;
        if (below(3) != 0 || scan.current() < 0) {
            // On to the next place, or now and then on to the target's.
            const int hops = below(2) == 0 ? int(scan.places().size()) : 1;
            for (int i = 0; i < hops; ++i) {
                if (one)
                    QMetaObject::invokeMethod(&scan.pacer(), "timeout");
                else
                    QTest::keyClick(&m, Qt::Key_Space);
                ++switchSteps;
                const int c = scan.current();
                if (hops > 1 && c >= 0 && onTarget(scan.places()[std::size_t(c)]))
                    break;
            }
            return after(Event::Key, beeps);
        }
        TapPlacer &taps = m_loop.windows->program().placement().taps();
        QSignalSpy rest(&taps, &TapPlacer::cameToRest);
        QTest::keyClick(&m, one && below(2) == 0 ? Qt::Key_Space : Qt::Key_Return);
        if (taps.travelling()) {
            ++switchPutDowns;
            ASSERT_TRUE(rest.wait(20000)) << "the item put down never came to rest; " << where();
        }
        after(Event::Move, beeps);
        solvedBySwitch += solvedByMove - solvedBefore;
    }

    // Whether a place of the scan lies on the target of the exercise on show.
    bool onTarget(const ScanPlaces::Place &p) const
    {
        if (IsPictureExercise(std::int16_t(m_shown)))
            return p.press == m_target;
        const int cx = p.rest.x() + R();
        return ExerciseTargets::targetCell(m, m_shown, cx, p.rest.y() + 2 * R())
               || ExerciseTargets::targetCell(m, m_shown, cx, p.rest.y());
    }

    // The keyboard: Space takes or puts down, arrows move by a radius or,
    // with Shift, a few pixels, towards the target now and then.
    void keys()
    {
        if (!item() || m_held)
            return;
        const int beeps = m_loop.sound.beeps;
        const int solvedBefore = solvedByMove + solvedByRelease;
        if (m.ItemTaken() && below(4) == 0) {
            // Put down: judged as a release where the ball stands.
            const int cx = m.Pilka->x() + R();
            const int row = IsLampExercise(std::int16_t(m_shown)) ? m.Pilka->y() : m.Pilka->y() + 2 * R();
            m_pawUnder = item() == m.Pilka && m.room->map.code(cx, row) == scPaw
                         && ExerciseTargets::targetCell(m, m_shown, cx, row);
            const TWieszak *h = IsPictureExercise(std::int16_t(m_shown)) ? m.aktywnyWieszak() : nullptr;
            const int hx = m.TsZaczep->x() + m.TsZaczep->width() / 2 + 1 - (h ? h->PegX : 0);
            const int hy = m.TsZaczep->y() - (h ? h->PegY : 0);
            m_ringUnder = h && h->RingShown && h->Ring && 4 * (hx * hx + hy * hy) < h->Ring->width() * h->Ring->width();
            QTest::keyClick(&m, Qt::Key_Space);
            after(Event::Release, beeps);
        } else {
            const QPoint c = item() == m.Pilka ? m.Pilka->geometry().center() : QPoint(m.HookX, m.HookY);
            const QPoint d = m_target - c;
            Qt::Key k;
            if (below(2) == 0) // towards the target
                k = std::abs(d.x()) > std::abs(d.y()) ? (d.x() > 0 ? Qt::Key_Right : Qt::Key_Left)
                                                      : (d.y() > 0 ? Qt::Key_Down : Qt::Key_Up);
            else
                k = std::array{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}[std::size_t(below(4))];
            QTest::keyClick(&m, k, below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            ++keyMoves;
            after(Event::Move, beeps);
        }
        solvedOtherWays += solvedByMove + solvedByRelease - solvedBefore;
    }

    void move(QPoint to)
    {
        const int beeps = m_loop.sound.beeps;
        m_pointer = to;
        QTest::mouseMove(m_held, m_held->mapFrom(&m, to));
        after(Event::Move, beeps);
    }

    void release()
    {
        if (!m_held)
            return;
        // What the room shows under the item before it is let go.
        const int cx = m.Pilka->x() + R();
        const int row = IsLampExercise(std::int16_t(m_shown)) ? m.Pilka->y() : m.Pilka->y() + 2 * R();
        m_pawUnder = m_held == m.Pilka && !m.Pilka->isHidden() && m.room->map.code(cx, row) == scPaw
                     && ExerciseTargets::targetCell(m, m_shown, cx, row);
        const TWieszak *h = IsPictureExercise(std::int16_t(m_shown)) ? m.aktywnyWieszak() : nullptr;
        const int hx = m.TsZaczep->x() + m.TsZaczep->width() / 2 + 1 - (h ? h->PegX : 0);
        const int hy = m.TsZaczep->y() - (h ? h->PegY : 0);
        m_ringUnder = h && h->RingShown && h->Ring && 4 * (hx * hx + hy * hy) < h->Ring->width() * h->Ring->width();
        const QRect frame = m.PObrazek->geometry(), inside = frame.intersected(m.rect());
        const bool outOfReach = 4 * inside.width() * inside.height() < frame.width() * frame.height();
        const bool picture = m_held == m.PObrazek && !m.PObrazek->isHidden();

        const int beeps = m_loop.sound.beeps;
        QTest::mouseRelease(m_held, Qt::LeftButton, Qt::NoModifier, m_held->mapFrom(&m, m_pointer));
        m_held = nullptr;
        m_plan.clear();
        m_releaseAtEnd = false;
        if (picture && outOfReach && m_phase == Phase::Running) {
            ASSERT_EQ(m.PObrazek->pos(), m_pressedAt) << "a picture let go out of reach stays lost; " << where();
        }
        after(Event::Release, beeps);
    }

    // The button comes up wherever the pointer is.
    void letGo()
    {
        if (m_held)
            release();
    }

    void clickKey()
    {
        std::vector<QPushButton *> shownKeys;
        for (QPushButton *b : {m.BForward, m.BAgain, m.BPomin, m.BHint, m.BReplay})
            if (!b->isHidden())
                shownKeys.push_back(b);
        if (shownKeys.empty())
            return fireAnyTimer();
        QPushButton *key = shownKeys[std::size_t(below(int(shownKeys.size())))];
        const int beeps = m_loop.sound.beeps;
        QTest::mouseClick(key, Qt::LeftButton);
        ++keysPressed;
        if (key == m.BForward || key == m.BAgain || key == m.BPomin)
            m_phase = Phase::Pending;
        after(Event::Key, beeps);
    }

    void fireAnyTimer()
    {
        std::vector<QTimer *> due;
        const MainWindowProbe probe(m);
        for (QTimer *t : {probe.scenarioTimer(), probe.forwardTimer(), probe.lightOnTimer(), probe.lightOffTimer(),
                          m.RewardPlayer->Timer, m.CommandPlayer->Timer})
            if (t->isActive())
                due.push_back(t);
        if (!due.empty())
            fire(due[std::size_t(below(int(due.size())))]);
    }

    void fire(QTimer *t)
    {
        const int beeps = m_loop.sound.beeps;
        const MainWindowProbe probe(m);
        if (t == probe.scenarioTimer()) {
            m.presentNow();
            presented();
        } else if (t == probe.forwardTimer() || t == probe.lightOnTimer() || t == probe.lightOffTimer()) {
            probe.fire(t);
        } else if (t == m.RewardPlayer->Timer) {
            m.RewardPlayer->PlayNow();
        } else {
            m.CommandPlayer->PlayNow();
        }
        after(Event::Timer, beeps);
    }

    // The middle of the topmost row of the exercise's own target (its peg
    // for a picture), where a tap sends the item home.
    QPoint targetPoint() const
    {
        if (IsPictureExercise(std::int16_t(m_shown))) {
            const TWieszak *h = m.aktywnyWieszak();
            return {h->PegX, h->PegY};
        }
        for (int y = 0; y < m.H(); ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < m.W(); ++x)
                if (m.room->map.code(x, y) == scWarm && ExerciseTargets::targetCell(m, m_shown, x, y)) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            if (first >= 0)
                return {(first + last) / 2, y};
        }
        return {};
    }

    void presented()
    {
        m_phase = Phase::Running;
        m_shown = m.currentExercise();
        ++presentations;
        shown.insert(m_shown);
        const std::int16_t n = std::int16_t(m_shown);
        SCOPED_TRACE(where());
        ASSERT_TRUE(m.windowTitle().endsWith(QStringLiteral("nr ") + QString::number(n)));
        ASSERT_EQ(m.LExerc->Caption(), Catalogue::text(n));
        ASSERT_EQ(ExerciseTargets::leftover(m, n), "");
        if (IsPictureExercise(n)) {
            if (otherWays || switches)
                m_target = targetPoint();
            const QRect all = m.PObrazek->geometry().united(m.TsZaczep->geometry());
            ASSERT_TRUE(m.PObrazek->isVisible() && m.rect().contains(all)) << "the picture is not there to take";
            ASSERT_TRUE(m.PObrazek->OnMouseDown && m.PObrazek->OnMouseMove && m.PObrazek->OnMouseUp);
            return;
        }
        const TKlocek *bottom = m.room->BallBox->BoxBottom.get();
        ASSERT_EQ(m.Pilka->pos(), QPoint(bottom->x() + (bottom->width() - 2 * R()) / 2, bottom->y() - 2 * R()))
            << "the exercise starts with the ball out of its box";
        m_routeFrom = m.Pilka->pos();
        if (otherWays || switches)
            m_target = targetPoint();
        BallPlanner planner(m);
        // A target only a few columns wide (beside a box standing anywhere
        // along the table) can lie between the planner's grid lines: then
        // the way is looked for on the finest grid that can leave the ball's
        // box (one pixel up from its bottom is not yet clear of it).
        bool reachable = false;
        for (int step : {kStep, 2}) {
            m_route = planner.route(BallPlanner::Goal::Warm, step);
            reachable = m_route || planner.route(BallPlanner::Goal::Paw, step);
            if (reachable)
                break;
        }
        ASSERT_TRUE(reachable) << "no way to the target";
    }

    // The checks after every action of the child or the timers.
    void after(Event e, int beepsBefore)
    {
        SCOPED_TRACE(where());
        const int beeps = m_loop.sound.beeps;
        if (beeps != beepsBefore) {
            ASSERT_EQ(beeps, beepsBefore + 1);
            ASSERT_EQ(m_phase, Phase::Running) << "judged while no exercise was running";
            ASSERT_TRUE(e == Event::Move || e == Event::Release) << "solved by no move of the child";
            atTarget(e == Event::Release);
            m_phase = Phase::Solved;
            ++(e == Event::Move ? solvedByMove : solvedByRelease);
        }
        ASSERT_EQ(m.ScenePending(), m_phase == Phase::Pending);
        const QString caption = m.LExerc->Caption();
        switch (m_phase) {
        case Phase::Pending:
            ASSERT_EQ(caption, QString());
            ASSERT_TRUE(m.BForward->isHidden() && m.BAgain->isHidden() && m.BPomin->isHidden() && m.BHint->isHidden())
                << "keys shown before the exercise";
            break;
        case Phase::Running:
            ASSERT_EQ(caption, Catalogue::text(std::int16_t(m_shown)));
            ASSERT_TRUE(m.BForward->isHidden() && m.BAgain->isHidden()) << "the keys that lead on show too soon";
            ASSERT_FALSE(m.forwardKeyPending());
            break;
        case Phase::Solved:
            ASSERT_EQ(caption, Catalogue::text(std::int16_t(m_shown + 100)));
            ASSERT_TRUE(m.BPomin->isHidden() && m.BHint->isHidden()) << "skip or hint shown after the answer";
            break;
        }
    }

    // The item of the exercise on show stands at one of its targets.
    void atTarget(bool released)
    {
        const int n = m_shown;
        if (IsPictureExercise(std::int16_t(n))) {
            const TWieszak *h = n == 36 ? m.room->TableHanger.get() : m.room->ShelfHanger.get();
            ASSERT_EQ(m.TsZaczep->pos(), QPoint(h->PegX - m.TsZaczep->width() / 2, h->PegY)) << "not hung on its peg";
            if (released) {
                ASSERT_TRUE(m_ringUnder) << "let go outside the ring";
            }
            return;
        }
        if (released) {
            ASSERT_TRUE(m_pawUnder) << "let go on no paw of the target";
        }
        if (IsLampExercise(std::int16_t(n))) {
            const auto h = ExerciseTargets::holders(m, n);
            ASSERT_EQ(h.size(), 1u);
            const auto *shade = dynamic_cast<const TKlocek *>(h[0]);
            ASSERT_NE(shade, nullptr);
            ASSERT_EQ(m.Pilka->pos(),
                      QPoint(shade->x() + (shade->width() - 2 * R()) / 2, shade->y() + shade->height() - R() / 4))
                << "the bulb is not in the lamp named";
            return;
        }
        const int cx = m.Pilka->x() + R();
        if (released) {
            // Standing on the top edge of a target block.
            bool onBlock = false;
            for (const SceneHolder *h : ExerciseTargets::holders(m, n))
                if (const auto *b = dynamic_cast<const TKlocek *>(h))
                    onBlock = onBlock || (b->y() == m.Pilka->y() + 2 * R() && cx >= b->x() && cx < b->x() + b->width());
            ASSERT_TRUE(onBlock) << "the ball settled on no target at " << m.Pilka->x() << "," << m.Pilka->y();
            return;
        }
        bool onTarget = false;
        for (int y = m.Pilka->y() - 6; y <= m.Pilka->y() + 2 * R() + 6 && !onTarget; ++y)
            onTarget = m.room->map.code(cx, y) == scWarm && ExerciseTargets::targetCell(m, n, cx, y);
        ASSERT_TRUE(onTarget) << "the ball settled at " << m.Pilka->x() << "," << m.Pilka->y()
                              << ", away from the target";
    }

    RunningProgram &m_loop;
    TFOperacje &m;
    std::mt19937 m_rng;
    Phase m_phase = Phase::Pending;
    int m_shown = 0;
    int m_step = 0;
    QWidget *m_held = nullptr;
    QPoint m_pointer;   // client coordinates
    QPoint m_pressedAt; // where the item stood at the press
    std::deque<QPoint> m_plan;
    std::optional<std::vector<QPoint>> m_route; // to the target, found when shown
    QPoint m_routeFrom;
    bool m_releaseAtEnd = false;
    QPoint m_target; // where taps and keys aim
    bool m_pawUnder = false;
    bool m_ringUnder = false;
};
} // namespace

namespace {
// Every exercise as the first of an episode of `steps` steps, without hints
// and then with them; stops at the first fatal failure.
void playEveryEpisode(RestlessChild &child, int steps)
{
    for (bool hints : {false, true})
        for (int n = 1; n <= 42; ++n) {
            SCOPED_TRACE(testing::Message()
                         << "episode from exercise " << n << (hints ? " with" : " without") << " hints");
            child.episode(n, hints, steps);
            if (::testing::Test::HasFatalFailure())
                return;
        }
}
} // namespace

TEST(Restless, EveryStatementIsEarnedInTheExerciseOnShow)
{
    RunningProgram loop;
    RestlessChild child(loop, 20261216u);
    playEveryEpisode(child, 160);
    if (HasFatalFailure())
        return;
    // The child did play: every exercise came up, many were solved both ways,
    // presses fell into the second before an exercise.
    EXPECT_EQ(child.shown.size(), 42u);
    EXPECT_GT(child.solvedByMove, 40);
    EXPECT_GT(child.solvedByRelease, 10);
    EXPECT_GT(child.pendingPresses, 20);
    EXPECT_GT(child.keysPressed, 100);
    RecordProperty("presentations", child.presentations);
    RecordProperty("solvedByMove", child.solvedByMove);
    RecordProperty("solvedByRelease", child.solvedByRelease);
}

// The same child, now also tapping the item and a place, and using the
// keyboard: the same oracle holds, whichever way the item was placed.
TEST(Restless, TapsAndKeysAmongDragsEarnNoStatementWrongly)
{
    RunningProgram loop;
    RestlessChild child(loop, 20261217u);
    child.otherWays = true;
    playEveryEpisode(child, 100);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(child.shown.size(), 42u);
    EXPECT_GT(child.tapsSent, 20);
    EXPECT_GT(child.keyMoves, 200);
    EXPECT_GT(child.solvedOtherWays, 10);
    RecordProperty("tapsSent", child.tapsSent);
    RecordProperty("keyMoves", child.keyMoves);
    RecordProperty("solvedOtherWays", child.solvedOtherWays);
}

// The same child with switch access on, one switch and two in turn: scan
// steps and switch put-downs among drags, taps and keys earn no statement
// wrongly either.
TEST(Restless, SwitchStepsAmongDragsTapsAndKeysEarnNoStatementWrongly)
{
    RunningProgram loop;
    RestlessChild child(loop, 20261218u);
    child.otherWays = true;
    child.switches = true;
    playEveryEpisode(child, 100);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(child.shown.size(), 42u);
    EXPECT_GT(child.switchSteps, 200);
    EXPECT_GT(child.switchPutDowns, 20);
    EXPECT_GT(child.solvedBySwitch, 10);
    RecordProperty("switchSteps", child.switchSteps);
    RecordProperty("switchPutDowns", child.switchPutDowns);
    RecordProperty("solvedBySwitch", child.solvedBySwitch);
}

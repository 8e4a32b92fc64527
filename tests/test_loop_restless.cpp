// SPDX-License-Identifier: GPL-3.0-or-later
// A restless child: seeded random presses, moves, releases and clicks of the
// child's keys at any moment (during a drag, in the second before an exercise
// is shown, during the reward), with the timers fired now and then, over all
// 42 exercises with hints on and off. The oracle reads the room, not the
// judge: a statement appears only for the exercise on show, with its item
// really at that exercise's target; every exercise shown starts with the ball
// in its box and can be solved; nothing of an earlier scene stays in the room.
#include "app/Catalogue.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "sound/u_odtwarzacz.h"
#include "support/BallPlanner.h"
#include "support/ExerciseTargets.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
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
        for (int k = 1; k <= 42; ++k)
            m_loop.row(k).cbPodp->setChecked(hints);
        m.Rozdzielacz->Current = std::int16_t(n);
        m_loop.settings().BOKClick();
        m_phase = Phase::Pending;
        m_plan.clear();
        const int presentedBefore = presentations;
        for (int i = 0; i < actions && !::testing::Test::HasFatalFailure(); ++i) {
            m_step = i;
            // The exercise named comes up at the latest after a few actions.
            if (i == 12 && presentations == presentedBefore && m.TScenario->isActive())
                fire(m.TScenario);
            else
                act();
        }
        ASSERT_GT(presentations, presentedBefore) << "exercise " << n << " was never shown";
    }

    int presentations = 0, solvedByMove = 0, solvedByRelease = 0, pendingPresses = 0, keysPressed = 0;
    std::set<int> shown;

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
        s << "action " << m_step << ", exercise on show " << m_shown << ", current " << m.CurrentExercise;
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
        if (kind < 90)
            return m_pointer + QPoint(below(4 * R() + 1) - 2 * R(), below(4 * R() + 1) - 2 * R());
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
            const bool paws = m_loop.row(m_shown).cbPodp->isChecked() && below(2) == 0;
            std::optional<std::vector<QPoint>> route;
            if (!paws && m_route && m.Pilka->pos() == m_routeFrom)
                route = m_route;
            else
                route = BallPlanner(m).route(paws ? BallPlanner::Goal::Paw : BallPlanner::Goal::Warm, kStep);
            if (!route)
                return;
            // Every other place of the route: moves of up to 16 pixels, the
            // pointer staying on the ball.
            const QPoint from = m.Pilka->pos();
            for (std::size_t i = 0; i < route->size(); ++i)
                if (i % 2 == 1 || i + 1 == route->size())
                    m_plan.push_back(m_pointer + (*route)[i] - from);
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
        const bool outside = !m.PObrazek->geometry().intersects(m.rect())
                             && !m.TsZaczep->geometry().intersects(m.rect());
        const bool picture = m_held == m.PObrazek && !m.PObrazek->isHidden();

        const int beeps = m_loop.sound.beeps;
        QTest::mouseRelease(m_held, Qt::LeftButton, Qt::NoModifier, m_held->mapFrom(&m, m_pointer));
        m_held = nullptr;
        m_plan.clear();
        m_releaseAtEnd = false;
        if (picture && outside && m_phase == Phase::Running) {
            ASSERT_EQ(m.PObrazek->pos(), m_pressedAt) << "a picture let go outside the room stays lost; " << where();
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
        for (QTimer *t :
             {m.TScenario, m.TBForward, m.TSwiatloON, m.TSwiatloOFF, m.RewardPlayer->Timer, m.CommandPlayer->Timer})
            if (t->isActive())
                due.push_back(t);
        if (!due.empty())
            fire(due[std::size_t(below(int(due.size())))]);
    }

    void fire(QTimer *t)
    {
        const int beeps = m_loop.sound.beeps;
        if (t == m.TScenario) {
            m.TScenarioTimer();
            presented();
        } else if (t == m.TBForward) {
            m.TBForwardTimer();
        } else if (t == m.TSwiatloON) {
            m.TSwiatloONTimer();
        } else if (t == m.TSwiatloOFF) {
            m.TSwiatloOFFTimer();
        } else if (t == m.RewardPlayer->Timer) {
            m.RewardPlayer->PlayNow();
        } else {
            m.CommandPlayer->PlayNow();
        }
        after(Event::Timer, beeps);
    }

    void presented()
    {
        m_phase = Phase::Running;
        m_shown = m.CurrentExercise;
        ++presentations;
        shown.insert(m_shown);
        const std::int16_t n = std::int16_t(m_shown);
        SCOPED_TRACE(where());
        ASSERT_TRUE(m.windowTitle().endsWith(QStringLiteral("nr ") + QString::number(n)));
        ASSERT_EQ(m.LExerc->Caption(), Catalogue::text(n));
        ASSERT_EQ(ExerciseTargets::leftover(m, n), "");
        if (IsPictureExercise(n)) {
            const QRect all = m.PObrazek->geometry().united(m.TsZaczep->geometry());
            ASSERT_TRUE(m.PObrazek->isVisible() && m.rect().contains(all)) << "the picture is not there to take";
            ASSERT_TRUE(m.PObrazek->OnMouseDown && m.PObrazek->OnMouseMove && m.PObrazek->OnMouseUp);
            return;
        }
        const TKlocek *bottom = m.room->BallBox->BoxBottom.get();
        ASSERT_EQ(m.Pilka->pos(), QPoint(bottom->x() + (bottom->width() - 2 * R()) / 2, bottom->y() - 2 * R()))
            << "the exercise starts with the ball out of its box";
        m_routeFrom = m.Pilka->pos();
        BallPlanner planner(m);
        m_route = planner.route(BallPlanner::Goal::Warm, kStep);
        ASSERT_TRUE(m_route || planner.route(BallPlanner::Goal::Paw, kStep)) << "no way to the target";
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
        ASSERT_EQ(m.TScenario->isActive(), m_phase == Phase::Pending);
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
            ASSERT_FALSE(m.TBForward->isActive());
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
    bool m_pawUnder = false;
    bool m_ringUnder = false;
};
} // namespace

TEST(Restless, EveryStatementIsEarnedInTheExerciseOnShow)
{
    RunningProgram loop;
    RestlessChild child(loop, 20261216u);
    for (bool hints : {false, true})
        for (int n = 1; n <= 42; ++n) {
            SCOPED_TRACE(testing::Message()
                         << "episode from exercise " << n << (hints ? " with" : " without") << " hints");
            child.episode(n, hints, 160);
            if (HasFatalFailure())
                return;
        }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BallPlanner.h"

#include "core/Catalogue.h"
#include "app/UOperacje.h"
#include "components/TPanel.h"

#include <QTest>
#include <algorithm>
#include <deque>

BallPlanner::BallPlanner(const TFOperacje &main)
    : m_main(main), m_w(main.width()), m_h(main.height()), m_r(main.BallRadius()),
      m_lampRelease(IsLampExercise(main.currentExercise())), m_room(main)
{
}

int BallPlanner::codeAt(int x, int y) const { return m_main.room->map.code(x, y); }

std::optional<std::vector<QPoint>> BallPlanner::route(Goal goal, int step) const
{
    const int d = 2 * m_r;
    const QPoint start = m_main.Pilka->pos();
    // Top-left positions inside the window, each visited once.
    const int cols = m_w + 1, rows = m_h + 1;
    auto index = [cols](QPoint p) { return std::size_t(p.y()) * std::size_t(cols) + std::size_t(p.x()); };
    auto inside = [&](QPoint p) { return p.x() >= 0 && p.y() >= 0 && p.x() < cols && p.y() < rows; };
    if (!inside(start))
        return std::nullopt;
    std::vector<std::int32_t> from(std::size_t(cols) * std::size_t(rows), -1);
    std::deque<QPoint> queue{start};
    from[index(start)] = std::int32_t(index(start));
    const QPoint moves[4] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
    auto isGoal = [&](QPoint q) {
        const int cx = q.x() + m_r;
        const bool warm = codeAt(cx, q.y() + d) == scWarm || codeAt(cx, q.y()) == scWarm;
        if (goal == Goal::Warm)
            return warm;
        const int releaseRow = m_lampRelease ? q.y() : q.y() + d;
        return !warm && codeAt(cx, releaseRow) == scPaw && m_room.clearAround(cx, q.y() + m_r);
    };
    auto pathTo = [&](QPoint last, QPoint via) {
        std::vector<QPoint> path{last};
        for (std::size_t c = index(via); c != index(start); c = std::size_t(from[c]))
            path.emplace_back(int(c % std::size_t(cols)), int(c / std::size_t(cols)));
        return std::vector<QPoint>(path.rbegin(), path.rend());
    };
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        // From a safe place, one straight move of a few pixels may reach the
        // target. The drag code walks every move pixel by pixel, so a warm
        // layer is reached the way it is touched, straight up or down: a
        // move across into it would meet the layer's corner on the way.
        for (const QPoint &m : moves)
            for (int j = 1; j <= step + 6 && (goal != Goal::Warm || m.x() == 0); ++j) {
                const QPoint q = p + m * j;
                if (!inside(q) || !m_room.probesFree(q))
                    break;
                if (isGoal(q))
                    return p == start ? std::vector<QPoint>{q} : pathTo(q, p);
            }
        for (const QPoint &m : moves) {
            const QPoint q = p + m * step;
            if (!inside(q) || from[index(q)] >= 0 || !m_room.probesFree(q))
                continue;
            const int cx = q.x() + m_r;
            if (goal == Goal::Paw && (codeAt(cx, q.y() + d) == scWarm || codeAt(cx, q.y()) == scWarm))
                continue;
            if (!m_room.clearAround(cx, q.y() + m_r))
                continue;
            from[index(q)] = std::int32_t(index(p));
            queue.push_back(q);
        }
    }
    return std::nullopt;
}

void BallPlanner::drive(TFOperacje &main, const std::vector<QPoint> &route, bool release)
{
    TShape *ball = main.Pilka;
    const QPoint grip(main.BallRadius(), main.BallRadius());
    QTest::mousePress(ball, Qt::LeftButton, Qt::NoModifier, grip);
    QPoint at = ball->pos();
    for (const QPoint &next : route) {
        // The pointer travels as far as the ball should; positions are given
        // relative to the ball where it stands now.
        QTest::mouseMove(ball, grip + (next - at));
        at = next;
    }
    if (release)
        QTest::mouseRelease(ball, Qt::LeftButton, Qt::NoModifier, grip);
}

void BallPlanner::dragPicture(TFOperacje &main, QPoint by, bool release)
{
    TPanel *frame = main.PObrazek;
    const QPoint grip(frame->width() / 2, frame->height() / 2);
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, grip);
    QPoint done(0, 0);
    auto stepTowards = [](int from, int to) { return from + std::clamp(to - from, -6, 6); };
    while (done != by) {
        const QPoint next = done.x() != by.x() ? QPoint(stepTowards(done.x(), by.x()), done.y())
                                               : QPoint(done.x(), stepTowards(done.y(), by.y()));
        // The frame has moved with every step: the pointer stays on the grip.
        QTest::mouseMove(frame, grip + (next - done));
        done = next;
    }
    if (release)
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, grip);
}

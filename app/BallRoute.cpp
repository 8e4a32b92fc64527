// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BallRoute.h"

#include "app/UOperacje.h"
#include "components/TShape.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"

#include <deque>

// m_prefix is a summed-area table one row and one column larger than the client area, with row 0
// and column 0 left at zero. Entry (x+1, y+1) counts the solid or warm cells from (0,0) to (x,y);
// it is filled once here from the map.
BallRoute::BallRoute(const TFOperacje &main)
    : m_main(main), m_w(main.width()), m_h(main.height()), m_r(main.BallRadius())
{
    const std::size_t cols = std::size_t(m_w + 1);
    m_prefix.assign(cols * std::size_t(m_h + 1), 0);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            const std::size_t below = std::size_t(y + 1) * cols, here = std::size_t(y) * cols;
            // Example: with obstacles only at (0,0) and (1,0), entry (2,1) = entry(2,0) 0 +
            // entry(1,1) 1 − entry(1,0) 0 + 1 = 2.
            m_prefix[below + std::size_t(x + 1)] = m_prefix[here + std::size_t(x + 1)]
                                                   + m_prefix[below + std::size_t(x)] - m_prefix[here + std::size_t(x)]
                                                   + (obstacle(x, y) ? 1 : 0);
        }
}

bool BallRoute::obstacle(int x, int y) const
{
    const int code = m_main.room->map.code(x, y);
    return code == scSolid || code == scWarm;
}

// Cells outside the client area count as solid, so no probe can leave the window.
bool BallRoute::solid(int x, int y) const
{
    return x < 0 || y < 0 || x >= m_w || y >= m_h || m_main.room->map.code(x, y) == scSolid;
}

bool BallRoute::clearAround(int cx, int cy) const
{
    const int reach = m_r + 2;
    const int x0 = cx - reach, y0 = cy - reach, x1 = cx + reach, y1 = cy + reach;
    const bool inside = x0 >= 0 && y0 >= 0 && x1 < m_w && y1 < m_h;
    // Fast path: when the whole square of side 2(R+2)+1 lies inside the area, four table reads
    // count its obstacles. Zero means the circle, which lies within the square, is clear.
    if (inside) {
        const std::size_t cols = std::size_t(m_w + 1);
        auto at = [&](int x, int y) { return m_prefix[std::size_t(y) * cols + std::size_t(x)]; };
        if (at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0)
            return true;
    }
    // Within R + 1.5 of the centre: 4 (dx² + dy²) < (2R + 3)².
    const int limit = (2 * m_r + 3) * (2 * m_r + 3);
    // Slow path, also taken for squares past an edge, where outside cells block. Example with R =
    // 10: limit 529; a cell 11 pixels off on one axis gives 484 and blocks, one 12 off gives 576
    // and does not.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int dx = x - cx, dy = y - cy;
            if (4 * (dx * dx + dy * dy) < limit && (x < 0 || y < 0 || x >= m_w || y >= m_h || obstacle(x, y)))
                return false;
        }
    return true;
}

bool BallRoute::probesFree(QPoint p) const
{
    const int d = 2 * m_r;
    // The probes are the middles of the left, right, bottom and top edges of the 2R square whose
    // top-left is p; only solid cells stop them, warm ones do not.
    return !solid(p.x(), p.y() + m_r) && !solid(p.x() + d, p.y() + m_r) && !solid(p.x() + m_r, p.y() + d)
           && !solid(p.x() + m_r, p.y());
}

bool BallRoute::safe(QPoint p) const { return probesFree(p) && clearAround(p.x() + m_r, p.y() + m_r); }

QPoint BallRoute::placeFor(QPoint p) const
{
    const SceneMap &map = m_main.room->map;
    const int R = m_r;
    const QPoint centred(p.x() - R, p.y() - R);
    // A press outside the window or on a free cell simply centres the ball on it.
    if (p.x() < 0 || p.y() < 0 || p.x() >= m_w || p.y() >= m_h || !obstacle(p.x(), p.y()))
        return centred;
    // A lamp's shade pressed on: the bulb goes under it, its top row on the
    // shade's lowest row when that is warm, else just below.
    const SceneHolder *h = map.holder(p.x(), p.y());
    const TRoom &room = *m_main.room;
    // Lamps that do not exist are null and skipped; only a press on a shade's own holder takes
    // this branch.
    for (const TLampa *l : {room.FirstLamp.get(), room.ShelfLamp.get(), room.SecondBoxLamp.get()})
        if (l && l->Shade.get() == h) {
            int y = p.y();
            // Walks down the pressed column to the lowest row of the unbroken run of obstacle
            // cells.
            while (y + 1 < m_h && obstacle(p.x(), y + 1))
                ++y;
            return {p.x() - R, map.code(p.x(), y) == scWarm ? y : y + 1};
        }
    // Any other surface: the ball rests on its top.
    int y = p.y();
    // Walks up to the run's top row; the ball's bottom row lands on it when warm, or on the row
    // above when solid. Example with R = 10 and top row 300: warm gives y = 280, solid gives 279.
    while (y > 0 && obstacle(p.x(), y - 1))
        --y;
    return {p.x() - R, (map.code(p.x(), y) == scWarm ? y : y - 1) - 2 * R};
}

std::vector<QPoint> BallRoute::to(QPoint goal, int step) const
{
    const QPoint start = m_main.Pilka->pos();
    // Places start + step * (i, j), each visited once, within the window.
    const int x0 = start.x() % step - step, y0 = start.y() % step - step;
    // The lattice is aligned with the start modulo step and begins one step before it. Example:
    // start x = 13 and step 4 give x0 = −3, so the columns are −3, 1, 5, …, and 13 is column 4.
    const int cols = (m_w - x0) / step + 1, rows = (m_h - y0) / step + 1;
    auto index = [&](QPoint q) {
        return std::size_t((q.y() - y0) / step) * std::size_t(cols) + std::size_t((q.x() - x0) / step);
    };
    auto within = [&](QPoint q) { return q.x() >= x0 && q.y() >= y0 && q.x() < m_w && q.y() < m_h; };
    // from[i] holds the index a place was reached from, or −1 while unvisited; the start points to
    // itself, which ends the walk back.
    std::vector<std::int32_t> from(std::size_t(cols) * std::size_t(rows), -1);
    std::deque<QPoint> queue{start};
    from[index(start)] = std::int32_t(index(start));
    // Squared distance is kept in 64 bits so large coordinates cannot overflow.
    auto distance = [&goal](QPoint q) {
        const QPoint d = q - goal;
        return std::int64_t(d.x()) * d.x() + std::int64_t(d.y()) * d.y();
    };
    QPoint best = start;
    std::int64_t bestDistance = distance(start);
    const QPoint moves[4] = {{0, -step}, {step, 0}, {-step, 0}, {0, step}};
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        // Only a strictly nearer place replaces best. Among equally near places, the one the
        // breadth-first order reaches first, in the fewest steps, wins.
        if (const std::int64_t d = distance(p); d < bestDistance) {
            best = p;
            bestDistance = d;
        }
        for (const QPoint &m : moves) {
            const QPoint q = p + m;
            // The start is never tested for safety; each neighbour must be inside, unvisited and
            // safe before it is queued.
            if (!within(q) || from[index(q)] >= 0 || !safe(q))
                continue;
            from[index(q)] = std::int32_t(index(p));
            queue.push_back(q);
        }
    }
    std::vector<QPoint> path;
    // Walks the parents from best back to the start, leaving the start out, then reverses; when
    // best is the start, the path is empty.
    for (std::size_t c = index(best); c != index(start); c = std::size_t(from[c]))
        path.emplace_back(x0 + int(c % std::size_t(cols)) * step, y0 + int(c / std::size_t(cols)) * step);
    return {path.rbegin(), path.rend()};
}

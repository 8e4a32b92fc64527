// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScanPlaces.h"

#include "app/BallRoute.h"
#include "app/UOperacje.h"
#include "components/TPanel.h"
#include "components/TShape.h"
#include "scene/u_twieszak.h"

#include <algorithm>
#include <cstdlib>

namespace {
// A cell the ball cannot pass into: solid, or warm (a target layer). Both count as a surface
// something can rest on.
bool obstacle(const SceneMap &map, int x, int y)
{
    const int code = map.code(x, y);
    return code == scSolid || code == scWarm;
}

// Adds p unless a place already taken rests within `near` of it.
void addPlace(std::vector<ScanPlaces::Place> &places, const ScanPlaces::Place &p, int near)
{
    // Closeness is judged on the rest points, not the presses, within a square of half-side
    // `near`, and the place added first wins. Example: with near 20, rests (100,50) and (115,60)
    // differ by 15 and 10, so the second is dropped.
    for (const ScanPlaces::Place &q : places)
        if (std::abs(q.rest.x() - p.rest.x()) < near && std::abs(q.rest.y() - p.rest.y()) < near)
            return;
    places.push_back(p);
}

// The middle of the top row of each warm layer, found by walking each layer
// once from its first cell.
std::vector<QPoint> warmTops(const SceneMap &map, int w, int h)
{
    std::vector<QPoint> tops;
    // Marks cells already walked (row-major, y*w+x), so each warm layer is walked once and yields
    // one top.
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[at(x, y)] || map.code(x, y) != scWarm)
                continue;
            // The layer's cells, four-connected; its topmost row's extent.
            int top = y, left = x, right = x;
            std::vector<QPoint> stack{{x, y}};
            seen[at(x, y)] = true;
            while (!stack.empty()) {
                const QPoint c = stack.back();
                stack.pop_back();
                // A cell higher than the current top (or further left on it) moves the top row to
                // that cell; cells on the top row widen its extent.
                if (c.y() < top || (c.y() == top && c.x() < left))
                    top = c.y(), left = c.x(), right = std::max(right, c.x());
                if (c.y() == top)
                    left = std::min(left, c.x()), right = std::max(right, c.x());
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = c + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h || seen[at(n.x(), n.y())]
                        || map.code(n.x(), n.y()) != scWarm)
                        continue;
                    seen[at(n.x(), n.y())] = true;
                    stack.push_back(n);
                }
            }
            // Integer midpoint of the top row: left 10, right 15 gives x 12.
            tops.emplace_back((left + right) / 2, top);
        }
    return tops;
}
} // namespace

std::vector<ScanPlaces::Place> ScanPlaces::of(const TFOperacje &m)
{
    std::vector<Place> places;
    // No room, or a scene still being built, offers nothing.
    if (!m.room || m.ScenePending())
        return places;
    if (IsPictureExercise(m.currentExercise())) {
        // Nothing while the picture is hidden, has lost its press handler, or the room has no
        // hanger.
        if (m.PObrazek->isHidden() || !m.PObrazek->OnMouseDown || !m.room->HangerPresent)
            return places;
        // The offset from the hook to the picture's top-left. Added to a peg, it gives where the
        // frame rests with its hook on that peg; the press is the peg itself.
        const QPoint frameFromHook = m.PObrazek->pos() - QPoint(m.HookX, m.HookY);
        for (const TWieszak *h : {m.room->TableHanger.get(), m.room->ShelfHanger.get()})
            if (h)
                places.push_back({{h->PegX, h->PegY}, QPoint(h->PegX, h->PegY) + frameFromHook});
    } else {
        if (m.Pilka->isHidden() || !m.Pilka->OnMouseDown)
            return places;
        const SceneMap &map = m.room->map;
        const int w = m.W(), h = m.H(), R = m.BallRadius();
        const BallRoute route(m);
        auto offer = [&](QPoint press) {
            // Kept only if the whole 2R box lies inside the room and the route finds it free.
            // Example: w 800 and R 20 allow rest.x up to 759.
            const QPoint rest = route.placeFor(press);
            if (rest.x() >= 0 && rest.y() >= 0 && rest.x() + 2 * R < w && rest.y() + 2 * R < h
                && route.probesFree(rest))
                addPlace(places, {press, rest}, R);
        };
        // The targets first, so that a place near one gives way to it.
        for (const QPoint &p : warmTops(map, w, h))
            offer(p);
        // Each stretch of surface with free space above: a row's run of
        // solid or warm cells under free ones, of one holder.
        for (int y = 1; y < h; ++y) {
            int x = 0;
            while (x < w) {
                // A surface cell is an obstacle with no obstacle right above it; y starts at 1 so
                // that y-1 exists.
                auto top = [&](int cx) { return obstacle(map, cx, y) && !obstacle(map, cx, y - 1); };
                if (!top(x)) {
                    ++x;
                    continue;
                }
                // A run also ends where the holder changes, so two touching surfaces of different
                // holders give separate runs.
                const SceneHolder *holder = map.holder(x, y);
                const int first = x;
                while (x < w && top(x) && map.holder(x, y) == holder)
                    ++x;
                const int last = x - 1, width = last - first + 1;
                // Runs narrower than R offer nothing; x is already past the run, so the scan goes
                // on from there.
                if (width < R)
                    continue;
                // Wide runs add both ends, inset by R/4. Example: first 100, last 199, R 30 gives
                // width 100, at least 90, so presses at 107 and 192, then the middle at 149.
                if (width >= 3 * R) {
                    offer({first + R / 4, y});
                    offer({last - R / 4, y});
                }
                // The middle comes after the ends, so addPlace drops it when its rest lies near an
                // end's rest.
                offer({(first + last) / 2, y});
            }
        }
    }
    // Sorted by rest row, then column; each press stays paired with its rest.
    std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return a.rest.y() != b.rest.y() ? a.rest.y() < b.rest.y() : a.rest.x() < b.rest.x();
    });
    return places;
}

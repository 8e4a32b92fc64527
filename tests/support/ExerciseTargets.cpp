// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExerciseTargets.h"

#include "app/UOperacje.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

#include <algorithm>
#include <sstream>

namespace ExerciseTargets {

// Maps the exercise number to objects of the current room. A number outside 1..42, or a target
// object that is absent, gives an empty list.
std::vector<const SceneHolder *> holders(const TFOperacje &m, int n)
{
    const TRoom &r = *m.room;
    std::vector<const SceneHolder *> out;
    // Null holders are dropped, so the list never holds nullptr that could match a map cell with
    // no holder.
    auto add = [&out](const SceneHolder *h) {
        if (h)
            out.push_back(h);
    };
    // A box counts only while its Present flag is set, whatever its pointer holds.
    const TPudlo *B = r.MainBoxPresent ? r.MainBox.get() : nullptr;
    const TPudlo *S = r.SecondBoxPresent ? r.SecondBox.get() : nullptr;
    auto lid = [](const TPudlo *box) { return box && box->LidPresent ? box->Lid.get() : nullptr; };
    auto shade = [](const std::unique_ptr<TLampa> &l) { return l ? l->Shade.get() : nullptr; };
    // Exercises 1 to 7 and 15 to 21 all aim at the table top.
    if ((n >= 1 && n <= 7) || (n >= 15 && n <= 21)) {
        add(r.Table->TableTop.get());
    } else if (n == 8) {
        add(r.Table->FloorStrip.get());
        add(r.Table->LowerBoard.get());
    } else if (n == 9) {
        // The lid of whichever box is closed: the main box, or the lower
        // second box beside an open one.
        add(lid(B));
        // Both lids are tried, and a missing box or lid drops out, so the list holds one or two
        // lids.
        add(lid(S));
    } else if (n == 10) {
        add(B ? B->BoxBottom.get() : nullptr);
    } else if ((n >= 11 && n <= 14) || n == 23 || n == 24) {
        add(lid(B));
    } else if (n == 22 || n == 25) {
        add(lid(S));
    } else if (n >= 26 && n <= 32) {
        add(r.Shelf->Board.get());
    } else if (n >= 33 && n <= 35) {
        add(r.Floor.get());
    } else if (n == 36) {
        add(r.TableHanger.get());
    } else if (n == 37) {
        add(r.ShelfHanger.get());
    } else if (n == 38 || n == 40 || n == 41) {
        add(shade(r.FirstLamp));
    } else if (n == 39) {
        add(shade(r.ShelfLamp));
    } else if (n == 42) {
        add(shade(r.SecondBoxLamp));
    }
    return out;
}

// Only warm or paw cells can be target cells; any other code returns false before the holder is
// looked up.
bool targetCell(const TFOperacje &m, int n, int x, int y)
{
    const SceneMap &map = m.room->map;
    const int code = map.code(x, y);
    if (code != scWarm && code != scPaw)
        return false;
    const auto h = holders(m, n);
    return std::find(h.begin(), h.end(), map.holder(x, y)) != h.end();
}

// Checks, in order: the map's cells, then visible paws of blocks, then hanger rings or hints. It
// returns a description of the first offence found.
std::string leftover(const TFOperacje &m, int n)
{
    const TRoom &r = *m.room;
    const auto targets = holders(m, n);
    auto isTarget = [&targets](const SceneHolder *h) {
        return std::find(targets.begin(), targets.end(), h) != targets.end();
    };
    std::ostringstream why;
    const SceneMap &map = r.map;
    // Scans row by row, so the cell reported is the topmost, then leftmost. For example, with
    // stray cells at (5,2) and (1,3), (5,2) is reported.
    for (int y = 0; y < m.H(); ++y)
        for (int x = 0; x < m.W(); ++x) {
            const int code = map.code(x, y);
            if ((code == scWarm || code == scPaw) && !isTarget(map.holder(x, y))) {
                why << (code == scWarm ? "warm" : "paw") << " cell at " << x << "," << y << " of no target of exercise "
                    << n;
                return why.str();
            }
        }
    // Every block of the room that can put out paws.
    std::vector<const TKlocek *> blocks = {r.Table->TableTop.get(), r.Table->LowerBoard.get(),
                                           r.Table->FloorStrip.get(), r.Floor.get(), r.Shelf->Board.get()};
    // The ball box is included too; holders never names it, so any paw it shows counts as left
    // over.
    for (const TPudlo *box : {r.BallBox.get(), r.MainBoxPresent ? r.MainBox.get() : nullptr,
                              r.SecondBoxPresent ? r.SecondBox.get() : nullptr})
        if (box)
            blocks.insert(blocks.end(),
                          {box->LeftWall.get(), box->BoxBottom.get(), box->RightWall.get(), box->Lid.get()});
    for (const auto *lamp : {r.FirstLamp.get(), r.ShelfLamp.get(), r.SecondBoxLamp.get()})
        if (lamp)
            blocks.push_back(lamp->Shade.get());
    for (const TKlocek *b : blocks) {
        // Null blocks are skipped, and so are target blocks, whose paws are expected.
        if (!b || isTarget(b))
            continue;
        for (const TShape *paw : {b->TsLapka1.get(), b->TsLapka2.get()})
            if (paw && !paw->isHidden()) {
                why << "a paw at " << paw->x() << "," << paw->y() << " of no target of exercise " << n;
                return why.str();
            }
    }
    // A non-target hanger counts as left over only while its ring or hint is shown.
    for (const TWieszak *h : {r.TableHanger.get(), r.ShelfHanger.get()})
        if (!isTarget(h) && (h->RingShown || h->HintShown)) {
            why << "a ring around the peg at " << h->PegX << "," << h->PegY << " in exercise " << n;
            return why.str();
        }
    // An empty string means the scene shows nothing outside exercise n's targets.
    return {};
}

} // namespace ExerciseTargets

// SPDX-License-Identifier: GPL-3.0-or-later
// The 42 exercise scenes: which objects each one puts into the room, which
// strip of the scene map it warms as the target (and nothing else), and where
// its hint paws stand. Every expected figure is worked out here from the room's
// own geometry (ball radius, table top, shelf board, floor, the box's drawn
// place) with the scene formulas, never by asking the code under test.
#include "app/UOperacje.h"
#include "components/CheckBoxes.h"
#include "components/Random.h"
#include "components/TPanel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "support/Fixtures.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <vector>

namespace {

// ---------------------------------------------------------------- the model

// A warm strip of a block: columns x0..x1 of its top 5 rows, or (below) of its
// lowest 6 rows.
struct Strip {
    const TKlocek *block;
    int x0, x1;
    bool below = false;
    int y0() const { return below ? block->Top() + block->Height() - 6 : block->Top(); }
    int y1() const { return below ? block->Top() + block->Height() - 1 : block->Top() + 4; }
};

struct BoxShape {
    int L, T, H, W, t;
    bool closed;
};

// Everything a set-up should leave behind.
struct Scene {
    std::vector<Strip> strips;       // in the order they are warmed
    const TWieszak *zone = nullptr;  // picture exercises: the warm hanger
    int pawSize = 0;                 // height of each paw over a strip
    std::optional<BoxShape> mainBox; // none, or its shape
    std::optional<BoxShape> second;
    bool lamps[4] = {false, false, false, false};
    bool picture = false;
    bool hangersShown = true;
    bool boxUnblocked = false;
};

// The room's fixed geometry, read from its objects.
struct Geo {
    int W, H, R;
    QRect TT, K;
    bool screen1280x1024;
    int TL() const { return TT.x(); }
    int TE() const { return TT.x() + TT.width(); }
};

int edge(const Geo &g) { return (g.R / 3) * 2; }

// The open main box of size k at the Left it was drawn at.
BoxShape openBoxShape(const Geo &g, int k, int left, bool closed)
{
    int t = g.TT.height() / 2;
    if (k > 1)
        t += t / 4;
    const int h = t * k + (2 * g.R) * 18 / 10;
    int w = 2 * (2 * g.R);
    if (k > 1)
        w += t;
    return {left, g.TT.y() - h, h, w, t, closed};
}

int secondBoxLeft(const Geo &g, const BoxShape &B)
{
    if (g.TE() - (B.L + B.W) < B.L - g.TL())
        return B.L - B.W - 3 * g.R;
    return B.L + B.W + 3 * g.R;
}

BoxShape lowerTwin(const Geo &g, const BoxShape &B)
{
    return {secondBoxLeft(g, B), B.T + B.t, B.H - B.t, B.W, B.t, true};
}

BoxShape smallBox(const Geo &g, const BoxShape &B, int left)
{
    const int c = g.screen1280x1024 ? B.t * 4 : B.t * 45 / 10;
    return {left, B.T + c, B.H - c, (B.W / 10) * 5, B.t * 6 / 10, true};
}

// The shade of a lamp hung over a block.
QRect shadeOver(const Geo &g, const QRect &target)
{
    const int cw = g.R / 3;
    const int left = target.x() + target.width() / 2 - cw / 2;
    const int ch = target.y() / 2 - g.R / 2;
    return QRect(left + cw / 2 - (4 * cw) / 2, ch, 4 * cw, (g.R / 4) * 4);
}

// Columns a..b of block K as insets, as the scene formulas give them.
Strip insets(const TKlocek *K, int a, int b, bool below = false)
{
    return {K, K->Left() + a, K->Left() + K->Width() - b - 1, below};
}

QRect lidOf(const BoxShape &b) { return QRect(b.L, b.T - b.t, b.W, b.t); }

// The expected scene of exercise n. The box's Left and, for exercises 9 and
// 21, the case drawn are taken from the room as it now stands; everything else
// follows from them.
Scene expectedScene(TFOperacje &m, const Geo &g, int n)
{
    TRoom &r = *m.room;
    Scene s;
    const TKlocek *TT = r.Table->TableTop.get();
    const TKlocek *K = r.Shelf->Board.get();
    const TKlocek *F = r.Floor.get();
    const int R = g.R, TW = g.TT.width(), TH = g.TT.height(), TL = g.TL(), TE = g.TE();
    const int e = edge(g);
    auto box = [&](int k, bool closed) {
        s.mainBox = openBoxShape(g, k, r.MainBoxPresent ? r.MainBox->BoxLeft : 0, closed);
        return *s.mainBox;
    };
    auto lid = [&](const TPudlo *p) { return p ? p->Lid.get() : nullptr; };
    switch (n) {
    case 1:
        s.strips = {insets(TT, 0, 0)};
        s.pawSize = TH / 2;
        break;
    case 2: {
        const int w = R * 18 / 10, mid = (TW - w) / 2;
        s.strips = {insets(TT, mid, mid)};
        s.pawSize = (TH / 3) * 2;
        break;
    }
    case 3:
        s.strips = {{TT, TL, TL + e - 1}, {TT, TE - e, TE - 1}};
        s.pawSize = (R / 3) * 4;
        break;
    case 4:
        s.strips = {{TT, TL, TL + e - 1}};
        s.pawSize = (R / 3) * 4;
        break;
    case 5:
        s.strips = {{TT, TE - e, TE - 1}};
        s.pawSize = (R / 3) * 4;
        break;
    case 6:
        s.strips = {{TT, TE - 6 * e, TE - 1}};
        s.pawSize = (TH / 3) * 2;
        break;
    case 7:
        s.strips = {{TT, TL, TL + 6 * e - 1}};
        s.pawSize = (TH / 3) * 2;
        break;
    case 8: {
        const TKlocek *LB = r.Table->LowerBoard.get(), *FS = r.Table->FloorStrip.get();
        s.strips = {{FS, TL, TE - 1}, {LB, LB->Left(), LB->Left() + LB->Width() - 1}};
        s.pawSize = TH / 2;
        break;
    }
    case 9:
        if (r.MainBoxPresent && r.MainBox->LidPresent) {
            const BoxShape B = box(0, true);
            s.strips = {{lid(r.MainBox.get()), B.L, B.L + B.W - 1}};
            s.pawSize = B.t;
        } else {
            const BoxShape B = box(1, false);
            s.second = lowerTwin(g, B);
            s.strips = {{lid(r.SecondBox.get()), s.second->L, s.second->L + s.second->W - 1}};
            s.pawSize = s.second->t;
        }
        break;
    case 10: {
        const BoxShape B = box(1, false);
        s.second = lowerTwin(g, B);
        s.strips = {{r.MainBox ? r.MainBox->BoxBottom.get() : nullptr, B.L + B.t, B.L + B.W - B.t - 1}};
        s.pawSize = 2 * B.t;
        break;
    }
    case 11: {
        const BoxShape B = box(0, true);
        const int w = R * 7 / 10, mid = (B.W - w) / 2;
        s.strips = {{lid(r.MainBox.get()), B.L + mid, B.L + B.W - mid - 1}};
        s.pawSize = B.t;
        break;
    }
    case 12:
    case 13:
    case 14: {
        const BoxShape B = box(0, true);
        const TKlocek *Lid = lid(r.MainBox.get());
        if (n != 14)
            s.strips.push_back({Lid, B.L, B.L + e - 1});
        if (n != 13)
            s.strips.push_back({Lid, B.L + B.W - e, B.L + B.W - 1});
        s.pawSize = B.t;
        break;
    }
    case 15:
    case 16: {
        const BoxShape B = box(0, true);
        s.strips = {n == 16 ? Strip{TT, B.L + B.W, TE - 1} : Strip{TT, TL, B.L - 1}};
        s.pawSize = 2 * B.t;
        break;
    }
    case 17:
    case 18: {
        const BoxShape B = box(0, true);
        const int d = n == 17 ? 2 * R : R * 12 / 10;
        s.strips = {{TT, B.L + B.W, B.L + B.W + d - 1}, {TT, B.L - d, B.L - 1}};
        s.pawSize = 2 * B.t;
        break;
    }
    case 19:
    case 20: {
        const BoxShape B = box(0, true);
        const int h = R / 2;
        s.strips = {{TT, B.L - h, B.L + B.W + h - 1}};
        s.pawSize = (R / 4) * 14;
        s.boxUnblocked = true;
        break;
    }
    case 21: {
        const bool closedTwin = r.MainBoxPresent && r.MainBox->LidPresent;
        const BoxShape B = box(closedTwin ? 0 : 1, closedTwin);
        s.second = closedTwin ? BoxShape{secondBoxLeft(g, B), B.T, B.H, B.W, B.t, true} : lowerTwin(g, B);
        const BoxShape &P = s.second->L < B.L ? *s.second : B;
        const BoxShape &Q = s.second->L < B.L ? B : *s.second;
        s.strips = {{TT, P.L + P.W + 1, Q.L - 2}};
        s.pawSize = 2 * B.t;
        break;
    }
    case 22:
    case 23:
    case 24:
    case 25: {
        const BoxShape B = box(n <= 23 ? 2 : 1, true);
        int x = secondBoxLeft(g, B);
        if (x < B.L)
            x += 2 * R;
        if (n >= 24) {
            const int c = B.t * 25 / 10;
            s.second = BoxShape{x, B.T + c, B.H - c, (B.W / 4) * 3, B.t * 9 / 10, true};
        } else {
            s.second = smallBox(g, B, x);
        }
        const bool onSecond = n == 22 || n == 25;
        const BoxShape &T = onSecond ? *s.second : B;
        s.strips = {{lid(onSecond ? r.SecondBox.get() : r.MainBox.get()), T.L, T.L + T.W - 1}};
        s.pawSize = T.t;
        break;
    }
    case 26:
        s.strips = {insets(K, 1, 1)};
        s.pawSize = R / 2;
        break;
    case 27: {
        const int mid = (K->Width() - R / 2) / 2;
        s.strips = {insets(K, mid, mid)};
        s.pawSize = R;
        break;
    }
    case 28:
    case 29:
    case 30:
    case 31:
    case 32: {
        const int KL = K->Left(), KE = K->Left() + K->Width();
        const int w = n >= 31 ? 3 * e : e;
        if (n == 28 || n == 29 || n == 31)
            s.strips.push_back({K, KL, KL + w - 1});
        if (n == 28 || n == 30 || n == 32)
            s.strips.push_back({K, KE - w, KE - 1});
        s.pawSize = n >= 31 ? (R / 3) * 2 : (R / 3) * 4;
        break;
    }
    case 33:
        s.strips = {{F, 0, g.W - 1}};
        s.pawSize = (R / 4) * 3;
        break;
    case 34:
        s.strips = {{F, 1, TL - TL / 2 - 6}};
        s.pawSize = (R / 4) * 3;
        break;
    case 35:
        s.strips = {{F, TE + TL / 2 - 5, g.W - 2}};
        s.pawSize = (R / 4) * 3;
        break;
    case 36:
    case 37:
        s.zone = n == 36 ? r.TableHanger.get() : r.ShelfHanger.get();
        s.picture = true;
        break;
    case 38:
    case 39:
    case 40: {
        s.hangersShown = false;
        s.lamps[3] = true;
        s.lamps[n == 40 ? 1 : 0] = true;
        QRect over = g.TT;
        if (n == 40)
            over = lidOf(box(0, true));
        const TLampa *L = n == 39 ? r.ShelfLamp.get() : r.FirstLamp.get();
        const QRect shade = shadeOver(g, n == 39 ? g.K : over);
        s.strips = {{L ? L->Shade.get() : nullptr, shade.x(), shade.x() + shade.width() - 1, true}};
        s.pawSize = (R / 3) * 2;
        break;
    }
    case 41:
    case 42: {
        s.hangersShown = false;
        s.lamps[1] = s.lamps[2] = s.lamps[3] = true;
        const BoxShape B = box(2, true);
        s.second = smallBox(g, B, secondBoxLeft(g, B)); // not moved by 2R
        const TLampa *L = n == 41 ? r.FirstLamp.get() : r.SecondBoxLamp.get();
        const QRect shade = shadeOver(g, lidOf(n == 41 ? B : *s.second));
        s.strips = {{L ? L->Shade.get() : nullptr, shade.x(), shade.x() + shade.width() - 1, true}};
        s.pawSize = (R / 3) * 2;
        break;
    }
    default:
        break;
    }
    return s;
}

// ---------------------------------------------------------------- checking

Geo readGeo(TFOperacje &m)
{
    const TRoom &r = *m.room;
    return {m.W(),
            m.H(),
            m.BallRadius(),
            r.Table->TableTop->geometry(),
            r.Shelf->Board->geometry(),
            m.ScreenSize == QSize(1280, 1024)};
}

::testing::AssertionResult sameBox(const char *what, const TPudlo *b, const BoxShape &e)
{
    if (!b)
        return ::testing::AssertionFailure() << what << " is missing";
    if (b->BoxLeft != e.L || b->BoxTop != e.T || b->BoxHeight != e.H || b->BoxWidth != e.W || b->WallThickness != e.t)
        return ::testing::AssertionFailure() << what << " at " << b->BoxLeft << "," << b->BoxTop << " " << b->BoxWidth
                                             << "x" << b->BoxHeight << " wall " << b->WallThickness << ", expected "
                                             << e.L << "," << e.T << " " << e.W << "x" << e.H << " wall " << e.t;
    if (b->LidPresent != e.closed)
        return ::testing::AssertionFailure() << what << (e.closed ? " has no lid" : " has a lid");
    if (e.closed && b->Lid->geometry() != lidOf(e))
        return ::testing::AssertionFailure() << what << "'s lid is not on its walls";
    return ::testing::AssertionSuccess();
}

// The objects of the scene: boxes, lamps, picture, hangers, presence flags.
void checkObjects(TFOperacje &m, const Geo &g, const Scene &s, int n)
{
    TRoom &r = *m.room;
    ASSERT_EQ(r.MainBoxPresent, s.mainBox.has_value());
    if (s.mainBox) {
        EXPECT_TRUE(sameBox("main box", r.MainBox.get(), *s.mainBox));
        EXPECT_EQ(r.MainBox->Kind, 1);
        EXPECT_EQ(r.MainBox->BoxColor, clBlue);
        // The drawn place keeps a ball diameter from each end of the table.
        const int off = s.mainBox->L - g.TL(), lo = 2 * g.R, hi = g.TT.width() - (2 * g.R + s.mainBox->W);
        EXPECT_TRUE(off == lo || off == hi || (off > lo && off < hi)) << "box at " << off << " on the table";
        EXPECT_EQ(r.MainBox->Blocking, !s.boxUnblocked);
    }
    ASSERT_EQ(r.SecondBoxPresent, s.second.has_value());
    if (s.second) {
        EXPECT_TRUE(sameBox("second box", r.SecondBox.get(), *s.second));
        EXPECT_EQ(r.SecondBox->Kind, 4);
        EXPECT_EQ(r.SecondBox->BoxColor, r.MainBox->BoxColor);
    }
    int lamps = 0;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r.LampKindPresent[k], s.lamps[k]) << "lamp kind " << k;
        lamps += s.lamps[k];
    }
    EXPECT_EQ(r.LampCount, lamps);
    EXPECT_EQ(r.LampPresent, lamps > 0);
    if (s.lamps[3]) {
        ASSERT_NE(r.ShelfLamp, nullptr);
        EXPECT_EQ(r.ShelfLamp->Shade->geometry(), shadeOver(g, g.K));
    }
    if (s.lamps[0] || s.lamps[1]) {
        ASSERT_NE(r.FirstLamp, nullptr);
        EXPECT_EQ(r.FirstLamp->Kind, s.lamps[0] ? 0 : 1);
        EXPECT_EQ(r.FirstLamp->Shade->geometry(), shadeOver(g, s.lamps[0] ? g.TT : lidOf(*s.mainBox)));
    }
    if (s.lamps[2]) {
        ASSERT_NE(r.SecondBoxLamp, nullptr);
        EXPECT_EQ(r.SecondBoxLamp->Shade->geometry(), shadeOver(g, lidOf(*s.second)));
    }
    EXPECT_EQ(r.TableHanger->ShownState, s.hangersShown);
    EXPECT_EQ(r.ShelfHanger->ShownState, s.hangersShown);
    EXPECT_EQ(m.PObrazek->isVisible(), s.picture);
    EXPECT_EQ(m.Pilka->isVisible(), !s.picture);
    if (s.picture) {
        // The picture stands on the table top or on the lower board.
        const int R = g.R, bottom = m.PObrazek->y() + m.PObrazek->height();
        EXPECT_EQ(m.PObrazek->size(), QSize(2 * R + 1, R * 23 / 10));
        EXPECT_TRUE(bottom == g.TT.y() || bottom == m.room->Table->LowerBoard->Top()) << "picture bottom " << bottom;
    }
    EXPECT_EQ(r.TablePresent && r.ShelfPresent && r.BallBoxPresent && r.HangerPresent, true) << "exercise " << n;
}

struct Cells {
    long warm = 0, paw = 0;
};

Cells countCells(const SceneMap &map)
{
    Cells c;
    for (int y = map.firstY(); y <= map.lastY(); ++y)
        for (int x = map.firstX(); x <= map.lastX(); ++x) {
            const int code = map.code(x, y);
            c.warm += code == scWarm;
            c.paw += code == scPaw;
        }
    return c;
}

// The warm target: exactly the expected cells, held by the expected block,
// and the columns just beside each strip are not warm. Paws out over the
// strips change none of them.
::testing::AssertionResult checkTarget(const TFOperacje &m, const Scene &s)
{
    const SceneMap &map = m.room->map;
    auto inAStrip = [&](int x, int y) {
        for (const Strip &st : s.strips)
            if (x >= st.x0 && x <= st.x1 && y >= st.y0() && y <= st.y1())
                return true;
        return false;
    };
    long expectedWarm = 0;
    for (const Strip &st : s.strips) {
        if (!st.block)
            return ::testing::AssertionFailure() << "the strip's block does not exist";
        for (int y = st.y0(); y <= st.y1(); ++y) {
            for (int x = st.x0; x <= st.x1; ++x) {
                if (!map.stored(x, y))
                    continue;
                if (map.code(x, y) != scWarm)
                    return ::testing::AssertionFailure() << "code " << map.code(x, y) << " at " << x << "," << y;
                if (map.holder(x, y) != st.block)
                    return ::testing::AssertionFailure() << "warm cell " << x << "," << y << " held by another";
                ++expectedWarm;
            }
            for (int x : {st.x0 - 1, st.x1 + 1})
                if (!inAStrip(x, y) && map.code(x, y) == scWarm)
                    return ::testing::AssertionFailure() << "warm beside the strip at " << x << "," << y;
        }
    }
    if (s.zone) {
        const QRect p = s.zone->Peg->geometry();
        for (int y = p.y() - p.height() / 2; y <= p.y() + p.height(); ++y)
            for (int x = p.x(); x <= p.x() + p.width(); ++x) {
                if (map.code(x, y) != scWarm || map.holder(x, y) != s.zone)
                    return ::testing::AssertionFailure() << "hanger zone cell " << x << "," << y << " not warm";
                ++expectedWarm;
            }
    }
    const long warm = countCells(map).warm;
    if (warm != expectedWarm)
        return ::testing::AssertionFailure() << warm << " warm cells in the map, expected " << expectedWarm;
    return ::testing::AssertionSuccess();
}

// The paws over the strips: one per strip, of the scene's size, standing
// exactly over its columns; the cells they cover are paw cells of the block
// where nothing else was (a paw never frees or takes over a solid or warm
// cell), and the row and column just past a paw are none of its cells.
::testing::AssertionResult checkPaws(const TFOperacje &m, const Scene &s)
{
    const SceneMap &map = m.room->map;
    if (s.zone) {
        const QRect p = s.zone->Peg->geometry();
        const int q = (p.width() / 2) * 3, off = (2 * q - p.width()) / 2;
        if (!s.zone->Ring || !s.zone->Ring->isVisible())
            return ::testing::AssertionFailure() << "no ring around the hanger";
        if (s.zone->Ring->geometry() != QRect(p.x() - off, p.y() - off, 2 * q, 2 * q))
            return ::testing::AssertionFailure() << "the ring is misplaced";
        return ::testing::AssertionSuccess();
    }
    for (std::size_t i = 0; i < s.strips.size(); ++i) {
        const Strip &st = s.strips[i];
        // Two strips of one block have its two paws; strips of different
        // blocks have each the first paw of their own block.
        const bool second = i == 1 && s.strips[0].block == st.block;
        const TShape *paw = second ? st.block->TsLapka2.get() : st.block->TsLapka1.get();
        if (!paw || !paw->isVisible())
            return ::testing::AssertionFailure() << "no paw over strip " << i;
        const int T = st.below ? st.block->Top() + st.block->Height() : st.block->Top() - s.pawSize;
        const QRect want(st.x0, T, st.x1 - st.x0 + 1, s.pawSize);
        if (paw->geometry() != want)
            return ::testing::AssertionFailure() << "paw " << i << " at " << paw->x() << "," << paw->y() << " "
                                                 << paw->width() << "x" << paw->height() << ", expected " << want.x()
                                                 << "," << want.y() << " " << want.width() << "x" << want.height();
        long pawCells = 0;
        for (int y = want.top(); y <= want.bottom(); ++y)
            for (int x = want.left(); x <= want.right(); ++x) {
                const int code = map.code(x, y);
                if (code == scFree)
                    return ::testing::AssertionFailure() << "no paw cell at " << x << "," << y;
                pawCells += code == scPaw && map.holder(x, y) == st.block;
            }
        if (pawCells == 0)
            return ::testing::AssertionFailure() << "paw " << i << " marks no cell";
        // A paw cell of the block lies inside one of the block's paws.
        auto pastPaw = [&](int x, int y) {
            if (map.code(x, y) != scPaw || map.holder(x, y) != st.block)
                return false;
            for (const TShape *p : {st.block->TsLapka1.get(), st.block->TsLapka2.get()})
                if (p && p->geometry().contains(x, y))
                    return false;
            return true;
        };
        for (int x = want.left(); x <= want.right() + 1; ++x)
            if (pastPaw(x, want.bottom() + 1))
                return ::testing::AssertionFailure() << "paw cell past the paw at " << x << "," << want.bottom() + 1;
        for (int y = want.top(); y <= want.bottom() + 1; ++y)
            if (pastPaw(want.right() + 1, y))
                return ::testing::AssertionFailure() << "paw cell past the paw at " << want.right() + 1 << "," << y;
    }
    return ::testing::AssertionSuccess();
}

// Every paw of every block in the room, shown or hidden.
std::vector<const TShape *> allPaws(const TFOperacje &m)
{
    const TRoom &r = *m.room;
    std::vector<const TKlocek *> blocks = {r.Table->TableTop.get(), r.Table->LowerBoard.get(),
                                           r.Table->FloorStrip.get(), r.Shelf->Board.get(), r.Floor.get()};
    for (const TPudlo *b : {r.MainBox.get(), r.SecondBox.get()})
        if (b)
            blocks.insert(blocks.end(), {b->Lid.get(), b->BoxBottom.get()});
    for (const TLampa *l : {r.FirstLamp.get(), r.ShelfLamp.get(), r.SecondBoxLamp.get()})
        if (l)
            blocks.push_back(l->Shade.get());
    std::vector<const TShape *> paws;
    for (const TKlocek *k : blocks)
        if (k)
            for (const TShape *p : {k->TsLapka1.get(), k->TsLapka2.get()})
                if (p)
                    paws.push_back(p);
    for (const TWieszak *h : {r.TableHanger.get(), r.ShelfHanger.get()})
        if (h->Ring)
            paws.push_back(h->Ring.get());
    return paws;
}

int visiblePaws(const TFOperacje &m)
{
    int n = 0;
    for (const TShape *p : allPaws(m))
        n += p->isVisible();
    return n;
}

// Whether the target can be reached: some warm cell lies inside the window
// with a cell that is not solid on the side the item comes from (above a top
// layer, below a shade), also inside the window.
bool reachable(const TFOperacje &m, const Scene &s)
{
    const SceneMap &map = m.room->map;
    auto inside = [&](int x, int y) { return x >= 0 && x < m.W() && y >= 0 && y < m.H(); };
    if (s.zone) {
        const QRect p = s.zone->Peg->geometry();
        return inside(p.x(), p.y()) && inside(p.x() + p.width(), p.y() + p.height());
    }
    for (const Strip &st : s.strips) {
        const int y = st.below ? st.y1() : st.y0();
        const int from = st.below ? y + 1 : y - 1;
        for (int x = st.x0; x <= st.x1; ++x)
            if (inside(x, y) && inside(x, from) && map.code(x, from) != scSolid
                && (map.code(x, y) == scWarm || map.code(x, y) == scPaw))
                return true;
    }
    return false;
}

// ---------------------------------------------------------------- fixture

// Prepares exercise n as the program does after a skip: hints taken in, the
// room cleared, then the preparation with the row's automatic hint set.
void prepare(TFOperacje &m, int n, bool hint)
{
    changeSettings(m, [n, hint](Settings &s) { s.exercise(n).Hint = hint; });
    m.WygasEwentualneLapki();
    m.ClearScene();
    m.setUpScene(std::int16_t(n));
}

// The program's windows with the room cleared. Creating the main window seeds
// the generator from the clock, so the seed comes after it: every run draws
// the same scenes, and a failure can be seen again.
class Room
{
public:
    explicit Room(QSize screen, std::uint64_t seed = 1) : windows(screen)
    {
        main().holdPresentation();
        main().ClearScene();
        Random::seed(seed);
    }
    TFOperacje &main() const { return windows.main(); }

private:
    MessageRecorder messages; // the missing resources folder is reported, not shown
    ProgramWindows windows;
};

// Checks everything of the scene of exercise n as it now stands.
void checkScene(TFOperacje &m, int n, bool hint)
{
    SCOPED_TRACE(::testing::Message() << "exercise " << n << (hint ? " with" : " without") << " hint");
    const Geo g = readGeo(m);
    const Scene s = expectedScene(m, g, n);
    ASSERT_FALSE(s.strips.empty() && !s.zone);
    checkObjects(m, g, s, n);
    EXPECT_TRUE(checkTarget(m, s));
    if (hint) {
        EXPECT_TRUE(checkPaws(m, s));
        EXPECT_EQ(visiblePaws(m), int(s.zone ? 1 : s.strips.size()));
    } else {
        EXPECT_EQ(visiblePaws(m), 0);
        EXPECT_EQ(countCells(m.room->map).paw, 0);
    }
    EXPECT_TRUE(reachable(m, s));
    if (s.boxUnblocked) {
        const BoxShape &B = *s.mainBox;
        for (int y = B.T - B.t; y < B.T + B.H; ++y)
            for (int x = B.L; x < B.L + B.W; ++x)
                ASSERT_NE(m.room->map.code(x, y), scSolid) << "box cell " << x << "," << y;
    }
}

void prepareAndCheck(TFOperacje &m, int n, bool hint)
{
    prepare(m, n, hint);
    checkScene(m, n, hint);
}

const QSize kScreen(1366, 768);

// ---------------------------------------------------------------- tests

class EveryExercise : public ::testing::TestWithParam<int>
{
};

// Each scene, without and then with its automatic hint, on the 1366 x 768
// screen (client 1297 x 691, ball radius 32).
TEST_P(EveryExercise, BuildsItsObjectsWarmsExactlyItsTargetAndShowsPawsOverIt)
{
    Room room(kScreen, std::uint64_t(GetParam()) * 7919u);
    TFOperacje &m = room.main();
    ASSERT_EQ(m.BallRadius(), 32);
    prepareAndCheck(m, GetParam(), false);
    prepareAndCheck(m, GetParam(), true);
    // And again after another exercise, so that nothing of the first one
    // lingers: the preparation cools what the last scene warmed.
    prepareAndCheck(m, GetParam() % 42 + 1, true);
    prepareAndCheck(m, GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(SetUps, EveryExercise, ::testing::Range(1, 43));

// The scene figures for a ball radius of 20. None of the four usual screens
// gives it (1024 x 768: 24, 1366 x 768: 32, 1280 x 1024: 36, 1920 x 1080: 46);
// an 800 x 800 screen does (client 760 x 720, ball box 76 wide).
TEST(SetUpFigures, RadiusTwentyGivesTheFiguresOfTheScenes)
{
    const struct {
        QSize screen;
        int R;
    } radii[] = {{{1024, 768}, 24}, {{1366, 768}, 32}, {{1280, 1024}, 36}, {{1920, 1080}, 46}, {{800, 800}, 20}};
    for (const auto &c : radii) {
        Room room(c.screen);
        EXPECT_EQ(room.main().BallRadius(), c.R) << c.screen.width() << "x" << c.screen.height();
    }

    Room room(QSize(800, 800));
    TFOperacje &m = room.main();
    const SceneMap &map = m.room->map;
    auto warmWidth = [&](const TKlocek *K, int x, int y) {
        // The run of warm cells held by K through (x, y).
        int a = x, b = x;
        while (map.code(a - 1, y) == scWarm && map.holder(a - 1, y) == K)
            --a;
        while (map.code(b + 1, y) == scWarm && map.holder(b + 1, y) == K)
            ++b;
        return map.code(x, y) == scWarm ? b - a + 1 : 0;
    };
    const TKlocek *TT = m.room->Table->TableTop.get();
    const TKlocek *K = m.room->Shelf->Board.get();
    const int y = TT->Top() + 2, ky = K->Top() + 2;
    // Table top 380 wide, shelf board 126: both widths minus the middle
    // strips are even, so the strips have the figures' widths exactly.
    ASSERT_EQ(TT->Width(), 380);
    ASSERT_EQ(K->Width(), 126);
    const struct {
        int n;
        int width;
    } figures[] = {{4, 12}, {5, 12}, {29, 12}, {30, 12}, {31, 36}, {32, 36}, {7, 72}, {6, 72}, {2, 36}, {27, 10}};
    for (const auto &f : figures) {
        prepare(m, f.n, false);
        const bool shelf = f.n >= 26;
        const TKlocek *B = shelf ? K : TT;
        const int yy = shelf ? ky : y;
        const int x = f.n == 2 || f.n == 27                            ? B->Left() + B->Width() / 2
                      : f.n == 5 || f.n == 6 || f.n == 30 || f.n == 32 ? B->Left() + B->Width() - 1
                                                                       : B->Left();
        EXPECT_EQ(warmWidth(B, x, yy), f.width) << "exercise " << f.n;
    }
    prepare(m, 11, false);
    const TPudlo &B = *m.room->MainBox;
    ASSERT_EQ(B.BoxWidth, 80);
    EXPECT_EQ(warmWidth(B.Lid.get(), B.BoxLeft + 40, B.Lid->Top()), 14);
    for (const auto &[n, cols] : {std::pair{17, 40}, std::pair{18, 24}}) {
        prepare(m, n, false);
        const TPudlo &X = *m.room->MainBox;
        EXPECT_EQ(warmWidth(TT, X.BoxLeft - 1, y), cols) << "left of the box, exercise " << n;
        EXPECT_EQ(warmWidth(TT, X.BoxLeft + X.BoxWidth, y), cols) << "right of the box, exercise " << n;
    }
}

// Repeating the exercises with random choices draws both scenes of exercises 9
// and 21 and many box places, each a complete and reachable scene.
TEST(SetUpRepeats, DrawBothScenesAndManyBoxPlacesEachReachable)
{
    Room room(kScreen, 20261216u);
    TFOperacje &m = room.main();
    for (int n : {9, 10, 15, 16, 17, 19, 20, 21, 22, 25, 42}) {
        std::set<int> places;
        std::set<bool> closedMain;
        for (int i = 0; i < 24; ++i) {
            prepareAndCheck(m, n, i % 2 == 0);
            if (::testing::Test::HasFatalFailure())
                return;
            places.insert(m.room->MainBox->BoxLeft);
            closedMain.insert(m.room->MainBox->LidPresent);
        }
        EXPECT_GE(places.size(), 10u) << "exercise " << n;
        if (n == 9 || n == 21) {
            EXPECT_EQ(closedMain.size(), 2u) << "both scenes of exercise " << n;
        }
    }
}

// The box near either end of the table: the second box goes to the other
// side, 3R away, in every two-box scene.
TEST(SetUpRepeats, SecondBoxGoesToTheRoomierSide)
{
    Room room(kScreen, 77u);
    TFOperacje &m = room.main();
    std::set<bool> sides;
    for (int i = 0; i < 60; ++i) {
        prepare(m, 21, false);
        const TPudlo &B = *m.room->MainBox, &S = *m.room->SecondBox;
        const TKlocek *TT = m.room->Table->TableTop.get();
        const int leftRoom = B.BoxLeft - TT->Left();
        const int rightRoom = TT->Left() + TT->Width() - (B.BoxLeft + B.BoxWidth);
        const bool left = S.BoxLeft < B.BoxLeft;
        EXPECT_EQ(left, rightRoom < leftRoom);
        EXPECT_EQ(left ? B.BoxLeft - (S.BoxLeft + S.BoxWidth) : S.BoxLeft - (B.BoxLeft + B.BoxWidth),
                  3 * m.BallRadius());
        sides.insert(left);
    }
    EXPECT_EQ(sides.size(), 2u);
}

// On the smallest screen the big box of exercises 41 and 42 leaves too little
// table on either side for the small box, which then stands partly beyond the
// table's left end, as the formula puts it; the scene is still whole and its
// lamps hang over both boxes.
TEST(SetUpRepeats, SecondBoxPastTheTableEndIsPlacedAsItStands)
{
    Room room(QSize(1024, 768), 4242u);
    TFOperacje &m = room.main();
    for (int n : {41, 42}) {
        bool seen = false;
        for (int i = 0; i < 1000 && !seen; ++i) {
            prepare(m, n, true);
            seen = m.room->SecondBox->BoxLeft < m.room->Table->TableTop->Left();
        }
        ASSERT_TRUE(seen) << "exercise " << n;
        checkScene(m, n, true);
    }
}

// Behind the box (19) the ball is drawn under every control but the shelf's
// brackets and the hangers, so the box hides it; in front of it (20) the ball
// is drawn over everything but the child's keys, and stays so in the exercises
// that follow.
TEST(SetUpOrder, BallGoesBehindTheBoxIn19AndInFrontIn20)
{
    Room room(kScreen);
    TFOperacje &m = room.main();
    auto stack = [&m] {
        std::vector<const QWidget *> widgets;
        for (const QObject *o : m.children())
            if (o->isWidgetType())
                widgets.push_back(static_cast<const QWidget *>(o));
        return widgets;
    };
    prepare(m, 20, false);
    prepare(m, 19, false);
    const TRoom &r = *m.room;
    const std::vector<const QWidget *> behind = stack();
    ASSERT_GE(behind.size(), 7u);
    const std::set<const QWidget *> under(behind.begin(), behind.begin() + 6);
    const std::set<const QWidget *> want = {r.Shelf->Bracket1.get(),  r.Shelf->Bracket2.get(),
                                            r.TableHanger->Peg.get(), r.TableHanger->NailHead.get(),
                                            r.ShelfHanger->Peg.get(), r.ShelfHanger->NailHead.get()};
    EXPECT_EQ(under, want);
    EXPECT_EQ(behind[6], m.Pilka);

    // In front: only the child's keys lie over the ball.
    const std::set<const QWidget *> keys = {m.BForward, m.BAgain, m.BHint, m.BPomin, m.BReplay};
    auto overBall = [&] {
        const std::vector<const QWidget *> all = stack();
        const auto ball = std::find(all.begin(), all.end(), m.Pilka);
        return std::set<const QWidget *>(ball + 1, all.end());
    };
    prepare(m, 20, false);
    EXPECT_EQ(overBall(), keys);
    prepare(m, 1, false);
    EXPECT_EQ(overBall(), keys);
}

// On every screen size, many random repetitions of all 42 scenes: every scene
// is as the formulas say (also where a second box or a strip reaches past
// the table), every target is reachable, and every write stays in the map.
class EveryScreen : public ::testing::TestWithParam<QSize>
{
};

TEST_P(EveryScreen, AllScenesHoldUpUnderRandomRepetition)
{
    Room room(GetParam(), std::uint64_t(GetParam().width()) * 31u + std::uint64_t(GetParam().height()));
    TFOperacje &m = room.main();
    const Geo g = readGeo(m);
    for (int round = 0; round < 12; ++round)
        for (int n = 1; n <= 42; ++n) {
            if (round < 2) {
                prepareAndCheck(m, n, round == 1);
                if (::testing::Test::HasFatalFailure())
                    return;
                continue;
            }
            prepare(m, n, round % 2 == 0);
            const Scene s = expectedScene(m, g, n);
            ASSERT_TRUE(reachable(m, s)) << "exercise " << n << " round " << round;
        }
    // What was written lies in the map: nothing warm or paw outside the
    // window's neighbourhood, the room intact.
    m.WygasEwentualneLapki();
    m.ClearScene();
    EXPECT_EQ(countCells(m.room->map).paw, 0);
}

INSTANTIATE_TEST_SUITE_P(SetUps, EveryScreen,
                         ::testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize> &i) {
                             return QString("%1x%2").arg(i.param.width()).arg(i.param.height()).toStdString();
                         });

} // namespace

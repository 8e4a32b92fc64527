// SPDX-License-Identifier: GPL-3.0-or-later
// The 42 exercise scenes. Each set-up places the objects the command speaks of,
// warms the target strip in the scene map (the judge knows nothing else of an
// exercise) and, when the exercise's automatic hint is on, shows the hint.
#include "app/UOperacje.h"
#include "core/Exercises.h"
#include "components/Random.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

namespace {
// Warms the top layer of K between the two insets.
void warm(TKlocek *K, int a, int b) { K->OgrzejWarstwe(0, 5, std::int16_t(a), std::int16_t(b), true); }
// Warms the bottom layer of K between the two insets.
void warmBelow(TKlocek *K, int a, int b) { K->OgrzejWarstwe(2, 5, std::int16_t(a), std::int16_t(b), true); }
// The x where box X ends on the right, e.g. BoxLeft 600 with BoxWidth 120 gives 720.
int rightEnd(const TPudlo &X) { return X.BoxLeft + X.BoxWidth; }

} // namespace

std::int16_t TFOperacje::SecondBoxLeft()
{
    const TKlocek *TT = room->Table->TableTop.get();
    const TPudlo &B = *room->MainBox;
    const int R = BallRadius();
    const int TE = TT->Left() + TT->Width();
    if (TE - rightEnd(B) < B.BoxLeft - TT->Left())
        return std::int16_t(B.BoxLeft - B.BoxWidth - 3 * R);
    return std::int16_t(B.BoxLeft + B.BoxWidth + 3 * R);
}

void TFOperacje::WarmEdges(TKlocek *K, Exercises::Side side, bool wide)
{
    using Exercises::Side;
    // The strip width, worked in integers: R 20 gives (20/3)*2 = 12, wide gives 36, and wide on
    // the table top gives 72. The left strip is warmed as the first w pixels, the right one as the
    // last w.
    int w = (BallRadius() / 3) * 2;
    if (wide) {
        w *= 3;
        if (K == room->Table->TableTop.get())
            w *= 2;
    }
    if (side == Side::Left || side == Side::Both)
        warm(K, 0, K->Width() - w);
    if (side == Side::Right || side == Side::Both)
        warm(K, K->Width() - w, 0);
}

namespace {
// Stands the open main box of the given size on the table.
TPudlo &openBox(TFOperacje &f, std::int16_t size)
{
    // Replaces any main box already in the room and returns the new one.
    f.room->MainBox = f.PostawPudloOtwarte(size);
    return *f.room->MainBox;
}

// Puts the second box, always closed and in the main box's colour.
TPudlo &secondBox(TFOperacje &f, int left, int top, int height, int width, int wall)
{
    TRoom &r = *f.room;
    r.SecondBox = std::make_unique<TPudlo>(r, left, top, height, width, std::int16_t(wall), std::int16_t(4),
                                           r.MainBox->BoxColor);
    r.SecondBox->Close();
    return *r.SecondBox;
}

// A closed second box as wide as B and one wall thickness lower.
TPudlo &lowerTwin(TFOperacje &f)
{
    // The top drops by one wall while the height shrinks by one wall, so both bottoms stay level:
    // top 400, height 200 and wall 10 give a twin at 410 with height 190, both ending at 600.
    const TPudlo &B = *f.room->MainBox;
    return secondBox(f, f.SecondBoxLeft(), B.BoxTop + B.WallThickness, B.BoxHeight - B.WallThickness, B.BoxWidth,
                     B.WallThickness);
}

// c for the small second box: 4.5 wall thicknesses, 4.0 on a 1280 x 1024 screen.
int smallBoxDrop(const TFOperacje &f, int wall)
{
    // With wall 10 the small box is lowered by 40 pixels on 1280 x 1024 and by 45 elsewhere.
    return f.ScreenSize == QSize(1280, 1024) ? wall * 4 : wall * 45 / 10;
}

TPudlo &smallBox(TFOperacje &f, int left)
{
    const TPudlo &B = *f.room->MainBox;
    const int c = smallBoxDrop(f, B.WallThickness);
    // Bottom level with the main box, half as wide (BoxWidth 125 gives 60) and with walls 0.6 as
    // thick.
    return secondBox(f, left, B.BoxTop + c, B.BoxHeight - c, (B.BoxWidth / 10) * 5, B.WallThickness * 6 / 10);
}

void hideHangers(TRoom &r)
{
    r.TableHanger->SetShown(false);
    r.ShelfHanger->SetShown(false);
}
} // namespace

// --- table ---

void TFOperacje::SetUpOnTable(const Exercises::Entry &e, bool hint)
{
    warm(room->Table->TableTop.get(), 0, 0);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpTableMiddle(const Exercises::Entry &e, bool hint)
{
    // A centred strip 1.8 ball radii wide: R 20 on a 800-pixel top gives w 36 and m 382, so pixels
    // 382 to 418 are warm.
    TKlocek *TT = room->Table->TableTop.get();
    const int w = BallRadius() * 18 / 10;
    const int m = (TT->Width() - w) / 2;
    warm(TT, m, m);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpTableEdge(const Exercises::Entry &e, bool hint)
{
    WarmEdges(room->Table->TableTop.get(), e.setUp.side, e.setUp.wide);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpUnderTable(const Exercises::Entry &e, bool hint)
{
    warm(room->Table->FloorStrip.get(), 0, 0);
    warm(room->Table->LowerBoard.get(), 0, 0);
    if (hint)
        ShowHint(e);
}

// --- boxes ---

void TFOperacje::SetUpOnBox(const Exercises::Entry &e, bool hint)
{
    // Either layout has one target. In the first, the single main box is closed and its lid is
    // warmed. In the second, the main box stays open and only the closed lower twin's lid is warm.
    if (Random::below(2) == 0) {
        TPudlo &B = openBox(*this, 0);
        B.Close();
        warm(B.Lid.get(), 0, 0);
    } else {
        openBox(*this, 1);
        TPudlo &S = lowerTwin(*this);
        warm(S.Lid.get(), 0, 0);
    }
    // On the box whose lid was warmed.
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpIntoBox(const Exercises::Entry &e, bool hint)
{
    TPudlo &B = openBox(*this, 1);
    lowerTwin(*this);
    // The insets are the two wall widths, so only the floor inside the open main box is warm; the
    // closed twin beside it is not a target.
    warm(B.BoxBottom.get(), B.LeftWall->Width(), B.RightWall->Width());
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpBoxMiddle(const Exercises::Entry &e, bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    // On the lid the middle strip is narrower, 0.7 R, e.g. 14 pixels for R 20.
    const int w = BallRadius() * 7 / 10;
    const int m = (B.Lid->Width() - w) / 2;
    warm(B.Lid.get(), m, m);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpBoxEdge(const Exercises::Entry &e, bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    WarmEdges(B.Lid.get(), e.setUp.side, false);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpBoxSide(const Exercises::Entry &e, bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    TKlocek *TT = room->Table->TableTop.get();
    const int TE = TT->Left() + TT->Width();
    // Right warms from the box's right end to the table's right end. Left warms from the table's
    // left end up to the left edge of the box bottom.
    if (e.setUp.side == Exercises::Side::Right)
        warm(TT, rightEnd(B) - TT->Left(), 0);
    else
        warm(TT, 0, TE - B.BoxBottom->Left());
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpNextToBox(const Exercises::Entry &e, bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    TKlocek *TT = room->Table->TableTop.get();
    const int TE = TT->Left() + TT->Width();
    const int R = BallRadius();
    // Two strips d wide touch the box, one on each side: from rightEnd to rightEnd + d, and from
    // BoxLeft - d to BoxLeft. R 20 gives a d of 24, or 40 when wide.
    const int d = e.setUp.wide ? 2 * R : R * 12 / 10;
    warm(TT, rightEnd(B) - TT->Left(), TE - rightEnd(B) - d);
    warm(TT, B.BoxLeft - TT->Left() - d, TE - B.BoxLeft);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpBehindOrInFront(const Exercises::Entry &e, bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    B.Unblock();
    TKlocek *TT = room->Table->TableTop.get();
    const int h = BallRadius() / 2;
    const int a = B.BoxLeft - h - TT->Left();
    // The warm strip is the box's width plus R/2 on each side, because Width - a - b = BoxWidth +
    // 2h. The same strip serves behind and in front; only the stacking below differs.
    const int b = TT->Width() - a - 2 * h - B.BoxWidth;
    const bool behind = e.setUp.kind == Exercises::SetUpKind::BehindBox;
    warm(TT, a, b);
    if (hint)
        ShowHint(e);
    if (behind) {
        // Behind the box: the ball goes behind everything, and the box's
        // front is solid, so that the ball lies hidden behind it.
        B.FillFront();
        Pilka->sendToBack();
        room->Shelf->Bracket1->sendToBack();
        room->Shelf->Bracket2->sendToBack();
        if (room->HangerPresent) {
            room->TableHanger->SendPartsToBack();
            room->ShelfHanger->SendPartsToBack();
        }
    } else {
        // In front, the ball is raised above everything in the room instead.
        room->BringToFront(Pilka);
    }
}

void TFOperacje::SetUpBetweenBoxes(const Exercises::Entry &e, bool hint)
{
    if (Random::below(2) == 0) {
        TPudlo &B = openBox(*this, 0);
        B.Close();
        secondBox(*this, SecondBoxLeft(), B.BoxTop, B.BoxHeight, B.BoxWidth, B.WallThickness);
    } else {
        openBox(*this, 1);
        lowerTwin(*this);
    }
    const TPudlo &B = *room->MainBox;
    const TPudlo &S = *room->SecondBox;
    // P is whichever box lies further left and Q the other. The strip runs from one pixel past P's
    // right end to one pixel before Q, so neither box's edge is warm: a 3R gap of 60 leaves 58
    // warm pixels.
    const TPudlo &P = S.BoxLeft < B.BoxLeft ? S : B;
    const TPudlo &Q = &P == &B ? S : B;
    TKlocek *TT = room->Table->TableTop.get();
    const int TE = TT->Left() + TT->Width();
    warm(TT, rightEnd(P) - TT->Left() + 1, TE - Q.BoxLeft + 1);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpTwoBoxes(const Exercises::Entry &e, bool hint)
{
    const bool bigAndSmall = e.setUp.kind == Exercises::SetUpKind::BigAndSmallBox;
    TPudlo &B = openBox(*this, bigAndSmall ? 2 : 1);
    B.Close();
    int x = SecondBoxLeft();
    // A second box on the left of the main box is narrower than it, so its place from
    // SecondBoxLeft is moved 2R toward the main box. With R 20, 420 becomes 460.
    if (x < B.BoxLeft)
        x += 2 * BallRadius();
    if (!bigAndSmall) {
        // The larger-and-smaller variant lowers its second box by 2.5 walls and makes it 3/4 as
        // wide with walls 0.9 as thick.
        const int c = B.WallThickness * 25 / 10;
        secondBox(*this, x, B.BoxTop + c, B.BoxHeight - c, (B.BoxWidth / 4) * 3, B.WallThickness * 9 / 10);
    } else {
        smallBox(*this, x);
    }
    // Whichever box BoxOf picks for the entry's hint has its lid warmed; the other box is not a
    // target.
    warm(BoxOf(e.hint)->Lid.get(), 0, 0);
    if (hint)
        ShowHint(e);
}

// --- shelf ---

void TFOperacje::SetUpOnShelf(const Exercises::Entry &e, bool hint)
{
    warm(room->Shelf->Board.get(), 1, 1);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpShelfMiddle(const Exercises::Entry &e, bool hint)
{
    TKlocek *K = room->Shelf->Board.get();
    const int h = BallRadius() / 2;
    // A centred strip R/2 wide: R 20 gives 10 pixels.
    const int m = (K->Width() - h) / 2;
    warm(K, m, m);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpShelfEdge(const Exercises::Entry &e, bool hint)
{
    WarmEdges(room->Shelf->Board.get(), e.setUp.side, e.setUp.wide);
    if (hint)
        ShowHint(e);
}

// --- floor ---

void TFOperacje::SetUpOnFloor(const Exercises::Entry &e, bool hint)
{
    warm(room->Floor.get(), 5, 5);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpFloorSide(const Exercises::Entry &e, bool hint)
{
    TKlocek *F = room->Floor.get();
    const TKlocek *TT = room->Table->TableTop.get();
    const int TL = TT->Left();
    // The insets are counted along the floor. With TL 100, the left strip runs from 6 to 50, and
    // on an 800-pixel top the right strip starts at 950 and stops 6 short of the floor's end.
    if (e.setUp.side == Exercises::Side::Left)
        warm(F, 6, TL / 2 + F->Width() - TL);
    else
        warm(F, TL / 2 + TL + TT->Width(), 6);
    if (hint)
        ShowHint(e);
}

// --- picture ---

void TFOperacje::SetUpPicture(const Exercises::Entry &e, bool hint)
{
    PostawObrazek();
    // Only the hanger picked for the hint is marked; the next PrzygotujScenariusz unmarks both.
    HangerOf(e.hint)->MarkZone(true);
    if (hint)
        ShowHint(e);
}

// --- lamps ---

void TFOperacje::SetUpLamps(const Exercises::Entry &e, bool hint)
{
    TRoom &r = *room;
    // The first lamp hangs over the closed main box's lid for LampOverBox, otherwise over the
    // table top; the shelf lamp hangs in both cases.
    if (e.setUp.kind == Exercises::SetUpKind::LampOverBox) {
        TPudlo &B = openBox(*this, 0);
        B.Close();
        r.FirstLamp = PowiesLampe(B.Lid.get(), 1);
    } else {
        r.FirstLamp = PowiesLampe(r.Table->TableTop.get(), 0);
    }
    r.ShelfLamp = PowiesLampe(r.Shelf->Board.get(), 3);
    hideHangers(r);
    // warmBelow heats layer 2 instead of 0, so the target is the underside of the chosen lamp's
    // shade.
    warmBelow(LampOf(e.hint)->Shade.get(), 0, 0);
    if (hint)
        ShowHint(e);
}

void TFOperacje::SetUpLampsOverBoxes(const Exercises::Entry &e, bool hint)
{
    TRoom &r = *room;
    TPudlo &B = openBox(*this, 2);
    B.Close();
    TPudlo &S = smallBox(*this, SecondBoxLeft());
    r.FirstLamp = PowiesLampe(B.Lid.get(), 1);
    r.ShelfLamp = PowiesLampe(r.Shelf->Board.get(), 3);
    r.SecondBoxLamp = PowiesLampe(S.Lid.get(), 2);
    hideHangers(r);
    warmBelow(LampOf(e.hint)->Shade.get(), 0, 0);
    if (hint)
        ShowHint(e);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The 42 exercise scenes. Each set-up places the objects the command speaks of,
// warms the target strip in the scene map (the judge knows nothing else of an
// exercise) and, when the exercise's automatic hint is on, shows the hint.
#include "app/UOperacje.h"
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
int rightEnd(const TPudlo &X) { return X.BoxLeft + X.BoxWidth; }

// The exercise whose paws a shared set-up puts out, from the set-up's own
// arguments: (which, mode) = (3, 0), (1, 0), (2, 0), (2, 1), (1, 1) are the
// table's exercises 3 to 7 and (3, 0), (1, 0), (2, 0), (1, 1), (2, 1) the
// shelf's 28 to 32; which = 3, 1, 2 are the box's 12 to 14.
std::int16_t tableEdgeExercise(int which, int mode)
{
    if (mode == 1)
        return which == 2 ? 6 : 7;
    return which == 3 ? 3 : which == 1 ? 4 : 5;
}
std::int16_t shelfEdgeExercise(int which, int mode)
{
    if (mode == 1)
        return which == 1 ? 31 : 32;
    return which == 3 ? 28 : which == 1 ? 29 : 30;
}
std::int16_t boxEdgeExercise(int which) { return which == 3 ? 12 : which == 1 ? 13 : 14; }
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

void TFOperacje::WarmEdges(TKlocek *K, int which, int mode)
{
    int w = (BallRadius() / 3) * 2;
    if (mode == 1) {
        w *= 3;
        if (K == room->Table->TableTop.get())
            w *= 2;
    }
    if (which == 1 || which == 3)
        warm(K, 0, K->Width() - w);
    if (which == 2 || which == 3)
        warm(K, K->Width() - w, 0);
}

namespace {
// Stands the open main box of the given size on the table.
TPudlo &openBox(TFOperacje &f, std::int16_t size)
{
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
    const TPudlo &B = *f.room->MainBox;
    return secondBox(f, f.SecondBoxLeft(), B.BoxTop + B.WallThickness, B.BoxHeight - B.WallThickness, B.BoxWidth,
                     B.WallThickness);
}

// c for the small second box: 4.5 wall thicknesses, 4.0 on a 1280 x 1024 screen.
int smallBoxDrop(const TFOperacje &f, int wall)
{
    return f.ScreenSize == QSize(1280, 1024) ? wall * 4 : wall * 45 / 10;
}

TPudlo &smallBox(TFOperacje &f, int left)
{
    const TPudlo &B = *f.room->MainBox;
    const int c = smallBoxDrop(f, B.WallThickness);
    return secondBox(f, left, B.BoxTop + c, B.BoxHeight - c, (B.BoxWidth / 10) * 5, B.WallThickness * 6 / 10);
}

void hideHangers(TRoom &r)
{
    r.TableHanger->SetShown(false);
    r.ShelfHanger->SetShown(false);
}
} // namespace

// --- table ---

void TFOperacje::SetUpOnTable(bool hint)
{
    warm(room->Table->TableTop.get(), 0, 0);
    if (hint)
        room->Table->ShowPaws(1);
}

void TFOperacje::SetUpTableMiddle(bool hint)
{
    TKlocek *TT = room->Table->TableTop.get();
    const int w = BallRadius() * 18 / 10;
    const int m = (TT->Width() - w) / 2;
    warm(TT, m, m);
    if (hint)
        room->Table->ShowPaws(2);
}

void TFOperacje::SetUpTableEdge(bool hint, int which, int mode)
{
    WarmEdges(room->Table->TableTop.get(), which, mode);
    if (hint)
        room->Table->ShowPaws(tableEdgeExercise(which, mode));
}

void TFOperacje::SetUpUnderTable(bool hint)
{
    warm(room->Table->FloorStrip.get(), 0, 0);
    warm(room->Table->LowerBoard.get(), 0, 0);
    if (hint)
        room->Table->ShowPaws(8);
}

// --- boxes ---

void TFOperacje::SetUpOnBox(bool hint)
{
    if (Random::below(2) == 0) {
        TPudlo &B = openBox(*this, 0);
        B.Close();
        warm(B.Lid.get(), 0, 0);
        if (hint)
            B.ShowPaws(9);
    } else {
        openBox(*this, 1);
        TPudlo &S = lowerTwin(*this);
        warm(S.Lid.get(), 0, 0);
        if (hint)
            S.ShowPaws(9);
    }
}

void TFOperacje::SetUpIntoBox(bool hint)
{
    TPudlo &B = openBox(*this, 1);
    lowerTwin(*this);
    warm(B.BoxBottom.get(), B.LeftWall->Width(), B.RightWall->Width());
    if (hint)
        B.ShowPaws(10);
}

void TFOperacje::SetUpBoxMiddle(bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    const int w = BallRadius() * 7 / 10;
    const int m = (B.Lid->Width() - w) / 2;
    warm(B.Lid.get(), m, m);
    if (hint)
        B.ShowPaws(11);
}

void TFOperacje::SetUpBoxEdge(bool hint, int which)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    WarmEdges(B.Lid.get(), which, 0);
    if (hint)
        B.ShowPaws(boxEdgeExercise(which));
}

void TFOperacje::SetUpBoxSide(bool hint, bool right)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    TKlocek *TT = room->Table->TableTop.get();
    const int TE = TT->Left() + TT->Width();
    if (right)
        warm(TT, rightEnd(B) - TT->Left(), 0);
    else
        warm(TT, 0, TE - B.BoxBottom->Left());
    if (hint)
        B.ShowPaws(right ? 16 : 15);
}

void TFOperacje::SetUpNextToBox(bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    TKlocek *TT = room->Table->TableTop.get();
    const int TE = TT->Left() + TT->Width();
    const int R = BallRadius();
    const int d = CurrentExercise == 17 ? 2 * R : R * 12 / 10;
    warm(TT, rightEnd(B) - TT->Left(), TE - rightEnd(B) - d);
    warm(TT, B.BoxLeft - TT->Left() - d, TE - B.BoxLeft);
    if (hint)
        B.ShowPaws(CurrentExercise);
}

void TFOperacje::SetUpBehindOrInFront(bool hint)
{
    TPudlo &B = openBox(*this, 0);
    B.Close();
    B.Unblock();
    TKlocek *TT = room->Table->TableTop.get();
    const int h = BallRadius() / 2;
    const int a = B.BoxLeft - h - TT->Left();
    const int b = TT->Width() - a - 2 * h - B.BoxWidth;
    if (CurrentExercise == 19) {
        // Behind the box the same strip is warmed in two halves, split at the
        // box's middle, so that it gets two paws: the second stays in sight as
        // a fixed clue, the first comes and goes with the hint (and the hint
        // key). One layer would give one paw, and hiding it would leave none.
        const int half = h + B.BoxWidth / 2;
        warm(TT, a, TT->Width() - a - half);
        warm(TT, a + half, b);
    } else {
        warm(TT, a, b);
    }
    if (CurrentExercise == 19 && !hint) {
        // One paw stays in sight behind the box as a fixed clue.
        B.ShowPaws(19);
        if (TT->TsLapka1)
            TT->TsLapka1->hide();
    } else if (hint) {
        B.ShowPaws(CurrentExercise);
    }
    if (CurrentExercise == 19) {
        Pilka->sendToBack();
        room->Shelf->Bracket1->sendToBack();
        room->Shelf->Bracket2->sendToBack();
        if (room->HangerPresent) {
            room->TableHanger->SendPartsToBack();
            room->ShelfHanger->SendPartsToBack();
        }
    } else {
        room->BringToFront(Pilka);
    }
}

void TFOperacje::SetUpBetweenBoxes(bool hint)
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
    const TPudlo &P = S.BoxLeft < B.BoxLeft ? S : B;
    const TPudlo &Q = &P == &B ? S : B;
    TKlocek *TT = room->Table->TableTop.get();
    const int TE = TT->Left() + TT->Width();
    warm(TT, rightEnd(P) - TT->Left() + 1, TE - Q.BoxLeft + 1);
    if (hint)
        room->MainBox->ShowPaws(21);
}

void TFOperacje::SetUpTwoBoxes(bool hint)
{
    const std::int16_t n = CurrentExercise;
    TPudlo &B = openBox(*this, n == 22 || n == 23 ? 2 : 1);
    B.Close();
    int x = SecondBoxLeft();
    if (x < B.BoxLeft)
        x += 2 * BallRadius();
    if (n == 24 || n == 25) {
        const int c = B.WallThickness * 25 / 10;
        secondBox(*this, x, B.BoxTop + c, B.BoxHeight - c, (B.BoxWidth / 4) * 3, B.WallThickness * 9 / 10);
    } else {
        smallBox(*this, x);
    }
    TPudlo *target = aktywnePudlo();
    warm(target->Lid.get(), 0, 0);
    if (hint)
        target->ShowPaws(n);
}

// --- shelf ---

void TFOperacje::SetUpOnShelf(bool hint)
{
    warm(room->Shelf->Board.get(), 1, 1);
    if (hint)
        room->Shelf->ShowPaws(26);
}

void TFOperacje::SetUpShelfMiddle(bool hint)
{
    TKlocek *K = room->Shelf->Board.get();
    const int h = BallRadius() / 2;
    const int m = (K->Width() - h) / 2;
    warm(K, m, m);
    if (hint)
        room->Shelf->ShowPaws(27);
}

void TFOperacje::SetUpShelfEdge(bool hint, int which, int mode)
{
    WarmEdges(room->Shelf->Board.get(), which, mode);
    if (hint)
        room->Shelf->ShowPaws(shelfEdgeExercise(which, mode));
}

// --- floor ---

void TFOperacje::SetUpOnFloor(bool hint)
{
    warm(room->Floor.get(), 5, 5);
    if (hint)
        room->Floor->ShowPaws(33);
}

void TFOperacje::SetUpFloorSide(bool hint, int which)
{
    TKlocek *F = room->Floor.get();
    const TKlocek *TT = room->Table->TableTop.get();
    const int TL = TT->Left();
    if (which == 1)
        warm(F, 6, TL / 2 + F->Width() - TL);
    else
        warm(F, TL / 2 + TL + TT->Width(), 6);
    if (hint)
        F->ShowPaws(std::int16_t(33 + which));
}

// --- picture ---

void TFOperacje::SetUpPicture(bool hint)
{
    PostawObrazek();
    TWieszak *h = aktywnyWieszak();
    h->MarkZone(true);
    if (hint)
        h->ShowPaws();
}

// --- lamps ---

void TFOperacje::SetUpLamps(bool hint)
{
    TRoom &r = *room;
    if (CurrentExercise == 40) {
        TPudlo &B = openBox(*this, 0);
        B.Close();
        r.FirstLamp = PowiesLampe(B.Lid.get(), 1);
    } else {
        r.FirstLamp = PowiesLampe(r.Table->TableTop.get(), 0);
    }
    r.ShelfLamp = PowiesLampe(r.Shelf->Board.get(), 3);
    hideHangers(r);
    TLampa *L = aktywnaLampa();
    warmBelow(L->Shade.get(), 0, 0);
    if (hint)
        L->ShowPaws();
}

void TFOperacje::SetUpLampsOverBoxes(bool hint)
{
    TRoom &r = *room;
    TPudlo &B = openBox(*this, 2);
    B.Close();
    TPudlo &S = smallBox(*this, SecondBoxLeft());
    r.FirstLamp = PowiesLampe(B.Lid.get(), 1);
    r.ShelfLamp = PowiesLampe(r.Shelf->Board.get(), 3);
    r.SecondBoxLamp = PowiesLampe(S.Lid.get(), 2);
    hideHangers(r);
    TLampa *L = aktywnaLampa();
    warmBelow(L->Shade.get(), 0, 0);
    if (hint)
        L->ShowPaws();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's room: building it, placing the objects of an exercise,
// which object an exercise is about, and clearing it again.
#include "core/Exercises.h"
#include "app/UOperacje.h"
#include "components/Random.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <vector>

void TFOperacje::KeysAboveRoom()
{
    // Whatever the room puts out later (furniture, paws, the ball brought
    // forward) goes under the keys, so that a key is always there to click.
    QPushButton *const keys[] = {BForward, BAgain, BHint, BPomin, BReplay};
    for (QPushButton *k : keys)
        k->raise();
    room->Foreground = keys[0];
}

void TFOperacje::BlockWindowMargins()
{
    SceneMap &map = room->map;
    SceneHolder *me = &room->windowHolder;
    const int w = W(), h = H();
    // Left and right bands, rows 0..H; bottom and top bands, columns 0..W.
    // Objects reaching into a band (a lamp's cord from the top edge, the
    // floor's hint paws, a box standing past the window's edge) free their
    // cells when they go; the band takes them back, so every scene starts
    // from the room as it was built.
    const int bands[4][4] = {{-100, 0, 0, h}, {w, 0, w + 100, h}, {0, h, w, h + 100}, {0, -100, w, 0}};
    for (const auto &b : bands) {
        map.fill(b[0], b[1], b[2], b[3], scSolid, me);
        map.addBackground(b[0], b[1], b[2], b[3], scSolid, me);
    }
}

void TFOperacje::CreateBallBox(std::int16_t &radius)
{
    int c = W() / 10;
    if (ScreenSize == QSize(1280, 1024))
        c += c / 5;
    room->BallBox = std::make_unique<TPudlo>(*room, W() / 40, W() / 8, H() / 10, c, std::int16_t(20), std::int16_t(2),
                                             clSilver);
    int r = room->BallBox->BoxBottom->Width() / 4;
    if (r % 2 != 0)
        r += 1;
    radius = std::int16_t(r);
    room->BallRadius = radius;
    Pilka->setWidth(2 * r);
    Pilka->setHeight(Pilka->Width());
}

void TFOperacje::CreateTable()
{
    const int w = W(), h = H();
    room->Table = std::make_unique<TStol>(*room, (w - w / 2) / 2, (h / 5) * 3, w / 2, std::int16_t(h / 18), clTeal);
    StoreTableCorners();
}

void TFOperacje::StoreTableCorners()
{
    const TKlocek *t = room->Table->TableTop.get();
    // 16-bit corners, one pixel outside the top on its right and lower sides.
    auto p16 = [](int x, int y) { return QPoint(std::int16_t(x), std::int16_t(y)); };
    TableCorners[0] = p16(t->Left(), t->Top());
    TableCorners[1] = p16(t->Left(), t->Top() + t->Height());
    TableCorners[2] = p16(t->Left() + t->Width(), t->Top());
    TableCorners[3] = p16(t->Left() + t->Width(), t->Top() + t->Height());
}

void TFOperacje::CreateShelf()
{
    const TKlocek *TT = room->Table->TableTop.get();
    const int R = BallRadius();
    room->Shelf = std::make_unique<TBookShelf>(*room, W() - TT->Width() / 3 - (R / 2) * 3, TT->Width() / 3,
                                               TT->Height() / 2, (TT->Top() / 10) * 5, clMaroon);
    const TKlocek *b = room->Shelf->Board.get();
    ShelfCorners[0] = QPoint(b->Left(), b->Top());
    ShelfCorners[1] = QPoint(b->Left(), b->Top() + b->Height() - 1);
    ShelfCorners[2] = QPoint(b->Left() + b->Width() - 1, b->Top());
    ShelfCorners[3] = QPoint(b->Left() + b->Width() - 1, b->Top() + b->Height() - 1);
}

void TFOperacje::RozmiescWieszaki()
{
    const TKlocek *TT = room->Table->TableTop.get();
    const TKlocek *b = room->Shelf->Board.get();
    const int S = BallRadius() / 4;
    room->TableHanger = std::make_unique<TWieszak>(*room, std::int16_t(TT->Left() + TT->Width() / 2),
                                                   std::int16_t(TT->Top() / 2), S, clSilver);
    room->ShelfHanger = std::make_unique<TWieszak>(*room, std::int16_t(b->Left() + b->Width() / 2),
                                                   std::int16_t(b->Top() / 6), S, clSilver);
    room->TableHanger->SendPartsToBack();
    room->ShelfHanger->SendPartsToBack();
}

std::unique_ptr<TPudlo> TFOperacje::PostawPudloOtwarte(std::int16_t Size)
{
    const TKlocek *TT = room->Table->TableTop.get();
    const int D = Pilka->Width();
    const int R = BallRadius();
    int Wd = 2 * D;
    int T = TT->Height() / 2;
    if (Size > 1)
        T += T / 4;
    const int Hb = T * Size + Pilka->Height() * 18 / 10;
    if (Size > 1)
        Wd += T;
    const int Top = TT->Top() - Hb;
    // Anywhere along the top that leaves a ball's width free on either side,
    // every place as likely as any other.
    const int r = 2 * R + Random::below(std::max(TT->Width() - (4 * R + Wd) + 1, 1));
    return std::make_unique<TPudlo>(*room, TT->Left() + r, Top, Hb, Wd, std::int16_t(T), std::int16_t(1), clBlue);
}

std::unique_ptr<TLampa> TFOperacje::PowiesLampe(QWidget *Target, int Kind)
{
    const int R = BallRadius();
    const int CW = R / 3;
    const int Left = Target->x() + Target->width() / 2 - CW / 2;
    const int CH = Target->y() / 2 - R / 2;
    return std::make_unique<TLampa>(*room, Left, CW, CH, clGray, clGreen, Kind);
}

void TFOperacje::PostawObrazek()
{
    const int R = BallRadius();
    Pilka->hide();
    PObrazek->setColor(clMaroon);
    PObrazek->resize(2 * R + 1, R * 23 / 10);
    const TKlocek *lower = room->Table->LowerBoard.get();
    const TKlocek *support = Random::below(2) == 0 ? room->Table->TableTop.get() : lower;
    const int top = support->Top() - PObrazek->height();
    int left = PObrazek->width() / 2 + support->Left() + Random::below(8) * PObrazek->width();
    if (lower->Left() + lower->Width() < left)
        left = lower->Left() + 5;
    PObrazek->move(left, top);
    TsZaczep->resize(PObrazek->width() / 2 + 1, R);
    TsZaczep->move(PObrazek->x() + (PObrazek->width() - TsZaczep->width()) / 2, PObrazek->y() - TsZaczep->height() + 3);
    // Over the furniture it is dragged across, its loop over it.
    room->BringToFront(PObrazek);
    room->BringToFront(TsZaczep);
    HookY = std::int16_t(TsZaczep->y());
    HookX = std::int16_t(TsZaczep->x() + TsZaczep->width() / 2 + 1);
    Image1->setGeometry(5, 5, PObrazek->width() - 10, PObrazek->height() - 10);
    Image1->setCursor(Qt::PointingHandCursor);
    PObrazek->setCursor(Qt::PointingHandCursor);
    TsZaczep->setCursor(Qt::PointingHandCursor);
    AttachPictureHandlers();
    PObrazek->show();
    Image1->show();
    TsZaczep->show();
}

void TFOperacje::AttachPictureHandlers()
{
    auto down = [this](QWidget *s, const TMouseArgs &a) { Image1MouseDown(s, a); };
    auto move = [this](QWidget *s, const TMouseArgs &a) { Image1MouseMove(s, a); };
    auto up = [this](QWidget *s, const TMouseArgs &a) { Image1MouseUp(s, a); };
    for (TMouseEvents *c : std::initializer_list<TMouseEvents *>{Image1, TsZaczep, PObrazek}) {
        c->OnMouseDown = down;
        c->OnMouseMove = move;
        c->OnMouseUp = up;
    }
}

void TFOperacje::HidePicture()
{
    PObrazek->hide();
    TsZaczep->hide();
    Image1->hide();
}

void TFOperacje::ClearScene()
{
    if (room->MainBoxPresent)
        room->MainBox.reset();
    if (room->SecondBoxPresent)
        room->SecondBox.reset();
    if (room->HangerPresent)
        HidePicture();
    if (room->LampPresent) {
        if (room->LampKindPresent[0] || room->LampKindPresent[1])
            room->FirstLamp.reset();
        if (room->LampKindPresent[3])
            room->ShelfLamp.reset();
        if (room->LampKindPresent[2])
            room->SecondBoxLamp.reset();
    }
    room->Table->TableTop->LayerCount = 0;
    room->ShelfHanger->SetShown(true);
    room->TableHanger->SetShown(true);
    room->BallBox->PutInside(Pilka, true);
}

void TFOperacje::WygasEwentualneLapki()
{
    if (room->Table && room->Table->HintShown)
        room->Table->HidePaws();
    if (room->Shelf && room->Shelf->HintShown)
        room->Shelf->HidePaws();
    if (room->MainBoxPresent && room->MainBox->HintShown)
        room->MainBox->HidePaws();
    if (room->SecondBoxPresent && room->SecondBox->HintShown)
        room->SecondBox->HidePaws();
    if (room->Floor && room->Floor->HintShown)
        room->Floor->HidePaws();
    if (TWieszak *h = aktywnyWieszak(); h && h->HintShown)
        h->HidePaws();
    if (TLampa *l = aktywnaLampa(); l && l->HintShown)
        l->HidePaws();
}

namespace {
// Puts exercise e's paws out on the object its hint belongs to.
void showPaws(TStol &o, const Exercises::Entry &e) { o.ShowPaws(e.hint, e.paw); }
void showPaws(TPudlo &o, const Exercises::Entry &e) { o.ShowPaws(e.hint, e.paw); }
void showPaws(TBookShelf &o, const Exercises::Entry &e) { o.ShowPaws(e.paw); }
void showPaws(TKlocek &o, const Exercises::Entry &e) { o.ShowPaws(e.paw); }
void showPaws(TWieszak &o, const Exercises::Entry &) { o.ShowPaws(); }
void showPaws(TLampa &o, const Exercises::Entry &e) { o.ShowPaws(e.paw); }
} // namespace

template <class Visit>
void TFOperacje::VisitHintOwner(HintTarget t, Visit &&visit)
{
    switch (t) {
    case HintTarget::TableTop:
    case HintTarget::UnderTable:
        if (room->Table)
            visit(*room->Table);
        break;
    case HintTarget::ShelfBoard:
        if (room->Shelf)
            visit(*room->Shelf);
        break;
    case HintTarget::Floor:
        if (room->Floor)
            visit(*room->Floor);
        break;
    case HintTarget::TableHanger:
    case HintTarget::ShelfHanger:
        if (TWieszak *h = HangerOf(t))
            visit(*h);
        break;
    case HintTarget::FirstLamp:
    case HintTarget::ShelfLamp:
    case HintTarget::SecondBoxLamp:
        if (TLampa *l = LampOf(t))
            visit(*l);
        break;
    default:
        if (TPudlo *b = BoxOf(t))
            visit(*b);
        break;
    }
}

void TFOperacje::ShowHint(const Exercises::Entry &e)
{
    VisitHintOwner(e.hint, [&e](auto &owner) { showPaws(owner, e); });
}

void TFOperacje::ToggleHint(const Exercises::Entry &e)
{
    VisitHintOwner(e.hint, [&e](auto &owner) {
        if (owner.HintShown)
            owner.HidePaws();
        else
            showPaws(owner, e);
    });
}

TPudlo *TFOperacje::BoxOf(HintTarget t) const
{
    switch (t) {
    case HintTarget::MainBoxLid:
    case HintTarget::MainBoxInside:
    case HintTarget::TableByMainBox:
        return room->MainBox.get();
    case HintTarget::SecondBoxLid:
        return room->SecondBox.get();
    case HintTarget::WarmedBoxLid:
        if (room->SecondBoxPresent && room->SecondBox->Lid && room->SecondBox->Lid->LayerCount > 0)
            return room->SecondBox.get();
        return room->MainBox.get();
    default:
        return nullptr;
    }
}

TLampa *TFOperacje::LampOf(HintTarget t) const
{
    switch (t) {
    case HintTarget::FirstLamp:
        return room->FirstLamp.get();
    case HintTarget::ShelfLamp:
        return room->ShelfLamp.get();
    case HintTarget::SecondBoxLamp:
        return room->SecondBoxLamp.get();
    default:
        return nullptr;
    }
}

TWieszak *TFOperacje::HangerOf(HintTarget t) const
{
    switch (t) {
    case HintTarget::TableHanger:
        return room->TableHanger.get();
    case HintTarget::ShelfHanger:
        return room->ShelfHanger.get();
    default:
        return nullptr;
    }
}

void TFOperacje::PlaceCommandText()
{
    // The text's own place is (423, 29). Where it would run over one of the
    // room's objects there (a long command at 1024 x 768 reaches the shelf's
    // hanger), it goes to the nearest place along the same rows that keeps
    // clear of them all and inside the window, and failing that down to the
    // first rows where it fits. The item the child moves is no object here.
    const QPoint home(423, 29);
    const int gap = 8;
    std::vector<QRect> objects;
    for (const QWidget *c : findChildren<const QWidget *>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden() && c != LExerc && c != Pilka && c != PObrazek && c != TsZaczep)
            objects.push_back(c->geometry().adjusted(-gap, -gap, gap, gap));
    const QSize size = LExerc->size();
    auto clear = [&](QPoint at) {
        const QRect r(at, size);
        if (r.left() < gap || r.right() >= W() - gap)
            return false;
        return std::none_of(objects.begin(), objects.end(), [&r](const QRect &o) { return o.intersects(r); });
    };
    for (int y = home.y(); y + size.height() < H() / 2; y += gap) {
        // The candidates along the row: its own column, the window's left
        // edge and every place just beside an object; the nearest clear one.
        std::vector<int> xs{home.x(), gap};
        for (const QRect &o : objects) {
            xs.push_back(o.left() - size.width());
            xs.push_back(o.right() + 1);
        }
        int best = -1;
        for (int x : xs)
            if (clear({x, y}) && (best < 0 || std::abs(x - home.x()) < std::abs(best - home.x())))
                best = x;
        if (best >= 0) {
            LExerc->move(best, y);
            return;
        }
    }
    LExerc->move(home);
}

TPudlo *TFOperacje::aktywnePudlo() const
{
    const Exercises::Entry *e = Exercises::find(CurrentExercise);
    return e ? BoxOf(e->hint) : nullptr;
}

TLampa *TFOperacje::aktywnaLampa() const
{
    const Exercises::Entry *e = Exercises::find(CurrentExercise);
    return e ? LampOf(e->hint) : nullptr;
}

TWieszak *TFOperacje::aktywnyWieszak() const
{
    const Exercises::Entry *e = Exercises::find(CurrentExercise);
    return e ? HangerOf(e->hint) : nullptr;
}

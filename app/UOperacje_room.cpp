// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's room: building it, placing the objects of an exercise,
// which object an exercise is about, and clearing it again.
#include "app/Catalogue.h"
#include "app/UOperacje.h"
#include "components/Random.h"
#include "components/TImage.h"
#include "components/TPanel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

#include <QPushButton>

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
    int r = Random::below(TT->Width());
    if (r < 2 * R)
        r = 2 * R;
    else if (r > TT->Width() - (2 * R + Wd))
        r = TT->Width() - (2 * R + Wd);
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
    if (IsPictureExercise(CurrentExercise)) {
        if (TWieszak *h = aktywnyWieszak(); h && h->HintShown)
            h->HidePaws();
    }
    if (IsLampExercise(CurrentExercise)) {
        if (TLampa *l = aktywnaLampa(); l && l->HintShown)
            l->HidePaws();
    }
}

TPudlo *TFOperacje::aktywnePudlo() const
{
    const std::int16_t n = CurrentExercise;
    if (n == 22 || n == 25)
        return room->SecondBox.get();
    if (n == 9) {
        if (room->SecondBoxPresent && room->SecondBox->Lid && room->SecondBox->Lid->LayerCount > 0)
            return room->SecondBox.get();
        return room->MainBox.get();
    }
    if ((n >= 10 && n <= 21) || n == 23 || n == 24)
        return room->MainBox.get();
    return nullptr;
}

TLampa *TFOperacje::aktywnaLampa() const
{
    switch (CurrentExercise) {
    case 38:
    case 40:
    case 41:
        return room->FirstLamp.get();
    case 39:
        return room->ShelfLamp.get();
    case 42:
        return room->SecondBoxLamp.get();
    default:
        return nullptr;
    }
}

TWieszak *TFOperacje::aktywnyWieszak() const
{
    switch (CurrentExercise) {
    case 36:
        return room->TableHanger.get();
    case 37:
        return room->ShelfHanger.get();
    default:
        return nullptr;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the ball and the picture. The ball's move handler is the hot path:
// it reads a handful of map cells and compares a few distances per event.
#include "app/Catalogue.h"
#include "app/SessionResults.h"
#include "app/UOperacje.h"
#include "components/TImage.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

namespace {
// Inside the client area the map decides; every point outside it is solid, so
// that no single fast move can carry the ball past the bands around the window.
inline bool solidAt(const SceneMap &map, int x, int y, int w, int h)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return true;
    return map.code(x, y) == scSolid;
}
} // namespace

void TFOperacje::PilkaMouseDown(QWidget *, const TMouseArgs &a)
{
    // Until the exercise is shown the ball stays where it waits.
    if (ScenePending())
        return;
    results().dragStarted();
    ItemHeld = true;
    PrevCursorPos = a.screen;
    Pilka->OnMouseMove = [this](QWidget *s, const TMouseArgs &m) { PilkaMouseMove(s, m); };
    Pilka->setCursor(Qt::PointingHandCursor);
}

void TFOperacje::PilkaMouseEnter(QWidget *)
{
    Pilka->OnMouseMove = [this](QWidget *s, const TMouseArgs &m) { PilkaMouseMove(s, m); };
    Pilka->setCursor(Qt::PointingHandCursor);
}

void TFOperacje::PilkaMouseMove(QWidget *, const TMouseArgs &a)
{
    // 1. Only while the left button holds a ball taken in this exercise.
    if (!(a.buttons & Qt::LeftButton) || !ItemHeld)
        return;
    // 2. The pointer ran off the ball: the drag drops until it comes back.
    if (a.x < 0 || a.x > Pilka->width() || a.y < 0 || a.y > Pilka->height()) {
        Pilka->OnMouseMove = nullptr;
        Pilka->setCursor(Qt::ArrowCursor);
        return;
    }
    // 3. Move the ball by the pointer's travel.
    CursorPos = a.screen;
    MoveDX = std::int16_t(CursorPos.x() - PrevCursorPos.x());
    MoveDY = std::int16_t(CursorPos.y() - PrevCursorPos.y());
    int left = Pilka->x() + MoveDX;
    int top = Pilka->y() + MoveDY;
    PrevCursorPos = a.screen;
    // 4. The ball's test points at its new place.
    const int R = room->BallRadius;
    const int w = Pilka->width(), h = Pilka->height();
    room->RestingBottom = top + h;
    BallCentreX = left + R;
    BallCentreY = top + R;
    const int wx = std::int16_t(left), wy = std::int16_t(top + R);
    const int ex = std::int16_t(left + w), ey = wy;
    const int sx = BallCentreX, sy = top + h;
    const int nx = BallCentreX, ny = top;
    // 5. A solid cell under any probe rejects the whole move.
    const SceneMap &map = room->map;
    const int cw = W(), ch = H();
    if (solidAt(map, wx, wy, cw, ch) || solidAt(map, ex, ey, cw, ch) || solidAt(map, sx, sy, cw, ch)
        || solidAt(map, nx, ny, cw, ch)) {
        NoteBallPlace(); // rejected whole: the ball has not been moved
        return;
    }
    // 6. Touching a warm layer from above or below solves the exercise.
    if (map.code(sx, sy) == scWarm || map.code(nx, ny) == scWarm) {
        Pilka->move(left, top);
        ExerciseSolved();
        return;
    }
    // 7. No object corner may come inside the ball at its new place; the move
    // is applied only once every corner is clear.
    if (AnyCornerInsideBall()) {
        NoteBallPlace();
        return;
    }
    Pilka->move(left, top);
}

void TFOperacje::NoteBallPlace()
{
    const int R = room->BallRadius;
    BallCentreX = Pilka->x() + R;
    BallCentreY = Pilka->y() + R;
    room->RestingBottom = Pilka->y() + Pilka->height();
}

bool TFOperacje::AnyCornerInsideBall()
{
    const QPoint *bc = room->BallBox->Corners;
    for (int i : {2, 3, 4, 5})
        if (CornerInsideBall(bc[i].x(), bc[i].y()))
            return true;
    for (int i : {2, 0, 1, 3})
        if (CornerInsideBall(TableCorners[i].x(), TableCorners[i].y()))
            return true;
    const TKlocek *lb = room->Table->LowerBoard.get();
    const int lx = lb->x(), ly = lb->y(), lr = lb->x() + lb->width() - 1, lbo = lb->y() + lb->height() - 1;
    if (CornerInsideBall(lx, ly) || CornerInsideBall(lr, ly) || CornerInsideBall(lr, lbo) || CornerInsideBall(lx, lbo))
        return true;
    if (room->MainBoxPresent && room->MainBox->Blocking) {
        const TPudlo &b = *room->MainBox;
        if (!b.LidPresent) {
            for (int i : {1, 2, 3, 4})
                if (CornerInsideBall(b.Corners[i].x(), b.Corners[i].y()))
                    return true;
        } else if (CornerInsideBall(b.Lid->x() + 1, b.Lid->y() + 1)
                   || CornerInsideBall(b.Lid->x() + b.Lid->width() - 1, b.Lid->y())) {
            return true;
        }
    }
    if (room->SecondBoxPresent && room->SecondBox->Lid) {
        const TKlocek *lid = room->SecondBox->Lid.get();
        if (CornerInsideBall(lid->x() + 1, lid->y() + 1) || CornerInsideBall(lid->x() + lid->width() - 1, lid->y()))
            return true;
    }
    for (int i : {0, 1, 2, 3})
        if (CornerInsideBall(ShelfCorners[i].x(), ShelfCorners[i].y()))
            return true;
    if (room->LampPresent) {
        const TLampa *byKind[4] = {room->FirstLamp.get(), room->FirstLamp.get(), room->SecondBoxLamp.get(),
                                   room->ShelfLamp.get()};
        for (int kind : {0, 3, 1, 2}) {
            if (!room->LampKindPresent[kind] || !byKind[kind])
                continue;
            const TKlocek *s = byKind[kind]->Shade.get();
            const int x0 = s->x(), y0 = s->y(), x1 = s->x() + s->width(), y1 = s->y() + s->height();
            if (CornerInsideBall(x0, y0) || CornerInsideBall(x1, y0) || CornerInsideBall(x0, y1)
                || CornerInsideBall(x1, y1))
                return true;
        }
    }
    return false;
}

bool TFOperacje::CornerInsideBall(int px, int py)
{
    // R > sqrt(dx² + dy²), compared in whole numbers. The move it would undo
    // has not been applied yet (see PilkaMouseMove), so nothing is moved back.
    const std::int32_t dx = BallCentreX - px;
    const std::int32_t dy = BallCentreY - py;
    const std::int32_t r = room->BallRadius;
    return r * r > dx * dx + dy * dy;
}

void TFOperacje::PilkaMouseUp(QWidget *, const TMouseArgs &)
{
    // Only a ball taken in this exercise is judged, where it stands (the test
    // points follow every accepted move and fall back on a rejected one).
    if (!ItemHeld)
        return;
    ItemHeld = false;
    const SceneMap &map = room->map;
    const int y = IsLampExercise(CurrentExercise) ? Pilka->y() : room->RestingBottom;
    if (map.code(BallCentreX, y) == scPaw)
        ExerciseSolved();
}

void TFOperacje::DetachBallHandlers()
{
    Pilka->OnMouseMove = nullptr;
    Pilka->OnMouseEnter = nullptr;
    Pilka->OnMouseUp = nullptr;
    Pilka->OnMouseDown = nullptr;
}

void TFOperacje::Image1MouseDown(QWidget *, const TMouseArgs &a)
{
    if (ScenePending())
        return;
    results().dragStarted();
    ItemHeld = true;
    DragStart = PObrazek->pos();
    PrevCursorPos = a.screen;
}

void TFOperacje::Image1MouseMove(QWidget *, const TMouseArgs &a)
{
    if (!(a.buttons & Qt::LeftButton) || !ItemHeld)
        return;
    CursorPos = a.screen;
    MoveDX = std::int16_t(CursorPos.x() - PrevCursorPos.x());
    PObrazek->move(PObrazek->x() + MoveDX, PObrazek->y());
    TsZaczep->move(TsZaczep->x() + MoveDX, TsZaczep->y());
    MoveDY = std::int16_t(CursorPos.y() - PrevCursorPos.y());
    PObrazek->move(PObrazek->x(), PObrazek->y() + MoveDY);
    TsZaczep->move(TsZaczep->x(), TsZaczep->y() + MoveDY);
    PrevCursorPos = a.screen;
    HookX = std::int16_t(HookX + MoveDX);
    HookY = std::int16_t(HookY + MoveDY);
    if (room && room->map.code(HookX, HookY) == scWarm)
        ExerciseSolved();
}

void TFOperacje::Image1MouseUp(QWidget *, const TMouseArgs &)
{
    if (!ItemHeld)
        return;
    ItemHeld = false;
    // Let go with no part of it in the room, the picture would be out of the
    // child's reach for good: it comes back to where the drag began.
    if (!PObrazek->geometry().intersects(rect()) && !TsZaczep->geometry().intersects(rect())) {
        const QPoint back = DragStart - PObrazek->pos();
        PObrazek->move(DragStart);
        TsZaczep->move(TsZaczep->pos() + back);
        HookX = std::int16_t(HookX + back.x());
        HookY = std::int16_t(HookY + back.y());
        return;
    }
    if (!room || !room->TableHanger || !room->ShelfHanger)
        return;
    if (!room->TableHanger->RingShown && !room->ShelfHanger->RingShown)
        return;
    const TWieszak *h = aktywnyWieszak();
    if (!h || !h->Ring)
        return;
    const std::int32_t dx = h->PegX - HookX;
    const std::int32_t dy = h->PegY - HookY;
    if (std::sqrt(double(dx * dx + dy * dy)) < h->Ring->width() / 2)
        ExerciseSolved();
}

void TFOperacje::DetachPictureHandlers()
{
    for (TMouseEvents *c : std::initializer_list<TMouseEvents *>{TsZaczep, PObrazek, Image1}) {
        c->OnMouseMove = nullptr;
        c->OnMouseUp = nullptr;
        c->OnMouseDown = nullptr;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the child's item (the ball, the lamp bulb or the picture) through
// three actions, take, move by and put down, and the mouse drag that calls
// them. Moving the ball is the hot path: it reads a handful of map cells and
// compares a few distances per pixel of its travel.
#include "core/Catalogue.h"
#include "core/SessionResults.h"
#include "app/UOperacje.h"
#include "components/TImage.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

#include <algorithm>
#include <cstdlib>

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

bool TFOperacje::TakeItem() { return IsPictureExercise(CurrentExercise) ? TakePicture() : TakeBall(); }

void TFOperacje::MoveItemBy(int dx, int dy)
{
    if (IsPictureExercise(CurrentExercise))
        MovePictureBy(dx, dy);
    else
        MoveBallBy(dx, dy);
}

void TFOperacje::PutItemDown()
{
    if (IsPictureExercise(CurrentExercise))
        PutPictureDown();
    else
        PutBallDown();
}

bool TFOperacje::TakeBall()
{
    // Until the exercise is shown the ball stays where it waits; once placed
    // (its handlers are gone) it stays where it was placed.
    if (ScenePending() || !Pilka->OnMouseDown)
        return false;
    results().dragStarted();
    ItemHeld = true;
    return true;
}

void TFOperacje::PilkaMouseDown(QWidget *, const TMouseArgs &a)
{
    if (!TakeBall())
        return;
    PrevCursorPos = a.screen;
    Pilka->OnMouseMove = [this](QWidget *s, const TMouseArgs &m) { PilkaMouseMove(s, m); };
    Pilka->setCursor(Qt::PointingHandCursor);
}

QPoint TFOperacje::PointerTravel(const TMouseArgs &a)
{
    CursorPos = a.screen;
    const QPoint travel = CursorPos - PrevCursorPos;
    PrevCursorPos = a.screen;
    return travel;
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
    // 2. However fast the pointer moves, and wherever it runs while the
    // button holds the ball (the press grabs the pointer for the ball until
    // the release), the ball goes by its travel since the last move.
    const QPoint travel = PointerTravel(a);
    MoveBallBy(travel.x(), travel.y());
}

void TFOperacje::MoveBallBy(int dx, int dy)
{
    if (!ItemHeld)
        return;
    // 3. The travel is walked a pixel at a time along its straight line (a
    // travel of none tries the place where the ball stands), so that however
    // long it is the ball meets every layer and corner on the way: it comes
    // to rest at the last place the rules accept, against what stopped it.
    MoveDX = std::int16_t(dx);
    MoveDY = std::int16_t(dy);
    const int x0 = Pilka->x(), y0 = Pilka->y();
    const int steps = std::max({std::abs(int(MoveDX)), std::abs(int(MoveDY)), 1});
    // The place after i of the steps. Along the shorter side the line is
    // rounded toward the start, or, for a ball lying on what holds it (in its
    // box at the start), away from it: its first pixel then already lifts the
    // ball off, as the move's end does.
    auto along = [steps](int d, int i, bool early) {
        const int lead = !early ? 0 : d > 0 ? steps - 1 : -(steps - 1);
        return (d * i + lead) / steps;
    };
    int left = x0, top = y0;
    for (bool early : {false, true}) {
        for (int i = 1; i <= steps; ++i) {
            const int l = x0 + along(MoveDX, i, early), t = y0 + along(MoveDY, i, early);
            const BallPlace place = TryBallAt(l, t);
            if (place == BallPlace::Blocked)
                break;
            left = l;
            top = t;
            if (place == BallPlace::Warm) {
                Pilka->move(left, top);
                ExerciseSolved();
                return;
            }
        }
        // Stuck at the first pixel: worth a second walk only when the ball
        // lies on something where it stands.
        if (early || left != x0 || top != y0 || !ProbeOnSolid(x0, y0))
            break;
    }
    if (left != x0 || top != y0)
        Pilka->move(left, top);
    NoteBallPlace();
}

bool TFOperacje::ProbeOnSolid(int left, int top) const
{
    // The ball's four test points: west and east on the middle row, south on
    // the row just below it, north on its top row.
    const int R = room->BallRadius;
    const int w = Pilka->width(), h = Pilka->height();
    const int wx = std::int16_t(left), wy = std::int16_t(top + R);
    const int ex = std::int16_t(left + w), ey = wy;
    const int sx = left + R, sy = top + h;
    const int nx = sx, ny = top;
    const SceneMap &map = room->map;
    const int cw = W(), ch = H();
    return solidAt(map, wx, wy, cw, ch) || solidAt(map, ex, ey, cw, ch) || solidAt(map, sx, sy, cw, ch)
           || solidAt(map, nx, ny, cw, ch);
}

TFOperacje::BallPlace TFOperacje::TryBallAt(int left, int top)
{
    // 4. The ball's test points at the place.
    const int R = room->BallRadius;
    room->RestingBottom = top + Pilka->height();
    BallCentreX = left + R;
    BallCentreY = top + R;
    // 5. A solid cell under any probe blocks the place.
    if (ProbeOnSolid(left, top))
        return BallPlace::Blocked;
    // 6. Touching a warm layer from above or below solves the exercise.
    const SceneMap &map = room->map;
    if (map.code(BallCentreX, room->RestingBottom) == scWarm || map.code(BallCentreX, top) == scWarm)
        return BallPlace::Warm;
    // 7. No object corner may come inside the ball at the place.
    return AnyCornerInsideBall() ? BallPlace::Blocked : BallPlace::Free;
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
    // R > sqrt(dx² + dy²), compared in whole numbers, for the place being
    // tried (see TryBallAt); the ball itself has not been moved there.
    const std::int32_t dx = BallCentreX - px;
    const std::int32_t dy = BallCentreY - py;
    const std::int32_t r = room->BallRadius;
    return r * r > dx * dx + dy * dy;
}

void TFOperacje::PilkaMouseUp(QWidget *, const TMouseArgs &) { PutBallDown(); }

void TFOperacje::PutBallDown()
{
    // Only a ball taken in this exercise is judged, where it stands (the test
    // points follow the ball to where every move leaves it).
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

bool TFOperacje::TakePicture()
{
    if (ScenePending() || !PObrazek->OnMouseDown)
        return false;
    results().dragStarted();
    ItemHeld = true;
    DragStart = PObrazek->pos();
    return true;
}

void TFOperacje::Image1MouseDown(QWidget *, const TMouseArgs &a)
{
    if (TakePicture())
        PrevCursorPos = a.screen;
}

void TFOperacje::Image1MouseMove(QWidget *, const TMouseArgs &a)
{
    if (!(a.buttons & Qt::LeftButton) || !ItemHeld)
        return;
    const QPoint travel = PointerTravel(a);
    MovePictureBy(travel.x(), travel.y());
}

void TFOperacje::MovePictureBy(int dx, int dy)
{
    if (!ItemHeld)
        return;
    MoveDX = std::int16_t(dx);
    MoveDY = std::int16_t(dy);
    PObrazek->move(PObrazek->pos() + QPoint(MoveDX, MoveDY));
    TsZaczep->move(TsZaczep->pos() + QPoint(MoveDX, MoveDY));
    HookX = std::int16_t(HookX + MoveDX);
    HookY = std::int16_t(HookY + MoveDY);
    if (room && room->map.code(HookX, HookY) == scWarm)
        ExerciseSolved();
}

void TFOperacje::Image1MouseUp(QWidget *, const TMouseArgs &) { PutPictureDown(); }

void TFOperacje::PutPictureDown()
{
    if (!ItemHeld)
        return;
    ItemHeld = false;
    // Let go with less than a quarter of its frame in the room, the picture
    // would be out of the child's reach (a sliver at the edge is no place
    // to take it again): it comes back to where the drag began.
    const QRect frame = PObrazek->geometry();
    const QRect inside = frame.intersected(rect());
    if (4 * std::int64_t(inside.width()) * inside.height() < std::int64_t(frame.width()) * frame.height()) {
        PictureBackToDragStart();
        return;
    }
    if (PictureOnItsPeg()) {
        ExerciseSolved();
        return;
    }
    // Anywhere else under the child's keys or a link it would lie hidden
    // under them, and a press there would press the key: it comes back too.
    for (const QRect &r : ChildControls())
        if (frame.intersects(r)) {
            PictureBackToDragStart();
            return;
        }
}

bool TFOperacje::PictureOnItsPeg() const
{
    if (!room || !room->TableHanger || !room->ShelfHanger)
        return false;
    if (!room->TableHanger->RingShown && !room->ShelfHanger->RingShown)
        return false;
    const TWieszak *h = aktywnyWieszak();
    if (!h || !h->Ring)
        return false;
    const std::int32_t dx = h->PegX - HookX;
    const std::int32_t dy = h->PegY - HookY;
    const std::int32_t r = h->Ring->width() / 2;
    return dx * dx + dy * dy < r * r;
}

void TFOperacje::PictureBackToDragStart()
{
    const QPoint back = DragStart - PObrazek->pos();
    PObrazek->move(DragStart);
    TsZaczep->move(TsZaczep->pos() + back);
    HookX = std::int16_t(HookX + back.x());
    HookY = std::int16_t(HookY + back.y());
}

void TFOperacje::DetachPictureHandlers()
{
    for (TMouseEvents *c : std::initializer_list<TMouseEvents *>{TsZaczep, PObrazek, Image1}) {
        c->OnMouseMove = nullptr;
        c->OnMouseUp = nullptr;
        c->OnMouseDown = nullptr;
    }
}

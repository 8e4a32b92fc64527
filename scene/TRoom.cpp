// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/TRoom.h"

#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"

#include <QWidget>

// The map is declared before windowHolder, so it is built from the client size first;
// windowHolder's SceneHolder constructor then enrolls it in that map.
TRoom::TRoom(QWidget *w, int clientWidth, int clientHeight)
    : window(w), ClientWidth(clientWidth), ClientHeight(clientHeight), map(clientWidth, clientHeight), windowHolder(map)
{
}

void TRoom::BringToFront(QWidget *control) const
{
    // With a foreground control, stacking just under it keeps the child's keys on top; without
    // one, raise puts the control over all its siblings.
    if (Foreground)
        control->stackUnder(Foreground);
    else
        control->raise();
}

// The per-exercise objects go first, then the furniture, all before the map.
TRoom::~TRoom()
{
    // These resets run in the body, so each object's blocks clear their cells and withdraw their
    // ids while map and windowHolder still exist.
    SecondBoxLamp.reset();
    ShelfLamp.reset();
    FirstLamp.reset();
    SecondBox.reset();
    MainBox.reset();
    ShelfHanger.reset();
    TableHanger.reset();
    BallBox.reset();
    Shelf.reset();
    Floor.reset();
    Table.reset();
}

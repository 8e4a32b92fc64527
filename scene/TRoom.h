// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The room of the main window: the scene map, the scene presence flags and
// counters, the ball's radius and resting row, and the room's objects. One
// instance belongs to the main window; tests build a fresh one for each room.
#include "scene/SceneMap.h"

#include <cstdint>
#include <memory>

class QWidget;
class TShape;
class TKlocek;
class TStol;
class TBookShelf;
class TPudlo;
class TLampa;
class TWieszak;

class TRoom
{
public:
    // window: the parent of every scene control; its client size is given.
    TRoom(QWidget *window, int clientWidth, int clientHeight);
    ~TRoom();
    TRoom(const TRoom &) = delete;
    TRoom &operator=(const TRoom &) = delete;

    QWidget *const window;
    // The lowest of the window's controls that stay above the whole room (the
    // child's keys), or none.
    QWidget *Foreground = nullptr;
    // Puts a control of the room over the room's other controls, under the
    // foreground.
    void BringToFront(QWidget *control) const;
    const int ClientWidth;
    const int ClientHeight;

    SceneMap map;
    // Holder of the cells that the window itself blocks (its margin bands).
    SceneHolder windowHolder;

    // Scene presence flags and counters, kept by the objects' constructors and
    // destructors.
    bool TablePresent = false;
    bool ShelfPresent = false;
    bool MainBoxPresent = false;
    bool BallBoxPresent = false;
    bool SecondBoxPresent = false;
    int LampCount = 0;
    bool LampPresent = false;
    bool LampKindPresent[4] = {false, false, false, false};
    int HangerCount = 0;
    bool HangerPresent = false;

    // The ball: its control, radius (always even) and the row just below it.
    TShape *Pilka = nullptr;
    std::int16_t BallRadius = 0;
    std::int32_t RestingBottom = 0;

    // Objects of the whole run.
    std::unique_ptr<TStol> Table;
    std::unique_ptr<TKlocek> Floor;
    std::unique_ptr<TBookShelf> Shelf;
    std::unique_ptr<TPudlo> BallBox;
    std::unique_ptr<TWieszak> TableHanger;
    std::unique_ptr<TWieszak> ShelfHanger;
    // Objects of one exercise.
    std::unique_ptr<TPudlo> MainBox;
    std::unique_ptr<TPudlo> SecondBox;
    std::unique_ptr<TLampa> FirstLamp;
    std::unique_ptr<TLampa> ShelfLamp;
    std::unique_ptr<TLampa> SecondBoxLamp;
};

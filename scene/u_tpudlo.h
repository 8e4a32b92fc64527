// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A box: a left wall, a bottom and a right wall, each a scene block. Closing it
// adds a lid and a hatched inside. Kinds: 1 the main box of the box exercises,
// 2 the ball's own box, 4 the second (always closed) box.
#include "components/TColor.h"
#include "core/HintTarget.h"
#include "core/PawSize.h"

#include <QPoint>
#include <cstdint>
#include <memory>

class QWidget;
class TKlocek;
class TRoom;
class TShape;

class TPudlo
{
public:
    TPudlo(TRoom &room, int ALeft, int ATop, int AHeight, int AWidth, std::int16_t AThickness, std::int16_t AKind,
           TColor AColor);
    ~TPudlo();
    TPudlo(const TPudlo &) = delete;
    TPudlo &operator=(const TPudlo &) = delete;

    void Close();
    // Fills the closed box's front, hatched until then, so that nothing
    // behind the box shows through it.
    void FillFront();
    // Frees the box's cells in the map (the blocks stay on screen).
    void Unblock();
    void SetBlocking(bool Value) { Blocking = Value; }
    // Paws on the lid, on the bottom inside, or on the room's table top
    // beside the box, as the target says (nothing for a target that is not a
    // box's); the size is measured on the box's wall.
    void ShowPaws(HintTarget Target, PawSize Size);
    void HidePaws();
    // Stands AObject on the bottom, inside the box, optionally centred.
    void PutInside(QWidget *AObject, bool ACentre);

    // Destroyed by ~TPudlo in the order bottom, right wall, lid, inside, left
    // wall.
    std::unique_ptr<TKlocek> LeftWall;
    std::unique_ptr<TKlocek> BoxBottom;
    std::unique_ptr<TKlocek> RightWall;
    std::unique_ptr<TKlocek> Lid;
    std::int16_t Kind = 0;
    std::unique_ptr<TShape> Inside;
    bool Blocking = true;
    bool HintShown = false;
    bool InsidePresent = false;
    int BoxLeft = 0, BoxTop = 0, BoxHeight = 0, BoxWidth = 0;
    int WallThickness = 0;
    TColor BoxColor = 0;
    // Outline points P1..P5 at indices 1..5.
    QPoint Corners[6];
    bool LidPresent = false;

private:
    bool *presenceFlag() const;

    TRoom &m_room;
};

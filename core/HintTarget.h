// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which object of the room an exercise is about, and on which of its parts
// the hint paws stand. The scene objects with more than one part (the table,
// a box) put their paws where the target says.
#include <cstdint>

enum class HintTarget : std::uint8_t {
    TableTop,       // on the table's top
    UnderTable,     // on the lower board and the floor strip under the table
    MainBoxLid,     // on the main box's lid
    SecondBoxLid,   // on the second box's lid
    WarmedBoxLid,   // on the lid of whichever box the set-up warmed
    MainBoxInside,  // on the main box's bottom, inside it
    TableByMainBox, // on the table's top beside, behind or in front of the main box
    ShelfBoard,     // on the shelf's board
    Floor,          // on the floor
    TableHanger,    // the hanger over the table
    ShelfHanger,    // the hanger over the shelf
    FirstLamp,      // the lamp over the table or the main box
    ShelfLamp,      // the lamp over the shelf
    SecondBoxLamp,  // the lamp over the second box
};

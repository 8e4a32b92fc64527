// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of the 42 exercises, exercise 1 first. Each entry is everything
// the program knows of one exercise: its command and statement, its group,
// the preposition it teaches, how its scene is set up, which object its hint
// shows and how big the paws are. The scenario, the hints, the judge, the
// settings list and the results all read this table; nothing else in the
// program tells one exercise from another by its number.
#include "core/HintTarget.h"
#include "core/PawSize.h"

#include <QString>
#include <array>
#include <cstdint>

// How many exercises there are; they are numbered from 1.
constexpr std::int16_t kExerciseCount = 42;

namespace Exercises {

// What the child works with: the furniture the ball goes to, or the hung item.
enum class Group : std::uint8_t { Table, Box, Shelf, Floor, Picture, Lamp };

// The preposition (or prepositional phrase) an exercise teaches. Left and
// right are one phrase: the child learns the phrase, the side is the room's.
enum class Preposition : std::uint8_t {
    Na,        // NA
    NaSrodku,  // NA ŚRODKU
    NaBrzegu,  // NA BRZEGU (also NA LEWYM/PRAWYM BRZEGU)
    NaStronie, // NA LEWEJ/PRAWEJ STRONIE
    PoStronie, // PO LEWEJ/PRAWEJ STRONIE
    Pod,       // POD
    WDo,       // W/DO
    Obok,      // OBOK
    Przy,      // PRZY
    Za,        // ZA
    Przed,     // PRZED
    Pomiedzy,  // POMIĘDZY
    Nad,       // NAD
};
constexpr int kPrepositionCount = 13;
// The preposition as the adult reads it, in capitals as the commands have it.
QString label(Preposition p);

// How an exercise's scene is put together.
enum class SetUpKind : std::uint8_t {
    OnTable,             // the whole top is the target
    TableMiddle,         // a strip 1.8 ball radii wide in the middle of the top
    TableEdge,           // the top's edge strip(s), on `side`; `wide`: a side instead
    UnderTable,          // the lower board and the floor under the table
    OnBox,               // a closed box, or an open box beside a lower closed one
    IntoBox,             // an open box (the inside is the target) beside a closed one
    BoxMiddle,           // the middle of a closed box's lid
    BoxEdge,             // the lid's edge strip(s), on `side`
    BesideBox,           // the table top on `side` of a closed box
    NextToBox,           // close beside a closed box; `wide`: two radii, else 1.2
    BehindBox,           // behind a closed box (the ball goes behind the furniture)
    InFrontOfBox,        // in front of a closed box
    BetweenBoxes,        // between two closed boxes
    BigAndSmallBox,      // a big closed box and a small one
    LargerAndSmallerBox, // a closed box and one three quarters of its size
    OnShelf,             // the whole board
    ShelfMiddle,         // a strip half a radius wide in the middle of the board
    ShelfEdge,           // the board's edge strip(s), on `side`; `wide`: a side
    OnFloor,             // the floor
    FloorSide,           // the floor on `side` of the table
    Picture,             // the picture stands on the table, the hangers wait
    LampsOverTable,      // lamps over the table and the shelf
    LampOverBox,         // lamps over a closed box and the shelf
    LampsOverBoxes,      // lamps over a big and a small box and the shelf
};

enum class Side : std::uint8_t { None, Left, Right, Both };

struct SetUp {
    SetUpKind kind;
    Side side = Side::None;
    bool wide = false;
};

struct Entry {
    std::int16_t number;
    const char *command;   // UTF-8
    const char *statement; // UTF-8
    Group group;
    Preposition preposition;
    SetUp setUp;
    HintTarget hint;
    PawSize paw;
};

// Every exercise, exercise n at index n - 1.
const std::array<Entry, kExerciseCount> &all();
// Exercise n (1..kExerciseCount), or nullptr for any other number.
const Entry *find(std::int16_t n);

// The caption of exercise n's row in the settings window's list: its number
// (two spaces before a single digit), its command, and " (Obrazek)" or
// " (Lampa)" for the hung items; rows that do not start a section are
// indented by four more spaces.
QString rowCaption(std::int16_t n);
// Whether row n starts a section of the list (its caption is bold): the first
// table, box, shelf and floor exercise, and the first of the hung items.
bool startsSection(std::int16_t n);
} // namespace Exercises

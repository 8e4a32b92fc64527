// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise distributor: owns the 42 exercise rows and draws the next
// exercise at random, weighted by each included exercise's frequency.
#include "app/Catalogue.h"
#include <array>
#include <cstdint>
#include <memory>

class TFParametry;
class TOpisEx;

class TRozdzielacz
{
public:
    // Builds the lottery from the rows' defaults and sets Current. The rows
    // themselves are made later (see Rows).
    TRozdzielacz(TFParametry *window, std::int16_t initial);
    ~TRozdzielacz();

    std::int16_t GetCurrent() const { return Current; }
    std::int16_t Next();
    void BuildLottery();
    // Makes the 42 rows on the settings window's list, the first time only.
    void BuildRows();
    bool RowsBuilt() const { return m_owned[1] != nullptr; }

    // Rows[1..42]; Rows[0] is unused. Making the rows' 336 controls costs more
    // than the rest of the start-up, so the main window has them made just
    // after it first paints the room; whatever asks for a row before that
    // gets it made at that moment. Either way the rows start with their
    // defaults and take every change, so nobody can tell when they were made.
    class RowTable
    {
    public:
        explicit RowTable(TRozdzielacz &owner) : m_owner(owner) {}
        TOpisEx *operator[](std::size_t n) const { return all()[n]; }
        // The whole table, as the settings files read and write it.
        operator const std::array<TOpisEx *, kExerciseCount + 1> &() const { return all(); }
        const std::array<TOpisEx *, kExerciseCount + 1> &all() const;

    private:
        friend class TRozdzielacz;
        TRozdzielacz &m_owner;
        std::array<TOpisEx *, kExerciseCount + 1> m_rows{};
    };
    RowTable Rows{*this};

    std::array<std::uint8_t, 2001> Lottery{};
    std::int16_t LotteryCount = 0;
    std::int16_t Current = 0;
    std::int16_t Previous = 0;

private:
    std::int16_t Draw() const;

    TFParametry *m_window;
    std::array<std::unique_ptr<TOpisEx>, kExerciseCount + 1> m_owned;
};

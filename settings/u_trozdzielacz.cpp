// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/u_trozdzielacz.h"

#include "components/Random.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/uframecwiczenia.h"

TRozdzielacz::TRozdzielacz(TFParametry *window, std::int16_t initial) : m_window(window)
{
    // The lottery is built before Current is set, counting each row not yet built as included with
    // frequency 5.
    BuildLottery();
    Current = initial;
}

TRozdzielacz::~TRozdzielacz() = default;

void TRozdzielacz::BuildRows()
{
    if (RowsBuilt())
        return;
    for (int i = 1; i <= kExerciseCount; ++i) {
        m_owned[std::size_t(i)] = std::make_unique<TOpisEx>(m_window, i);
        Rows.m_rows[std::size_t(i)] = m_owned[std::size_t(i)].get();
    }
    // The frame is fitted once, after all 42 rows exist, so its size covers the last row.
    if (m_window)
        m_window->FrCwiczenia->fitContent();
}

const std::array<TOpisEx *, kExerciseCount + 1> &TRozdzielacz::RowTable::all() const
{
    // Rows are made on the first access to the table.
    m_owner.BuildRows();
    return m_rows;
}

// Each included exercise fills as many consecutive slots from 1 as its frequency. With exercise 1
// at 5, 2 excluded and 3 at 2, slots 1..5 hold 1, slots 6..7 hold 3, and LotteryCount is 7.
void TRozdzielacz::BuildLottery()
{
    int pos = 1;
    int last = 0;
    for (int n = 1; n <= kExerciseCount; ++n) {
        // A row not made yet holds its defaults: included, frequency 5.
        const TOpisEx *row = RowsBuilt() ? Rows[std::size_t(n)] : nullptr;
        if (row && !row->Included())
            continue;
        const int f = row ? row->Frequency() : 5;
        last = pos;
        for (int k = 0; k < f; ++k)
            Lottery[std::size_t(pos + k)] = std::uint8_t(n);
        last = pos + f - 1;
        pos = last + 1;
    }
    LotteryCount = std::int16_t(last);
}

std::int16_t TRozdzielacz::Draw() const
{
    // Never called on an empty lottery; should it be, the current exercise stays.
    if (LotteryCount <= 0)
        return Current;
    // Slots start at 1, hence the added one.
    return std::int16_t(Lottery[std::size_t(Random::below(LotteryCount) + 1)]);
}

std::int16_t TRozdzielacz::Next()
{
    Previous = Current;
    Current = Draw();
    // A repeat of the previous exercise gets one redraw only, so it is less likely but still
    // possible.
    if (Current == Previous)
        Current = Draw();
    return Current;
}

#pragma once
// The exercise distributor: owns the 42 exercise rows and draws the next
// exercise at random, weighted by each included exercise's frequency.
#include <array>
#include <cstdint>
#include <memory>

class TFParametry;
class TOpisEx;

class TRozdzielacz
{
public:
    // Builds the rows on the settings window, the lottery, and sets Current.
    TRozdzielacz(TFParametry *window, std::int16_t initial);
    ~TRozdzielacz();

    std::int16_t GetCurrent() const { return Current; }
    std::int16_t Next();
    void BuildLottery();
    void BuildRows();

    // Rows[1..42]; Rows[0] is unused.
    std::array<TOpisEx *, 43> Rows{};
    std::array<std::uint8_t, 2001> Lottery{};
    std::int16_t LotteryCount = 0;
    std::int16_t Current = 0;
    std::int16_t Previous = 0;

private:
    std::int16_t Draw() const;

    TFParametry *m_window;
    std::array<std::unique_ptr<TOpisEx>, 43> m_owned;
};

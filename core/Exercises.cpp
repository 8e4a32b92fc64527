// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Exercises.h"

namespace Exercises {
namespace {
using G = Group;
using P = Preposition;
using K = SetUpKind;
using S = Side;
using H = HintTarget;
using Z = PawSize;

// Row k must sit at index k − 1 and carry number k, because find indexes by position and never
// checks the number field. A SetUp given as {kind} keeps Side::None and wide false, while
// {K::TableEdge, S::Right, true} sets both. Rows 36 and 38, and 37 and 39, share one command and
// differ in statement, group and hint, so the command alone does not tell them apart. The array is
// sized by kExerciseCount, so a missing row would still compile but leave a trailing entry with
// null texts.
constexpr std::array<Entry, kExerciseCount> kTable = {{
    {1, "Połóż NA stole.", "Piłka leży NA stole.", G::Table, P::Na, {K::OnTable}, H::TableTop, Z::HalfBlock},
    {2,
     "Połóż NA ŚRODKU stołu.",
     "Piłka leży NA ŚRODKU stołu.",
     G::Table,
     P::NaSrodku,
     {K::TableMiddle},
     H::TableTop,
     Z::TwoThirdsBlock},
    {3,
     "Połóż NA BRZEGU stołu.",
     "Piłka leży NA BRZEGU stołu.",
     G::Table,
     P::NaBrzegu,
     {K::TableEdge, S::Both},
     H::TableTop,
     Z::FourThirdsRadius},
    {4,
     "Połóż NA LEWYM BRZEGU stołu.",
     "Piłka leży NA LEWYM BRZEGU stołu.",
     G::Table,
     P::NaBrzegu,
     {K::TableEdge, S::Left},
     H::TableTop,
     Z::FourThirdsRadius},
    {5,
     "Połóż NA PRAWYM BRZEGU stołu.",
     "Piłka leży NA PRAWYM BRZEGU stołu.",
     G::Table,
     P::NaBrzegu,
     {K::TableEdge, S::Right},
     H::TableTop,
     Z::FourThirdsRadius},
    {6,
     "Połóż NA PRAWEJ STRONIE stołu.",
     "Piłka leży NA PRAWEJ STRONIE stołu.",
     G::Table,
     P::NaStronie,
     {K::TableEdge, S::Right, true},
     H::TableTop,
     Z::TwoThirdsBlock},
    {7,
     "Połóż NA LEWEJ STRONIE stołu.",
     "Piłka leży NA LEWEJ STRONIE stołu.",
     G::Table,
     P::NaStronie,
     {K::TableEdge, S::Left, true},
     H::TableTop,
     Z::TwoThirdsBlock},
    {8, "Połóż POD stołem.", "Piłka leży POD stołem.", G::Table, P::Pod, {K::UnderTable}, H::UnderTable, Z::HalfBlock},
    {9, "Połóż NA pudełku.", "Piłka leży NA pudełku.", G::Box, P::Na, {K::OnBox}, H::WarmedBoxLid, Z::WholeBlock},
    {10, "Włóż DO pudełka.", "Piłka leży W pudełku.", G::Box, P::WDo, {K::IntoBox}, H::MainBoxInside, Z::TwiceBlock},
    {11,
     "Połóż NA ŚRODKU pudełka.",
     "Piłka leży NA ŚRODKU pudełka.",
     G::Box,
     P::NaSrodku,
     {K::BoxMiddle},
     H::MainBoxLid,
     Z::WholeBlock},
    {12,
     "Połóż NA BRZEGU pudełka.",
     "Piłka leży NA BRZEGU pudełka.",
     G::Box,
     P::NaBrzegu,
     {K::BoxEdge, S::Both},
     H::MainBoxLid,
     Z::WholeBlock},
    {13,
     "Połóż NA LEWYM BRZEGU pudełka.",
     "Piłka leży NA LEWYM BRZEGU pudełka.",
     G::Box,
     P::NaBrzegu,
     {K::BoxEdge, S::Left},
     H::MainBoxLid,
     Z::WholeBlock},
    {14,
     "Połóż NA PRAWYM BRZEGU pudełka.",
     "Piłka leży NA PRAWYM BRZEGU pudełka.",
     G::Box,
     P::NaBrzegu,
     {K::BoxEdge, S::Right},
     H::MainBoxLid,
     Z::WholeBlock},
    {15,
     "Połóż PO LEWEJ STRONIE pudełka.",
     "Piłka leży PO LEWEJ STRONIE pudełka.",
     G::Box,
     P::PoStronie,
     {K::BesideBox, S::Left},
     H::TableByMainBox,
     Z::TwiceBlock},
    {16,
     "Połóż PO PRAWEJ STRONIE pudełka.",
     "Piłka leży PO PRAWEJ STRONIE pudełka.",
     G::Box,
     P::PoStronie,
     {K::BesideBox, S::Right},
     H::TableByMainBox,
     Z::TwiceBlock},
    {17,
     "Połóż OBOK pudełka.",
     "Piłka leży OBOK pudełka.",
     G::Box,
     P::Obok,
     {K::NextToBox, S::None, true},
     H::TableByMainBox,
     Z::TwiceBlock},
    {18,
     "Połóż PRZY pudełku.",
     "Piłka leży PRZY pudełku.",
     G::Box,
     P::Przy,
     {K::NextToBox},
     H::TableByMainBox,
     Z::TwiceBlock},
    {19,
     "Połóż ZA pudełkiem.",
     "Piłka leży ZA pudełkiem.",
     G::Box,
     P::Za,
     {K::BehindBox},
     H::TableByMainBox,
     Z::SevenHalvesRadius},
    {20,
     "Połóż PRZED pudełkiem.",
     "Piłka leży PRZED pudełkiem.",
     G::Box,
     P::Przed,
     {K::InFrontOfBox},
     H::TableByMainBox,
     Z::SevenHalvesRadius},
    {21,
     "Połóż POMIĘDZY pudełkami.",
     "Piłka leży POMIĘDZY pudełkami.",
     G::Box,
     P::Pomiedzy,
     {K::BetweenBoxes},
     H::TableByMainBox,
     Z::TwiceBlock},
    {22,
     "Połóż NA MAŁYM pudełku.",
     "Piłka leży NA MAŁYM pudełku.",
     G::Box,
     P::Na,
     {K::BigAndSmallBox},
     H::SecondBoxLid,
     Z::WholeBlock},
    {23,
     "Połóż NA DUŻYM pudełku.",
     "Piłka leży NA DUŻYM pudełku.",
     G::Box,
     P::Na,
     {K::BigAndSmallBox},
     H::MainBoxLid,
     Z::WholeBlock},
    {24,
     "Połóż NA WIĘKSZYM pudełku.",
     "Piłka leży NA WIĘKSZYM pudełku.",
     G::Box,
     P::Na,
     {K::LargerAndSmallerBox},
     H::MainBoxLid,
     Z::WholeBlock},
    {25,
     "Połóż NA MNIEJSZYM pudełku.",
     "Piłka leży NA MNIEJSZYM pudełku.",
     G::Box,
     P::Na,
     {K::LargerAndSmallerBox},
     H::SecondBoxLid,
     Z::WholeBlock},
    {26, "Połóż NA półce.", "Piłka leży NA półce.", G::Shelf, P::Na, {K::OnShelf}, H::ShelfBoard, Z::HalfRadius},
    {27,
     "Połóż NA ŚRODKU półki.",
     "Piłka leży NA ŚRODKU półki.",
     G::Shelf,
     P::NaSrodku,
     {K::ShelfMiddle},
     H::ShelfBoard,
     Z::Radius},
    {28,
     "Połóż NA BRZEGU półki.",
     "Piłka leży NA BRZEGU półki.",
     G::Shelf,
     P::NaBrzegu,
     {K::ShelfEdge, S::Both},
     H::ShelfBoard,
     Z::FourThirdsRadius},
    {29,
     "Połóż NA LEWYM BRZEGU półki.",
     "Piłka leży NA LEWYM BRZEGU półki.",
     G::Shelf,
     P::NaBrzegu,
     {K::ShelfEdge, S::Left},
     H::ShelfBoard,
     Z::FourThirdsRadius},
    {30,
     "Połóż NA PRAWYM BRZEGU półki.",
     "Piłka leży NA PRAWYM BRZEGU półki.",
     G::Shelf,
     P::NaBrzegu,
     {K::ShelfEdge, S::Right},
     H::ShelfBoard,
     Z::FourThirdsRadius},
    {31,
     "Połóż NA LEWEJ STRONIE półki.",
     "Piłka leży NA LEWEJ STRONIE półki.",
     G::Shelf,
     P::NaStronie,
     {K::ShelfEdge, S::Left, true},
     H::ShelfBoard,
     Z::TwoThirdsRadius},
    {32,
     "Połóż NA PRAWEJ STRONIE półki.",
     "Piłka leży NA PRAWEJ STRONIE półki.",
     G::Shelf,
     P::NaStronie,
     {K::ShelfEdge, S::Right, true},
     H::ShelfBoard,
     Z::TwoThirdsRadius},
    {33,
     "Połóż NA podłodze.",
     "Piłka leży NA podłodze.",
     G::Floor,
     P::Na,
     {K::OnFloor},
     H::Floor,
     Z::ThreeQuartersRadius},
    {34,
     "Połóż NA LEWEJ STRONIE podłogi.",
     "Piłka leży NA LEWEJ STRONIE podłogi.",
     G::Floor,
     P::NaStronie,
     {K::FloorSide, S::Left},
     H::Floor,
     Z::ThreeQuartersRadius},
    {35,
     "Połóż NA PRAWEJ STRONIE podłogi.",
     "Piłka leży NA PRAWEJ STRONIE podłogi.",
     G::Floor,
     P::NaStronie,
     {K::FloorSide, S::Right},
     H::Floor,
     Z::ThreeQuartersRadius},
    {36, "Powieś NAD stołem.", "Obrazek wisi NAD stołem.", G::Picture, P::Nad, {K::Picture}, H::TableHanger, Z::Ring},
    {37, "Powieś NAD półką.", "Obrazek wisi NAD półką.", G::Picture, P::Nad, {K::Picture}, H::ShelfHanger, Z::Ring},
    {38,
     "Powieś NAD stołem.",
     "Lampa wisi NAD stołem.",
     G::Lamp,
     P::Nad,
     {K::LampsOverTable},
     H::FirstLamp,
     Z::TwoThirdsRadius},
    {39,
     "Powieś NAD półką.",
     "Lampa wisi NAD półką.",
     G::Lamp,
     P::Nad,
     {K::LampsOverTable},
     H::ShelfLamp,
     Z::TwoThirdsRadius},
    {40,
     "Powieś NAD pudełkiem.",
     "Lampa wisi NAD pudełkiem.",
     G::Lamp,
     P::Nad,
     {K::LampOverBox},
     H::FirstLamp,
     Z::TwoThirdsRadius},
    {41,
     "Powieś NAD DUŻYM pudełkiem.",
     "Lampa wisi NAD DUŻYM pudełkiem.",
     G::Lamp,
     P::Nad,
     {K::LampsOverBoxes},
     H::FirstLamp,
     Z::TwoThirdsRadius},
    {42,
     "Powieś NAD MAŁYM pudełkiem.",
     "Lampa wisi NAD MAŁYM pudełkiem.",
     G::Lamp,
     P::Nad,
     {K::LampsOverBoxes},
     H::SecondBoxLamp,
     Z::TwoThirdsRadius},
}};

// The list's sections: pictures and lamps are one, the hung items.
Group section(Group g) { return g == Group::Lamp ? Group::Picture : g; }
} // namespace

// The table is a constexpr array with static storage, so the returned reference stays valid for
// the whole run.
const std::array<Entry, kExerciseCount> &all() { return kTable; }

const Entry *find(std::int16_t n)
{
    // Zero, negatives and anything above 42 give nullptr. Catalogue::text, the group predicates,
    // startsSection and rowCaption all rely on this check.
    if (n < 1 || n > kExerciseCount)
        return nullptr;
    // The number becomes an index only after the check, so the subtraction never goes below index
    // 0.
    return &kTable[std::size_t(n - 1)];
}

QString label(Preposition p)
{
    // The switch has no default case, so each of the 13 enumerators must return from its own case.
    switch (p) {
    case Preposition::Na:
        return QStringLiteral("NA");
    case Preposition::NaSrodku:
        return QStringLiteral("NA ŚRODKU");
    case Preposition::NaBrzegu:
        return QStringLiteral("NA BRZEGU");
    case Preposition::NaStronie:
        // The two side phrases name both sides in one label, since the side lives in the entry's
        // SetUp and not in its preposition.
        return QStringLiteral("NA LEWEJ/PRAWEJ STRONIE");
    case Preposition::PoStronie:
        return QStringLiteral("PO LEWEJ/PRAWEJ STRONIE");
    case Preposition::Pod:
        return QStringLiteral("POD");
    case Preposition::WDo:
        return QStringLiteral("W/DO");
    case Preposition::Obok:
        return QStringLiteral("OBOK");
    case Preposition::Przy:
        return QStringLiteral("PRZY");
    case Preposition::Za:
        return QStringLiteral("ZA");
    case Preposition::Przed:
        return QStringLiteral("PRZED");
    case Preposition::Pomiedzy:
        return QStringLiteral("POMIĘDZY");
    case Preposition::Nad:
        return QStringLiteral("NAD");
    }
    // This is reached only for a value outside the enumerators, such as one cast from an unchecked
    // integer, and it gives an empty label.
    return QString();
}

// The settings list's bold headings come from this test. It compares the sections of n and n − 1
// only, so it depends on the table keeping each section's rows together.
bool startsSection(std::int16_t n)
{
    // A number outside 1..42 starts no section.
    const Entry *e = find(n);
    if (!e)
        return false;
    // Exercise 1 has no row before it, so find(0) gives nullptr and exercise 1 always starts a
    // section. The section helper merges lamps into pictures, so 36 starts one after floor
    // exercise 35, but 38 follows picture exercise 37 and does not. The starts are therefore 1, 9,
    // 26, 33 and 36.
    const Entry *before = find(std::int16_t(n - 1));
    return !before || section(before->group) != section(e->group);
}

// The padding goes on first, then the section indentation in front of it, then the hung-item
// suffix at the end.
QString rowCaption(std::int16_t n)
{
    // An out-of-range number gives an empty caption.
    const Entry *e = find(n);
    if (!e)
        return QString();
    // Two spaces pad single-digit numbers to the width of two-digit ones. Exercise 5 begins "  5.
    // " and exercise 12 begins "12. " before the command.
    QString caption = (n < 10 ? QStringLiteral("  ") : QString()) + QString::number(n) + QStringLiteral(". ")
                      + QString::fromUtf8(e->command);
    // Rows inside a section get four more spaces, so exercise 5 ends up with six leading spaces in
    // all and exercise 1 with two.
    if (!startsSection(n))
        caption = QStringLiteral("    ") + caption;
    // The suffix follows the group, not the section, so exercises 36 and 38, whose commands are
    // the same, still read differently.
    if (e->group == Group::Picture)
        caption += QStringLiteral(" (Obrazek)");
    else if (e->group == Group::Lamp)
        caption += QStringLiteral(" (Lampa)");
    return caption;
}
} // namespace Exercises

// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise catalogue: every command and statement letter for letter, the
// text numbers that name nothing, the six group tests at their edges, and the
// names of the recordings; the exercise table behind it: complete, each
// exercise's preposition, and set-ups and hints that fit the exercise's group.
#include "core/Catalogue.h"
#include "core/Exercises.h"
#include "app/UOperacje.h"
#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// One exercise's command text and statement text, as UTF-8.
struct Expected {
    const char *command;
    const char *statement;
};

// Written out by hand: exercise n is at index n - 1.
constexpr std::array<Expected, 42> kTable = {{
    {"Połóż NA stole.", "Piłka leży NA stole."},
    {"Połóż NA ŚRODKU stołu.", "Piłka leży NA ŚRODKU stołu."},
    {"Połóż NA BRZEGU stołu.", "Piłka leży NA BRZEGU stołu."},
    {"Połóż NA LEWYM BRZEGU stołu.", "Piłka leży NA LEWYM BRZEGU stołu."},
    {"Połóż NA PRAWYM BRZEGU stołu.", "Piłka leży NA PRAWYM BRZEGU stołu."},
    {"Połóż NA PRAWEJ STRONIE stołu.", "Piłka leży NA PRAWEJ STRONIE stołu."},
    {"Połóż NA LEWEJ STRONIE stołu.", "Piłka leży NA LEWEJ STRONIE stołu."},
    {"Połóż POD stołem.", "Piłka leży POD stołem."},
    {"Połóż NA pudełku.", "Piłka leży NA pudełku."},
    {"Włóż DO pudełka.", "Piłka leży W pudełku."},
    {"Połóż NA ŚRODKU pudełka.", "Piłka leży NA ŚRODKU pudełka."},
    {"Połóż NA BRZEGU pudełka.", "Piłka leży NA BRZEGU pudełka."},
    {"Połóż NA LEWYM BRZEGU pudełka.", "Piłka leży NA LEWYM BRZEGU pudełka."},
    {"Połóż NA PRAWYM BRZEGU pudełka.", "Piłka leży NA PRAWYM BRZEGU pudełka."},
    {"Połóż PO LEWEJ STRONIE pudełka.", "Piłka leży PO LEWEJ STRONIE pudełka."},
    {"Połóż PO PRAWEJ STRONIE pudełka.", "Piłka leży PO PRAWEJ STRONIE pudełka."},
    {"Połóż OBOK pudełka.", "Piłka leży OBOK pudełka."},
    {"Połóż PRZY pudełku.", "Piłka leży PRZY pudełku."},
    {"Połóż ZA pudełkiem.", "Piłka leży ZA pudełkiem."},
    {"Połóż PRZED pudełkiem.", "Piłka leży PRZED pudełkiem."},
    {"Połóż POMIĘDZY pudełkami.", "Piłka leży POMIĘDZY pudełkami."},
    {"Połóż NA MAŁYM pudełku.", "Piłka leży NA MAŁYM pudełku."},
    {"Połóż NA DUŻYM pudełku.", "Piłka leży NA DUŻYM pudełku."},
    {"Połóż NA WIĘKSZYM pudełku.", "Piłka leży NA WIĘKSZYM pudełku."},
    {"Połóż NA MNIEJSZYM pudełku.", "Piłka leży NA MNIEJSZYM pudełku."},
    {"Połóż NA półce.", "Piłka leży NA półce."},
    {"Połóż NA ŚRODKU półki.", "Piłka leży NA ŚRODKU półki."},
    {"Połóż NA BRZEGU półki.", "Piłka leży NA BRZEGU półki."},
    {"Połóż NA LEWYM BRZEGU półki.", "Piłka leży NA LEWYM BRZEGU półki."},
    {"Połóż NA PRAWYM BRZEGU półki.", "Piłka leży NA PRAWYM BRZEGU półki."},
    {"Połóż NA LEWEJ STRONIE półki.", "Piłka leży NA LEWEJ STRONIE półki."},
    {"Połóż NA PRAWEJ STRONIE półki.", "Piłka leży NA PRAWEJ STRONIE półki."},
    {"Połóż NA podłodze.", "Piłka leży NA podłodze."},
    {"Połóż NA LEWEJ STRONIE podłogi.", "Piłka leży NA LEWEJ STRONIE podłogi."},
    {"Połóż NA PRAWEJ STRONIE podłogi.", "Piłka leży NA PRAWEJ STRONIE podłogi."},
    {"Powieś NAD stołem.", "Obrazek wisi NAD stołem."},
    {"Powieś NAD półką.", "Obrazek wisi NAD półką."},
    {"Powieś NAD stołem.", "Lampa wisi NAD stołem."},
    {"Powieś NAD półką.", "Lampa wisi NAD półką."},
    {"Powieś NAD pudełkiem.", "Lampa wisi NAD pudełkiem."},
    {"Powieś NAD DUŻYM pudełkiem.", "Lampa wisi NAD DUŻYM pudełkiem."},
    {"Powieś NAD MAŁYM pudełkiem.", "Lampa wisi NAD MAŁYM pudełkiem."},
}};

// The text given back for any number that names neither a command nor a statement.
const QString kUndefined = QStringLiteral("CWICZENIE nieokreslone");

TEST(Catalogue, EveryCommandAndStatementLetterForLetter)
{
    // Commands are numbered 1 to 42, and each exercise's statement is its number plus 100, so
    // exercise 10 gives "Włóż DO pudełka." at 10 and "Piłka leży W pudełku." at 110.
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Catalogue::text(std::int16_t(n)), QString::fromUtf8(kTable[n - 1].command));
        EXPECT_EQ(Catalogue::text(std::int16_t(n + 100)), QString::fromUtf8(kTable[n - 1].statement));
    }
}

TEST(Catalogue, NumbersOutsideBothRangesNameNothing)
{
    // These are the numbers just outside both ranges (0, 43, 100, 143), their negatives, and both
    // ends of the 16-bit range.
    for (int n : {0, 43, 44, 99, 100, 143, 200, -1, -42, -100, -142, 32767, -32768}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Catalogue::text(std::int16_t(n)), kUndefined);
    }
}

// Exercises 36 and 38 share a command, as do 37 and 39: the picture and the lamp are hung in the
// same place, and only the statement tells them apart.
TEST(Catalogue, SharedCommandsHaveTheirOwnStatements)
{
    EXPECT_EQ(Catalogue::text(36), Catalogue::text(38));
    EXPECT_EQ(Catalogue::text(37), Catalogue::text(39));
    EXPECT_EQ(Catalogue::text(136), QStringLiteral("Obrazek wisi NAD stołem."));
    EXPECT_EQ(Catalogue::text(138), QStringLiteral("Lampa wisi NAD stołem."));
    EXPECT_NE(Catalogue::text(137), Catalogue::text(139));
    // Exercise 10's statement changes the preposition.
    EXPECT_EQ(Catalogue::text(10), QStringLiteral("Włóż DO pudełka."));
    EXPECT_EQ(Catalogue::text(110), QStringLiteral("Piłka leży W pudełku."));
}

// The two shared commands make 40 distinct commands. The final loop checks that no command is word
// for word the same as any statement.
TEST(Catalogue, FortyDistinctCommandsAndFortyTwoDistinctStatements)
{
    std::set<QString> commands, statements;
    for (int n = 1; n <= 42; ++n) {
        commands.insert(Catalogue::text(std::int16_t(n)));
        statements.insert(Catalogue::text(std::int16_t(n + 100)));
    }
    EXPECT_EQ(commands.size(), 40u);
    EXPECT_EQ(statements.size(), 42u);
    for (const QString &c : commands)
        EXPECT_EQ(statements.count(c), 0u) << c.toStdString();
}

using GroupTest = bool (*)(std::int16_t);

// One group test with the first and last exercise numbers it must accept, both inclusive; the name
// is used only in failure messages.
struct Group {
    const char *name;
    GroupTest test;
    int first;
    int last;
};

// The ranges follow one after another with no gaps, from 1 to 42, as the catalogue table lists
// them.
const std::array<Group, 6> kGroups = {{
    {"table", IsTableExercise, 1, 8},
    {"box", IsBoxExercise, 9, 25},
    {"shelf", IsShelfExercise, 26, 32},
    {"floor", IsFloorExercise, 33, 35},
    {"picture", IsPictureExercise, 36, 37},
    {"lamp", IsLampExercise, 38, 42},
}};

// Tries all 65536 values against each of the six tests, and reports only the ones that disagree,
// which keeps the output short.
TEST(CatalogueGroups, EachTestIsTrueExactlyForItsRange)
{
    // Every number a 16-bit exercise number can hold.
    for (int n = -32768; n <= 32767; ++n) {
        for (const Group &g : kGroups) {
            const bool expected = n >= g.first && n <= g.last;
            if (g.test(std::int16_t(n)) != expected)
                ADD_FAILURE() << g.name << " test is " << !expected << " for " << n;
        }
    }
}

TEST(CatalogueGroups, EveryExerciseIsInExactlyOneGroup)
{
    for (int n = 1; n <= 42; ++n) {
        int groups = 0;
        for (const Group &g : kGroups)
            groups += g.test(std::int16_t(n)) ? 1 : 0;
        EXPECT_EQ(groups, 1) << n;
    }
    // Statement numbers such as 101, 136 and 142 are not exercises, so no group may accept them.
    for (int n : {0, -1, 43, 101, 120, 136, 142}) {
        for (const Group &g : kGroups)
            EXPECT_FALSE(g.test(std::int16_t(n))) << g.name << " " << n;
    }
}

// The recording's name is "Zasoby/" followed by the text and ".wav". The path is relative, so it
// is found from the folder the program runs in, and the separators are made uniform before
// comparing.
TEST(CatalogueRecordings, NameIsTheTextFollowedByWavInTheResourcesFolder)
{
    const QString path = Catalogue::recordingPath(Catalogue::text(1));
    EXPECT_EQ(QDir::fromNativeSeparators(path), QStringLiteral("Zasoby/Połóż NA stole.wav"));
    EXPECT_EQ(QDir::fromNativeSeparators(Catalogue::recordingPath(Catalogue::text(101))),
              QStringLiteral("Zasoby/Piłka leży NA stole.wav"));
    EXPECT_TRUE(QDir::isRelativePath(path));
}

TEST(CatalogueWindow, DajNazweCwiczeniaGivesTheCatalogueTexts)
{
    ScratchFolder here(true);
    MessageRecorder messages;
    SoundRecorder sounds;
    ProgramWindows windows(QSize(1366, 768), false);
    // The window's method must agree with the catalogue, including for numbers that name nothing.
    for (int n : {1, 10, 42, 101, 110, 142, 0, 43, 100, 143, -5})
        EXPECT_EQ(windows.main().DajNazweCwiczenia(std::int16_t(n)), Catalogue::text(std::int16_t(n))) << n;
    EXPECT_EQ(windows.main().DajNazweCwiczenia(21), QStringLiteral("Połóż POMIĘDZY pudełkami."));
}

// ---------------------------------------------------------------- the table

TEST(ExerciseTable, EveryNumberOnceInOrder)
{
    // The table lists exercises 1 to 42 in order, and find gives back the address of that very
    // entry, or nullptr for any other number.
    const auto &all = Exercises::all();
    ASSERT_EQ(all.size(), 42u);
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(all[std::size_t(n - 1)].number, n);
        EXPECT_EQ(Exercises::find(std::int16_t(n)), &all[std::size_t(n - 1)]);
    }
    for (int n : {0, -1, 43, 101, 142, 32767, -32768})
        EXPECT_EQ(Exercises::find(std::int16_t(n)), nullptr) << n;
}

// Some labels cover more than one form. Exercises 6 and 7 share "NA LEWEJ/PRAWEJ STRONIE", and
// exercise 10's "W/DO" covers the command's DO and the statement's W.
TEST(ExerciseTable, EachExerciseTeachesItsPreposition)
{
    // Written out by hand from the commands: exercise n is at index n - 1.
    const char *const expected[42] = {"NA",
                                      "NA ŚRODKU",
                                      "NA BRZEGU",
                                      "NA BRZEGU",
                                      "NA BRZEGU",
                                      "NA LEWEJ/PRAWEJ STRONIE",
                                      "NA LEWEJ/PRAWEJ STRONIE",
                                      "POD",
                                      "NA",
                                      "W/DO",
                                      "NA ŚRODKU",
                                      "NA BRZEGU",
                                      "NA BRZEGU",
                                      "NA BRZEGU",
                                      "PO LEWEJ/PRAWEJ STRONIE",
                                      "PO LEWEJ/PRAWEJ STRONIE",
                                      "OBOK",
                                      "PRZY",
                                      "ZA",
                                      "PRZED",
                                      "POMIĘDZY",
                                      "NA",
                                      "NA",
                                      "NA",
                                      "NA",
                                      "NA",
                                      "NA ŚRODKU",
                                      "NA BRZEGU",
                                      "NA BRZEGU",
                                      "NA BRZEGU",
                                      "NA LEWEJ/PRAWEJ STRONIE",
                                      "NA LEWEJ/PRAWEJ STRONIE",
                                      "NA",
                                      "NA LEWEJ/PRAWEJ STRONIE",
                                      "NA LEWEJ/PRAWEJ STRONIE",
                                      "NAD",
                                      "NAD",
                                      "NAD",
                                      "NAD",
                                      "NAD",
                                      "NAD",
                                      "NAD"};
    for (int n = 1; n <= 42; ++n)
        EXPECT_EQ(Exercises::label(Exercises::find(std::int16_t(n))->preposition), QString::fromUtf8(expected[n - 1]))
            << n;
    // Every preposition has a label of its own, and some exercise teaches it.
    std::set<QString> labels;
    // Goes through every preposition value from 0 to kPrepositionCount - 1. Each needs a non-empty
    // label and at least one exercise that teaches it, and the size of the set shows that no two
    // share a label.
    for (int p = 0; p < Exercises::kPrepositionCount; ++p) {
        const auto prep = Exercises::Preposition(p);
        const QString l = Exercises::label(prep);
        EXPECT_FALSE(l.isEmpty()) << p;
        labels.insert(l);
        bool taught = false;
        for (const Exercises::Entry &e : Exercises::all())
            taught = taught || e.preposition == prep;
        EXPECT_TRUE(taught) << l.toStdString();
    }
    EXPECT_EQ(labels.size(), std::size_t(Exercises::kPrepositionCount));
}

TEST(ExerciseTable, SetUpsAndHintsFitTheGroup)
{
    using G = Exercises::Group;
    using K = Exercises::SetUpKind;
    using H = HintTarget;
    // The hint targets allowed in each group; the return after the switch covers a value that no
    // case names.
    auto targetsOf = [](G g) -> std::set<H> {
        switch (g) {
        case G::Table:
            return {H::TableTop, H::UnderTable};
        case G::Box:
            return {H::MainBoxLid, H::SecondBoxLid, H::WarmedBoxLid, H::MainBoxInside, H::TableByMainBox};
        case G::Shelf:
            return {H::ShelfBoard};
        case G::Floor:
            return {H::Floor};
        case G::Picture:
            return {H::TableHanger, H::ShelfHanger};
        case G::Lamp:
            return {H::FirstLamp, H::ShelfLamp, H::SecondBoxLamp};
        }
        return {};
    };
    const std::set<K> sided = {K::TableEdge, K::BoxEdge, K::BesideBox, K::ShelfEdge, K::FloorSide};
    const std::set<K> widened = {K::TableEdge, K::ShelfEdge, K::NextToBox};
    for (const Exercises::Entry &e : Exercises::all()) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(targetsOf(e.group).count(e.hint), 1u);
        // Only a hanger's ring is sized by the hanger itself.
        EXPECT_EQ(e.paw == PawSize::Ring, e.group == G::Picture);
        // A side is set exactly when the set-up kind is one that has sides.
        EXPECT_EQ(e.setUp.side != Exercises::Side::None, sided.count(e.setUp.kind) == 1);
        // Only the kinds in the widened set may be wide.
        if (e.setUp.wide) {
            EXPECT_EQ(widened.count(e.setUp.kind), 1u);
        }
    }
    // Exercises that share a set-up differ in what the child is to find.
    for (const Exercises::Entry &a : Exercises::all()) {
        for (const Exercises::Entry &b : Exercises::all()) {
            // Comparing only a.number < b.number checks each pair of exercises once and never an
            // exercise with itself.
            if (a.number < b.number && a.setUp.kind == b.setUp.kind && a.setUp.side == b.setUp.side
                && a.setUp.wide == b.setUp.wide) {
                EXPECT_TRUE(a.hint != b.hint || a.preposition != b.preposition) << a.number << " and " << b.number;
            }
        }
    }
}

// Sizes are measured against a block of 36 and a ball of radius 25. The block-based sizes scale
// with 36, so half is 18, two thirds is 24 and twice is 72, while Ring gives 0 because the hanger
// sets its size.
TEST(ExerciseTable, PawSizesMeasureTheRoom)
{
    // A ball of radius 25 and a reference block 36 high (the design room's table top).
    struct Case {
        PawSize size;
        int pixels;
    } cases[] = {{PawSize::HalfBlock, 18},
                 {PawSize::TwoThirdsBlock, 24},
                 {PawSize::WholeBlock, 36},
                 {PawSize::TwiceBlock, 72},
                 {PawSize::HalfRadius, 12},
                 {PawSize::Radius, 25},
                 {PawSize::TwoThirdsRadius, 16},
                 {PawSize::ThreeQuartersRadius, 18},
                 {PawSize::FourThirdsRadius, 32},
                 {PawSize::SevenHalvesRadius, 84},
                 {PawSize::Ring, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(pawPixels(c.size, 36, 25), c.pixels) << int(c.size);
}

} // namespace

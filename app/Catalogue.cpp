// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Catalogue.h"

#include <QDir>

namespace {
// One row per exercise: the command spoken to the child and the statement of the finished result,
// both as UTF-8.
struct Entry {
    const char *command;
    const char *statement;
};

// Exercise n is at index n - 1.
constexpr Entry kExercises[kExerciseCount] = {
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
};

// Inclusive at both ends.
bool within(std::int16_t n, int lo, int hi) { return n >= lo && n <= hi; }
} // namespace

QString Catalogue::text(std::int16_t n)
{
    // Example: n = 3 gives kExercises[2].command.
    if (within(n, 1, kExerciseCount))
        return QString::fromUtf8(kExercises[n - 1].command);
    // The bound 142 equals 100 + kExerciseCount and must change with it. Example: n = 105 gives
    // the statement at index 4, that of exercise 5.
    if (within(n, 101, 142))
        return QString::fromUtf8(kExercises[n - 101].statement);
    // Every other number, including 0, negatives and 43 to 100, gets this fixed text.
    return QStringLiteral("CWICZENIE nieokreslone");
}

QString Catalogue::recordingPath(const QString &text)
{
    // The text is joined as it stands, with nothing added between it and "wav"; the separator is
    // the platform's native one.
    return QStringLiteral("Zasoby") + QDir::separator() + text + QStringLiteral("wav");
}

// The six ranges cover 1 to 42 once each with no overlap, so every exercise is in exactly one
// group and any other number is in none.
bool IsTableExercise(std::int16_t n) { return within(n, 1, 8); }
bool IsBoxExercise(std::int16_t n) { return within(n, 9, 25); }
bool IsShelfExercise(std::int16_t n) { return within(n, 26, 32); }
bool IsFloorExercise(std::int16_t n) { return within(n, 33, 35); }
bool IsPictureExercise(std::int16_t n) { return within(n, 36, 37); }
bool IsLampExercise(std::int16_t n) { return within(n, 38, 42); }

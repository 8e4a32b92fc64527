// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Catalogue.h"

#include "core/OwnVoice.h"

#include <QDir>

namespace {
// Any number outside 1..42 is in no group, because find returns nullptr for it.
bool inGroup(std::int16_t n, Exercises::Group g)
{
    const Exercises::Entry *e = Exercises::find(n);
    return e && e->group == g;
}
} // namespace

QString Catalogue::text(std::int16_t n)
{
    if (const Exercises::Entry *e = Exercises::find(n))
        return QString::fromUtf8(e->command);
    // For 101..142, n − 100 lies in 1..42, so find cannot return nullptr here; 105 gives the
    // statement of exercise 5. Numbers 1..42 were already caught by the first test.
    if (n > 100 && n <= 100 + kExerciseCount)
        return QString::fromUtf8(Exercises::find(std::int16_t(n - 100))->statement);
    return QStringLiteral("CWICZENIE nieokreslone");
}

QString Catalogue::recordingPath(const QString &text)
{
    // OwnVoice is asked on every call, before any generated path is built.
    return OwnVoice::present(text) ? OwnVoice::path(text) : generatedRecordingPath(text);
}

QString Catalogue::generatedRecordingPath(const QString &text)
{
    return QStringLiteral("Zasoby") + QDir::separator() + text + QStringLiteral("wav");
}

// Each of these predicates is false for numbers outside 1..42.
bool IsTableExercise(std::int16_t n) { return inGroup(n, Exercises::Group::Table); }
bool IsBoxExercise(std::int16_t n) { return inGroup(n, Exercises::Group::Box); }
bool IsShelfExercise(std::int16_t n) { return inGroup(n, Exercises::Group::Shelf); }
bool IsFloorExercise(std::int16_t n) { return inGroup(n, Exercises::Group::Floor); }
bool IsPictureExercise(std::int16_t n) { return inGroup(n, Exercises::Group::Picture); }
bool IsLampExercise(std::int16_t n) { return inGroup(n, Exercises::Group::Lamp); }

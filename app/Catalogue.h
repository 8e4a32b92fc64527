// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of the 42 exercises: their commands and statements, their
// groups, and the names of their recordings.
#include <QString>
#include <cstdint>

// How many exercises there are; they are numbered from 1.
constexpr std::int16_t kExerciseCount = 42;

namespace Catalogue {
// Text number 1..42: the command; 101..142: the statement of exercise n-100;
// anything else: "CWICZENIE nieokreslone".
QString text(std::int16_t textNumber);
// "Zasoby" + separator + text + "wav": the recording of a text.
QString recordingPath(const QString &text);
} // namespace Catalogue

bool IsTableExercise(std::int16_t n);
bool IsBoxExercise(std::int16_t n);
bool IsShelfExercise(std::int16_t n);
bool IsFloorExercise(std::int16_t n);
bool IsPictureExercise(std::int16_t n);
bool IsLampExercise(std::int16_t n);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue's answers, read from the exercise table: the text of a text
// number, the names of the recordings, and which group an exercise is in.
#include "core/Exercises.h"

#include <QString>
#include <cstdint>

namespace Catalogue {
// Text number 1..42: the command; 101..142: the statement of exercise n-100;
// anything else: "CWICZENIE nieokreslone".
QString text(std::int16_t textNumber);
// The recording the program plays for a text: the adult's own one where
// there is one (OwnVoice), else the generated one.
QString recordingPath(const QString &text);
// "Zasoby" + separator + text + "wav": the generated recording of a text.
QString generatedRecordingPath(const QString &text);
} // namespace Catalogue

bool IsTableExercise(std::int16_t n);
bool IsBoxExercise(std::int16_t n);
bool IsShelfExercise(std::int16_t n);
bool IsFloorExercise(std::int16_t n);
bool IsPictureExercise(std::int16_t n);
bool IsLampExercise(std::int16_t n);

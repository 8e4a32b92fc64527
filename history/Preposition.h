// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preposition an exercise teaches, as the history keeps it and its tables
// and chart group the exercises: the exercise table's preposition, by the
// label the adult reads ("NA ŚRODKU", "W/DO").
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Preposition {
// Exercise 1..42; an empty text for any other number.
QString of(std::int16_t exercise);
// Every preposition the exercises teach, each once, in the table's order.
const QStringList &all();
} // namespace Preposition

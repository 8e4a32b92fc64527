// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings window's exercise list as the adult works it: real mouse
// clicks on a row's boxes and on its "-" and "+", the row scrolled into sight
// first; and what the list shows.
#include "settings/ExerciseListModel.h"

class TFParametry;

namespace ExerciseList {
// Clicks the box of exercise n (1..42) in a flag column.
void clickBox(TFParametry &w, int n, ExerciseListModel::Column column);
void clickMinus(TFParametry &w, int n);
void clickPlus(TFParametry &w, int n);
bool checked(const TFParametry &w, int n, ExerciseListModel::Column column);
int weight(const TFParametry &w, int n);
// The share column's text of exercise n ("84 %", or empty).
QString share(const TFParametry &w, int n);
} // namespace ExerciseList

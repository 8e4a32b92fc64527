// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each exercise's command names as "there", read from the room's objects
// alone: the block or hanger whose cells its set-up may warm or cover with
// hint paws. Oracles that must not ask the judge use it to tell a target of
// the scene on show from one left over from an earlier scene.
#include <string>
#include <vector>

class SceneHolder;
class TFOperacje;

namespace ExerciseTargets {
// The objects of the current room that exercise n marks as its target.
std::vector<const SceneHolder *> holders(const TFOperacje &main, int n);
// Whether cell (x, y) is warm or a paw held by one of exercise n's targets.
bool targetCell(const TFOperacje &main, int n, int x, int y);
// The first warm or paw cell of the client area, or visible paw or ring,
// that belongs to no target of exercise n; empty when there is none.
std::string leftover(const TFOperacje &main, int n);
} // namespace ExerciseTargets

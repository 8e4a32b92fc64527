// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's settings as the history keeps them: taken from the settings value
// "ZAMKNIJ" applies, and turned back into a value when the child next plays.
// The exercise list and the switches are kept as the two settings files hold
// them, beside the ball colour, the picture, the photo's path and switch
// access.
#include "core/Settings.h"
#include "history/HistoryStore.h"

#include <optional>

namespace ChildSettings {
HistoryStore::Settings capture(const Settings &settings);
// The kept settings as a value; nothing when the kept bytes are not sound. A
// photo that can no longer be found leaves the dog in its place.
std::optional<Settings> restore(const HistoryStore::Settings &kept);
} // namespace ChildSettings

// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ChildSettings.h"

#include "settings/SettingsFiles.h"

#include <QFileInfo>
#include <algorithm>

HistoryStore::Settings ChildSettings::capture(const Settings &s)
{
    HistoryStore::Settings kept;
    // The exercise table and the switches are stored as the bytes the settings files hold, so
    // restore parses them back through applySet.
    kept.table = SettingsFiles::tableBytes(s.exercises);
    kept.switches = SettingsFiles::switchesBytes(s.switches);
    kept.ball = int(s.ball);
    kept.picture = int(s.picture);
    kept.photo = s.photoPath;
    kept.switchAccess = int(s.switchAccess);
    kept.scanPaceMs = s.scanPaceMs;
    return kept;
}

std::optional<Settings> ChildSettings::restore(const HistoryStore::Settings &kept)
{
    // The ball must be 0..3 and the picture 0..2. Any other value rejects the whole kept record.
    if (kept.ball < 0 || kept.ball > 3 || kept.picture < 0 || kept.picture > 2)
        return std::nullopt;
    // The kept bytes are applied over default Settings; if they fail to parse, nothing is
    // returned.
    auto s = SettingsFiles::applySet({kept.table, kept.switches}, Settings{});
    if (!s)
        return std::nullopt;
    s->ball = BallColour(kept.ball);
    s->picture = ChosenPicture(kept.picture);
    // The photo path is taken only while it still names an existing file.
    if (!kept.photo.isEmpty() && QFileInfo(kept.photo).isFile())
        s->photoPath = kept.photo;
    if (s->picture == ChosenPicture::Photo && s->photoPath.isEmpty())
        s->picture = ChosenPicture::Dog;
    // Switch access not understood is off; the pace in tenths of a second
    // as the settings window shows it, within the range it allows.
    s->switchAccess = kept.switchAccess == 1   ? SwitchAccess::OneSwitch
                      : kept.switchAccess == 2 ? SwitchAccess::TwoSwitches
                                               : SwitchAccess::Off;
    // Adding 50 before the integer division rounds half up to whole tenths: 1249 ms gives 1200 and
    // 1250 gives 1300.
    s->scanPaceMs = std::clamp((kept.scanPaceMs + 50) / 100 * 100, Settings::kMinScanPaceMs, Settings::kMaxScanPaceMs);
    return s;
}

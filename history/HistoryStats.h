// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a child's history says per preposition: for a period (the last
// session, the last seven days, all time) how often each was presented, solved
// at the first drag without a hint, solved with a hint, skipped, and the
// median time to a solution; and day by day, the share of presentations solved
// without a hint.
#include "history/HistoryStore.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace HistoryStats {
enum class Period { LastSession, LastSevenDays, AllTime };

struct Row {
    QString preposition; // empty in the total row
    int presented = 0;
    int firstTryWithoutHint = 0;
    int withHint = 0;
    int skipped = 0;
    std::optional<qint64> medianMs; // of the solved ones
};

// One row per preposition presented in the period, in the order the
// exercises teach them, then a total row when any was presented. `today`
// ends the seven days.
std::vector<Row> table(const std::vector<HistoryStore::Exercise> &history, Period period, const QDate &today);

// The median of the values (the mean of the middle two for an even count).
std::optional<qint64> median(std::vector<qint64> values);

struct Day {
    QDate day;
    // Preposition -> share (0..1) of its presentations that day solved
    // without a hint; only prepositions presented that day.
    std::map<QString, double> share;
};
// The days the child played, oldest first.
std::vector<Day> daily(const std::vector<HistoryStore::Exercise> &history);
} // namespace HistoryStats

// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryStats.h"

#include "history/Preposition.h"

#include <algorithm>

namespace {
struct Tally {
    HistoryStats::Row row;
    std::vector<qint64> times;

    void add(const HistoryStore::Exercise &e)
    {
        ++row.presented;
        if (e.firstTryWithoutHint())
            ++row.firstTryWithoutHint;
        if (e.solved && e.hint != HistoryStore::Hint::None)
            ++row.withHint;
        if (e.ending == HistoryStore::Ending::Skipped)
            ++row.skipped;
        if (e.solved && e.ms >= 0)
            times.push_back(e.ms);
    }
    HistoryStats::Row done()
    {
        row.medianMs = HistoryStats::median(times);
        return row;
    }
};

int orderOf(const QString &preposition)
{
    const int i = int(Preposition::all().indexOf(preposition));
    return i < 0 ? int(Preposition::all().size()) : i;
}
} // namespace

// The vector is taken by value, so sorting it leaves the caller's values untouched. {3,1,2} sorts
// to {1,2,3} and gives values[1] = 2. {4,1,3,2} sorts to {1,2,3,4} and gives (2+3)/2 = 2, because
// integer division truncates.
std::optional<qint64> HistoryStats::median(std::vector<qint64> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    if (values.size() % 2)
        return values[mid];
    return (values[mid - 1] + values[mid]) / 2;
}

std::vector<HistoryStats::Row> HistoryStats::table(const std::vector<HistoryStore::Exercise> &history, Period period,
                                                   const QDate &today)
{
    // With an empty history lastSession stays 0, and every other period then yields no rows
    // anyway.
    qint64 lastSession = 0;
    for (const auto &e : history)
        lastSession = std::max(lastSession, e.session);
    // Six days back plus today makes seven calendar days, both ends included: with today the 10th
    // of a month, the 4th through the 10th count.
    const QDate weekStart = today.addDays(-6);
    auto inPeriod = [&](const HistoryStore::Exercise &e) {
        switch (period) {
        case Period::LastSession:
            return e.session == lastSession;
        case Period::LastSevenDays: {
            const QDate d = e.presentedAt.date();
            return d >= weekStart && d <= today;
        }
        case Period::AllTime:
            break;
        }
        return true;
    };
    // The std::map orders the tallies by preposition text; the stable_sort below then reorders
    // them by teaching order.
    std::map<QString, Tally> per;
    Tally total;
    for (const auto &e : history) {
        if (!inPeriod(e))
            continue;
        // operator[] creates a tally on the first exercise of a preposition, so only prepositions
        // actually presented in the period get a row.
        Tally &t = per[e.preposition];
        t.row.preposition = e.preposition;
        t.add(e);
        total.add(e);
    }
    std::vector<Row> out;
    // done() fills medianMs from the gathered times; the total tally collects every exercise, so
    // its median is over all solved ones in the period.
    for (auto &[name, t] : per)
        out.push_back(t.done());
    // Prepositions missing from Preposition::all() get its size as their order and so sort after
    // all known ones, keeping their alphabetical order among themselves.
    std::stable_sort(out.begin(), out.end(),
                     [](const Row &a, const Row &b) { return orderOf(a.preposition) < orderOf(b.preposition); });
    // The total row keeps an empty preposition because it is never assigned one; with nothing in
    // the period the result is an empty vector.
    if (total.row.presented > 0)
        out.push_back(total.done());
    return out;
}

std::vector<HistoryStats::Day> HistoryStats::daily(const std::vector<HistoryStore::Exercise> &history)
{
    std::map<QDate, std::map<QString, std::pair<int, int>>> counts; // day -> preposition -> (without hint, all)
    for (const auto &e : history) {
        auto &c = counts[e.presentedAt.date()][e.preposition];
        ++c.second;
        // Unlike firstTryWithoutHint this ignores the number of drags: any solved exercise with no
        // hint counts.
        if (e.solved && e.hint == HistoryStore::Hint::None)
            ++c.first;
    }
    std::vector<Day> out;
    for (const auto &[day, per] : counts) {
        Day d{day, {}};
        // c.second is at least 1 for every entry, since an entry exists only after one increment.
        // For example, 3 presentations with 2 solved without a hint give 2/3.
        for (const auto &[p, c] : per)
            d.share[p] = double(c.first) / c.second;
        out.push_back(std::move(d));
    }
    return out;
}

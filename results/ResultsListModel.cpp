// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsListModel.h"

#include "core/SessionResults.h"

namespace {
using Entry = SessionResults::Entry;

// A repeated exercise reads differently depending on whether it had been solved before it was
// repeated.
QString endingText(const Entry &e)
{
    switch (e.ending) {
    case SessionResults::Ending::Open:
        return QStringLiteral("w toku");
    case SessionResults::Ending::Solved:
        return QStringLiteral("rozwiązane");
    case SessionResults::Ending::Skipped:
        return QStringLiteral("pominięte (X)");
    case SessionResults::Ending::Repeated:
        return e.solved ? QStringLiteral("rozwiązane, powtórzone (@)") : QStringLiteral("powtórzone (@)");
    case SessionResults::Ending::Closed:
        return QStringLiteral("przerwane (ZAMKNIJ)");
    }
    // Reached only for an ending the switch does not list. That ending gets an empty cell.
    return QString();
}

// Unsolved exercises have an empty hint cell, whatever their hint field holds.
QString hintText(const Entry &e)
{
    if (!e.solved)
        return QString();
    switch (e.hint) {
    case SessionResults::Hint::None:
        return QStringLiteral("bez podpowiedzi");
    case SessionResults::Hint::Automatic:
        return QStringLiteral("automatyczna");
    case SessionResults::Hint::Key:
        return QStringLiteral("klawisz ?");
    }
    return QString();
}

// Both the window and the file read their cells from here. forFile only adds the date to the time
// of presentation.
QString cell(const Entry &e, int column, bool forFile)
{
    switch (column) {
    case ResultsListModel::Number:
        return QString::number(e.exercise);
    case ResultsListModel::Command:
        return e.command;
    case ResultsListModel::PresentedAt:
        return e.presentedAt.toString(forFile ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("HH:mm:ss"));
    case ResultsListModel::Ending:
        return endingText(e);
    case ResultsListModel::Hint:
        return hintText(e);
    case ResultsListModel::Seconds:
        // The time is blank until the exercise is solved.
        return e.solved ? QString::number(e.secondsToSolution()) : QString();
    case ResultsListModel::Drags:
        return QString::number(e.drags);
    default:
        return QString();
    }
}
} // namespace

// The model keeps only a reference, so the results must outlive it. Every change resets the model,
// and the rows are then rebuilt from entries() as they are read.
ResultsListModel::ResultsListModel(const SessionResults &results, QObject *parent)
    : QAbstractTableModel(parent), m_results(results)
{
    // Entries come and change while the window is open: the cycle's timers
    // run behind the adult's windows.
    connect(&results, &SessionResults::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ResultsListModel::rowCount(const QModelIndex &parent) const
{
    // The row count reads entries() directly, so it always matches the latest reset.
    return parent.isValid() ? 0 : int(m_results.entries().size());
}

int ResultsListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ResultsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto &entries = m_results.entries();
    // Newest first: with 5 entries, row 0 shows entries[4] and row 4 shows entries[0].
    const Entry &e = entries[entries.size() - 1 - std::size_t(index.row())];
    // ExportRole gives the same cells as display, except that the time also carries the date.
    if (role == Qt::DisplayRole || role == ExportRole)
        return cell(e, index.column(), role == ExportRole);
    if (role == Qt::TextAlignmentRole) {
        // Only number, seconds and drags are right-aligned.
        const bool numeric = index.column() == Number || index.column() == Seconds || index.column() == Drags;
        return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant ResultsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // ExportRole gets the same Polish headers, so fromModel writes them into the file's header
    // row.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != ExportRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return QStringLiteral("Nr");
    case Command:
        return QStringLiteral("Polecenie");
    case PresentedAt:
        return QStringLiteral("Pokazane o");
    case Ending:
        return QStringLiteral("Zakończenie");
    case Hint:
        return QStringLiteral("Podpowiedź");
    case Seconds:
        return QStringLiteral("Czas do rozwiązania [s]");
    case Drags:
        return QStringLiteral("Przeciągnięcia");
    default:
        return {};
    }
}

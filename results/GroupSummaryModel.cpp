// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/GroupSummaryModel.h"

#include "core/SessionResults.h"

// Only a reference to the results is kept, so they must outlive the model.
GroupSummaryModel::GroupSummaryModel(const SessionResults &results, QObject *parent)
    : QAbstractTableModel(parent), m_results(results)
{
    connect(&results, &SessionResults::changed, this,
            [this] { emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole}); });
}

int GroupSummaryModel::rowCount(const QModelIndex &parent) const
{
    // A flat table with one row per group; a valid parent has no children.
    return parent.isValid() ? 0 : SessionResults::kGroups;
}

int GroupSummaryModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant GroupSummaryModel::data(const QModelIndex &index, int role) const
{
    // Rows past the groups give no data, which guards the cast to Group below.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Every cell is right-aligned, being a count.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The row number is cast straight to a Group, so the row order follows the enum's order. The
    // counts are fetched anew at each call, not cached.
    const SessionResults::Counts c = m_results.summary(SessionResults::Group(index.row()));
    switch (index.column()) {
    case Presented:
        return c.presented;
    case Solved:
        return c.solved();
    case Skipped:
        return c.skipped;
    default:
        return {};
    }
}

QVariant GroupSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Roles other than display fall back to Qt's default header data.
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        switch (section) {
        case Presented:
            return QStringLiteral("Pokazane");
        case Solved:
            return QStringLiteral("Rozwiązane");
        case Skipped:
            return QStringLiteral("Pominięte");
        default:
            return {};
        }
    }
    // Vertical headers name the group of each row. A section outside the named groups falls out of
    // the switch and gets no label.
    switch (SessionResults::Group(section)) {
    case SessionResults::Group::Table:
        return QStringLiteral("stół");
    case SessionResults::Group::Box:
        return QStringLiteral("pudełko");
    case SessionResults::Group::Shelf:
        return QStringLiteral("półka");
    case SessionResults::Group::Floor:
        return QStringLiteral("podłoga");
    case SessionResults::Group::Hanging:
        return QStringLiteral("wieszanie (obrazek, lampa)");
    }
    return {};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/PrepositionStatsModel.h"

#include <QFont>

PrepositionStatsModel::PrepositionStatsModel(QObject *parent) : QAbstractTableModel(parent) {}

// A model reset makes the attached views drop every old row. The rows are taken by value and moved
// in.
void PrepositionStatsModel::setRows(std::vector<HistoryStats::Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Rounds to the nearest tenth of a second: 4449 ms gives (4449+50)/100 = 44 tenths, shown as
// "4,4"; 4450 ms gives 45 tenths, shown as "4,5".
QString PrepositionStatsModel::seconds(qint64 ms)
{
    const qint64 tenths = (ms + 50) / 100;
    return QString::number(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10);
}

int PrepositionStatsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PrepositionStatsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PrepositionStatsModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows past the end of m_rows, for example from an index kept across a reset.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const HistoryStats::Row &r = m_rows[std::size_t(index.row())];
    // An empty preposition marks the totals row. It is drawn bold and labelled "razem".
    const bool total = r.preposition.isEmpty();
    if (role == Qt::FontRole && total) {
        QFont f;
        f.setBold(true);
        return f;
    }
    // The preposition column is left-aligned and the numbers are right-aligned, with the same rule
    // for every row.
    if (role == Qt::TextAlignmentRole)
        return int((index.column() == Preposition ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Preposition:
        return total ? QStringLiteral("razem") : r.preposition;
    case Presented:
        return r.presented;
    case FirstTry:
        return r.firstTryWithoutHint;
    case WithHint:
        return r.withHint;
    case Skipped:
        return r.skipped;
    case MedianTime:
        // A row with no median shows an en dash instead of a time.
        return r.medianMs ? seconds(*r.medianMs) : QStringLiteral("–");
    default:
        return {};
    }
}

QVariant PrepositionStatsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Preposition:
        return QStringLiteral("Przyimek");
    case Presented:
        return QStringLiteral("Pokazane");
    case FirstTry:
        return QStringLiteral("Za pierwszym razem,\nbez podpowiedzi");
    case WithHint:
        return QStringLiteral("Z podpowiedzią");
    case Skipped:
        return QStringLiteral("Pominięte");
    case MedianTime:
        return QStringLiteral("Mediana czasu [s]");
    default:
        return {};
    }
}

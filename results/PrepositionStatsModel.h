// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's history per preposition for one period, as a table: presented,
// solved at the first drag without a hint, solved with a hint, skipped, and
// the median time to a solution; the last row adds them all up.
#include "history/HistoryStats.h"

#include <QAbstractTableModel>

class PrepositionStatsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Preposition, Presented, FirstTry, WithHint, Skipped, MedianTime, ColumnCount };

    explicit PrepositionStatsModel(QObject *parent = nullptr);
    void setRows(std::vector<HistoryStats::Row> rows);

    // "4,5": seconds with one decimal and a Polish decimal comma.
    static QString seconds(qint64 ms);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<HistoryStats::Row> m_rows;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results per group of exercises (table, box, shelf, floor, and the
// hanging ones: picture and lamp): presented, solved, skipped.
#include <QAbstractTableModel>

class SessionResults;

class GroupSummaryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Presented, Solved, Skipped, ColumnCount };

    explicit GroupSummaryModel(const SessionResults &results, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SessionResults &m_results;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results list for the adult's window and the results file: one row per
// exercise presented, newest first, in Polish. The file takes each cell's
// ExportRole, which differs from what the window shows only in the time of
// presentation (the window shows the time of day, the file the date as well).
#include <QAbstractTableModel>

class SessionResults;

class ResultsListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Number, Command, PresentedAt, Ending, Hint, Seconds, Drags, ColumnCount };
    static constexpr int ExportRole = Qt::UserRole;

    explicit ResultsListModel(const SessionResults &results, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SessionResults &m_results;
};

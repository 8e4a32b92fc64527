// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings window's exercise list as a table model over the window's copy
// of the exercise table: one row for each of the 42 exercises, with its
// caption, the four flags (include, hint, voice, text) as check boxes, its
// weight 1..9 and the share of the exercises it will get.
#include "core/SettingsRecords.h"

#include <QAbstractTableModel>

class ExerciseListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Caption, Include, Hint, Voice, Text, Weight, Share, ColumnCount };

    explicit ExerciseListModel(QObject *parent = nullptr);

    const TExerciseTable &table() const { return m_table; }
    // Replaces the whole table; the views show it at once.
    void setTable(const TExerciseTable &table);

    // Whether every row's box of a flag column is checked, and setting them all.
    bool wholeColumn(Column c) const;
    void setWholeColumn(Column c, bool on);
    // Whether every weight is w, and setting them all.
    bool allWeights(int w) const;
    void setAllWeights(int w);
    // Steps the weight of row `row` by +1 or -1 within 1..9.
    void stepWeight(int row, int step);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Any flag or weight changed (by the adult or by a whole column).
    void tableChanged();

private:
    static std::uint8_t TExerciseRecord::*flagOf(Column c);
    void changedRows(int first, int last, Column from, Column to);

    TExerciseTable m_table{};
};

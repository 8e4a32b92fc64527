// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings window's scrolling exercise list: a table view over the
// exercise list model, rows 40 pixels apart as the list always had them, no
// grid, no headers (the window's column captions and boxes stand above it),
// scrolling up and down only. Arrow keys move between cells, Space toggles a
// box, "-" and "+" step a weight; Tab leaves the list.
#include <QTableView>

class ExerciseListModel;

class ExerciseListView : public QTableView
{
    Q_OBJECT

public:
    explicit ExerciseListView(QWidget *parent = nullptr);

    ExerciseListModel *exercises() const;
    void setExercises(ExerciseListModel *model);

    static constexpr int kRowHeight = 40;
    // The widths of the columns, caption first.
    static int columnWidth(int column);
    // Everything across: the columns and the vertical scroll bar.
    int neededWidth() const;

    // Where row `row`'s parts stand, in the viewport's coordinates.
    QRect cell(int row, int column) const;
    QRect checkBox(int row, int column) const;
    QRect minusButton(int row) const;
    QRect plusButton(int row) const;
};

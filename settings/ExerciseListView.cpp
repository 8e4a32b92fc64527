// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExerciseListView.h"

#include "settings/ExerciseListDelegate.h"
#include "settings/ExerciseListModel.h"

#include <QHeaderView>
#include <QScrollBar>

ExerciseListView::ExerciseListView(QWidget *parent) : QTableView(parent)
{
    // The delegate draws the cells; checkBox, minusButton and plusButton below ask it for the same
    // rectangles it uses.
    setItemDelegate(new ExerciseListDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    // No editor ever opens over a cell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Backtab move focus out of the list instead of from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The minimum comes down to the row height first, so that no row is held above 40 by a larger
    // minimum from the style.
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets every column take exactly the width columnWidth gives it.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

ExerciseListModel *ExerciseListView::exercises() const { return qobject_cast<ExerciseListModel *>(model()); }

void ExerciseListView::setExercises(ExerciseListModel *m)
{
    // The model comes first: the header has sections to size only once a model supplies its
    // columns. m must not be null.
    setModel(m);
    for (int c = 0; c < ExerciseListModel::ColumnCount; ++c)
        horizontalHeader()->resizeSection(c, columnWidth(c));
    // Keyboard focus starts on row 0's include box.
    setCurrentIndex(m->index(0, ExerciseListModel::Include));
}

int ExerciseListView::columnWidth(int column)
{
    // The caption as wide as its label was, 10 pixels in; the boxes 60 apart;
    // the weight's "-", digit and "+"; the share.
    static const int widths[ExerciseListModel::ColumnCount] = {310, 60, 60, 60, 60, 72, 48};
    // column must lie in 0..6; it is not checked.
    return widths[column];
}

int ExerciseListView::neededWidth() const
{
    int w = 0;
    for (int c = 0; c < ExerciseListModel::ColumnCount; ++c)
        w += columnWidth(c);
    // The columns add up to 310 + 4 × 60 + 72 + 48 = 670; the scroll bar's hint and the frame on
    // both sides come on top.
    return w + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QRect ExerciseListView::cell(int row, int column) const { return visualRect(model()->index(row, column)); }

QRect ExerciseListView::checkBox(int row, int column) const
{
    return ExerciseListDelegate::checkRect(cell(row, column), this);
}

QRect ExerciseListView::minusButton(int row) const
{
    return ExerciseListDelegate::minusRect(cell(row, ExerciseListModel::Weight));
}

QRect ExerciseListView::plusButton(int row) const
{
    return ExerciseListDelegate::plusRect(cell(row, ExerciseListModel::Weight));
}

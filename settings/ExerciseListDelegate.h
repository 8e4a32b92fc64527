// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws and works the cells of the exercise list: a check box in each flag
// cell, toggled by a click anywhere in the cell or by Space; in the weight
// cell a "-" button, the digit and a "+" button, which step the weight by a
// click or by the keys "-" and "+". The list makes no widget per row: with 42
// rows of eight controls each, the widgets cost more than the rest of the
// program's start-up.
#include <QStyledItemDelegate>

class ExerciseListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the parts of a cell are drawn, in the cell's coordinates system.
    static QRect checkRect(const QRect &cell, const QWidget *widget);
    static QRect minusRect(const QRect &cell);
    static QRect digitRect(const QRect &cell);
    static QRect plusRect(const QRect &cell);
    // The text's indent in the caption cell.
    static constexpr int kCaptionIndent = 10;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

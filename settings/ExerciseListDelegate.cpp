// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExerciseListDelegate.h"

#include "settings/ExerciseListModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {
// The sizes the list's rows always had: buttons 22 x 23, the digit 18 x 24.
constexpr int kButtonW = 22;
constexpr int kButtonH = 23;
constexpr int kDigitW = 18;
constexpr int kDigitH = 24;

// Without a widget, the application's style is used.
const QStyle *styleOf(const QWidget *w) { return w ? w->style() : QApplication::style(); }

bool isFlag(const QModelIndex &index)
{
    const int c = index.column();
    // The flag columns are the contiguous range Include..Text of the model's Column enum.
    return c >= ExerciseListModel::Include && c <= ExerciseListModel::Text;
}

void toggle(QAbstractItemModel *model, const QModelIndex &index)
{
    // The current state is read and its opposite written back through setData, so a partially
    // checked box becomes checked.
    const bool on = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void step(QAbstractItemModel *model, const QModelIndex &index, int by)
{
    // Only an ExerciseListModel can step a weight; any other model ignores the step.
    if (auto *m = qobject_cast<ExerciseListModel *>(model))
        m->stepWeight(index.row(), by);
}
} // namespace

QRect ExerciseListDelegate::checkRect(const QRect &cell, const QWidget *widget)
{
    const QStyle *s = styleOf(widget);
    const int w = s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    const int h = s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
    // The indicator sits 2 px in from the cell's left edge and is centred vertically.
    return QRect(cell.x() + 2, cell.y() + (cell.height() - h) / 2, w, h);
}

QRect ExerciseListDelegate::minusRect(const QRect &cell)
{
    return QRect(cell.x(), cell.y() + (cell.height() - kButtonH) / 2, kButtonW, kButtonH);
}

QRect ExerciseListDelegate::digitRect(const QRect &cell)
{
    // The digit starts 2 px right of the minus button: at x + 24 for a cell at x.
    return QRect(cell.x() + kButtonW + 2, cell.y() + (cell.height() - kDigitH) / 2, kDigitW, kDigitH);
}

QRect ExerciseListDelegate::plusRect(const QRect &cell)
{
    const QRect d = digitRect(cell);
    // QRect::right() is left + width - 1. For a cell at x = 0 the digit's right edge is 41, so "+"
    // starts at 45. With a cell 30 high, both buttons start at y = (30 - 23)/2 = 3.
    return QRect(d.right() + 4, cell.y() + (cell.height() - kButtonH) / 2, kButtonW, kButtonH);
}

void ExerciseListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *w = option.widget;
    const QStyle *style = styleOf(w);
    // The focus frame is drawn 1 px inside the cell and only on the focused cell.
    const bool focused = option.state & QStyle::State_HasFocus;
    auto focusFrame = [&] {
        if (!focused)
            return;
        QStyleOptionFocusRect f;
        f.initFrom(w);
        f.rect = option.rect.adjusted(1, 1, -1, -1);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &f, painter, w);
    };
    if (isFlag(index)) {
        QStyleOptionButton box;
        box.initFrom(w);
        box.rect = checkRect(option.rect, w);
        // The box is always drawn enabled; only the check state comes from the model.
        box.state = QStyle::State_Enabled
                    | (index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On
                                                                                             : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, w);
        focusFrame();
        return;
    }
    if (index.column() == ExerciseListModel::Weight) {
        // Both buttons are always drawn raised, since the delegate keeps no pressed state.
        for (const auto &[rect, text] : {std::pair{minusRect(option.rect), QStringLiteral("-")},
                                         std::pair{plusRect(option.rect), QStringLiteral("+")}}) {
            QStyleOptionButton b;
            b.initFrom(w);
            b.rect = rect;
            b.text = text;
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButton, &b, painter, w);
        }
        const QRect d = digitRect(option.rect);
        QStyleOptionFrame frame;
        frame.initFrom(w);
        frame.rect = d;
        frame.lineWidth = 1;
        frame.state = QStyle::State_Sunken;
        // The digit box is filled with the base colour before the line-edit frame is drawn, and
        // the weight is written in 8 pt bold.
        painter->fillRect(d, option.palette.color(QPalette::Base));
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, painter, w);
        QFont f = option.font;
        f.setPointSize(8);
        f.setBold(true);
        // Saving and restoring the painter keeps the font and pen from leaking into later cells.
        painter->save();
        painter->setFont(f);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(d, Qt::AlignCenter, index.data().toString());
        painter->restore();
        focusFrame();
        return;
    }
    QStyleOptionViewItem o = option;
    // sizeHint adds the same indent to the caption column, so the shifted text isn't cut.
    if (index.column() == ExerciseListModel::Caption)
        o.rect.adjust(kCaptionIndent, 0, 0, 0);
    // The list has no selection to show: only the focus frame.
    o.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, o, index);
}

QSize ExerciseListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() == ExerciseListModel::Caption)
        s.rwidth() += kCaptionIndent;
    return s;
}

bool ExerciseListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    const bool flag = isFlag(index);
    const bool weight = index.column() == ExerciseListModel::Weight;
    // Cells other than flags and the weight get the default handling.
    if (!flag && !weight)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *e = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the cell counts.
        if (e->button() != Qt::LeftButton || !option.rect.contains(e->position().toPoint()))
            return false;
        const QPoint p = e->position().toPoint();
        if (flag)
            toggle(model, index);
        else if (minusRect(option.rect).contains(p))
            step(model, index, -1);
        else if (plusRect(option.rect).contains(p))
            step(model, index, +1);
        // A click in a weight cell is consumed even when it lands on the digit and steps nothing.
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // A double click is two clicks, each counted on its release.
        return true;
    case QEvent::KeyPress: {
        const auto *e = static_cast<QKeyEvent *>(event);
        // In a flag cell, Space or Select toggles the box.
        if (flag && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Select)) {
            toggle(model, index);
            return true;
        }
        // Key_Equal steps the weight up just as Plus does.
        if (weight && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal)) {
            step(model, index, +1);
            return true;
        }
        // A typed en dash steps the weight down just as Minus does.
        if (weight && (e->key() == Qt::Key_Minus || e->text() == QStringLiteral("–"))) {
            step(model, index, -1);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExerciseListModel.h"

#include "core/Distributor.h"
#include "core/Exercises.h"
#include "core/Settings.h"

#include <QFont>
#include <algorithm>
#include <cmath>

// The model starts from the default exercise table.
ExerciseListModel::ExerciseListModel(QObject *parent)
    : QAbstractTableModel(parent), m_table(Settings::defaultExercises())
{
}

std::uint8_t TExerciseRecord::*ExerciseListModel::flagOf(Column c)
{
    // Each flag column maps to a pointer to its record field. Every other column gives nullptr,
    // which callers test before use.
    switch (c) {
    case Include:
        return &TExerciseRecord::Include;
    case Hint:
        return &TExerciseRecord::Hint;
    case Voice:
        return &TExerciseRecord::Voice;
    case Text:
        return &TExerciseRecord::Text;
    default:
        return nullptr;
    }
}

void ExerciseListModel::changedRows(int first, int last, Column from, Column to)
{
    emit dataChanged(index(first, from), index(last, to));
    // Including, excluding or weighting one exercise changes every share.
    if (to >= Include && from <= Weight)
        emit dataChanged(index(0, Share), index(kExerciseCount - 1, Share));
    // tableChanged is emitted for every change, including a whole-table replace.
    emit tableChanged();
}

void ExerciseListModel::setTable(const TExerciseTable &table)
{
    m_table = table;
    // After the whole table is replaced, every row is reported changed from Include to Share.
    changedRows(0, kExerciseCount - 1, Include, Share);
}

bool ExerciseListModel::wholeColumn(Column c) const
{
    const auto field = flagOf(c);
    // The result is false for a column that isn't a flag. For a flag column it is true only when
    // every record has the field non-zero.
    return field && std::all_of(m_table.begin(), m_table.end(), [field](const TExerciseRecord &r) { return r.*field; });
}

void ExerciseListModel::setWholeColumn(Column c, bool on)
{
    const auto field = flagOf(c);
    if (!field)
        return;
    for (TExerciseRecord &r : m_table)
        r.*field = on ? 1 : 0;
    changedRows(0, kExerciseCount - 1, c, c);
}

bool ExerciseListModel::allWeights(int w) const
{
    return std::all_of(m_table.begin(), m_table.end(), [w](const TExerciseRecord &r) { return weightOf(r) == w; });
}

void ExerciseListModel::setAllWeights(int w)
{
    for (TExerciseRecord &r : m_table) {
        r.FreqLength = 1;
        // A weight is kept as one digit character: FreqLength 1 and FreqChar '0' + w. w is clamped
        // to 1..9, so 12 is stored as '9'.
        r.FreqChar = std::uint8_t('0' + std::clamp(w, 1, 9));
    }
    changedRows(0, kExerciseCount - 1, Weight, Weight);
}

void ExerciseListModel::stepWeight(int row, int step)
{
    // An out-of-range row is ignored. A step that would leave 1..9 does nothing, and the change
    // goes through setData so its signals are emitted.
    if (row < 0 || row >= kExerciseCount)
        return;
    const int w = weightOf(m_table[std::size_t(row)]) + step;
    if (w >= 1 && w <= 9)
        setData(index(row, Weight), w, Qt::EditRole);
}

// The table is flat: an index with a valid parent has no children.
int ExerciseListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kExerciseCount; }

int ExerciseListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ExerciseListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // n is the 1-based exercise number used by Exercises and by the shares array.
    const int n = index.row() + 1;
    const TExerciseRecord &r = m_table[std::size_t(index.row())];
    const auto column = Column(index.column());
    switch (column) {
    case Caption:
        if (role == Qt::DisplayRole)
            return Exercises::rowCaption(std::int16_t(n));
        if (role == Qt::FontRole && Exercises::startsSection(std::int16_t(n))) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Include:
    case Hint:
    case Voice:
    case Text: {
        // tips is indexed by column - Include, so it follows the Include, Hint, Voice, Text order.
        static const QString tips[] = {QStringLiteral("czy ćwiczyć?"), QStringLiteral("podpowiedź"),
                                       QStringLiteral("głos"), QStringLiteral("wypisz tekst")};
        if (role == Qt::CheckStateRole)
            return r.*flagOf(column) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole)
            return tips[column - Include];
        return {};
    }
    case Weight:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return weightOf(r);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("częstotliwość występowania: jak często, w porównaniu z innymi");
        return {};
    case Share:
        if (role == Qt::DisplayRole) {
            // An excluded exercise shows an empty share.
            if (!r.Include)
                return QString();
            // All the shares are recomputed from the whole table on each display request. The
            // percentage is rounded to the nearest whole number, with halves going up: 0.125 shows
            // as 13 %.
            const double share = Distributor::shares(m_table)[std::size_t(n)];
            return QString::number(std::lround(share * 100)) + QStringLiteral(" %");
        }
        if (role == Qt::ToolTipRole)
            return QStringLiteral("jaką część wszystkich ćwiczeń stanowi to ćwiczenie");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case ColumnCount:
        break;
    }
    return {};
}

bool ExerciseListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    TExerciseRecord &r = m_table[std::size_t(index.row())];
    const auto column = Column(index.column());
    if (const auto field = flagOf(column); field && role == Qt::CheckStateRole) {
        const std::uint8_t on = value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
        // An unchanged value is accepted without emitting any signal.
        if (r.*field == on)
            return true;
        r.*field = on;
    } else if (column == Weight && role == Qt::EditRole) {
        // Weights outside 1..9 are clamped before storing.
        const int w = std::clamp(value.toInt(), 1, 9);
        if (weightOf(r) == w)
            return true;
        r.FreqLength = 1;
        r.FreqChar = std::uint8_t('0' + w);
    } else {
        // Any other column and role pair is refused.
        return false;
    }
    // Only the edited cell is reported, plus the share column when the edit affects it.
    changedRows(index.row(), index.row(), column, column);
    return true;
}

Qt::ItemFlags ExerciseListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Flag cells are user-checkable and the weight cell is editable. Every valid cell is enabled
    // and selectable.
    if (flagOf(Column(index.column())))
        f |= Qt::ItemIsUserCheckable;
    if (index.column() == Weight)
        f |= Qt::ItemIsEditable;
    return f;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ExerciseList.h"

#include "settings/ExerciseListView.h"
#include "settings/UParametry.h"

#include <QTest>

namespace {
// Scrolls exercise n's row (model row n - 1, since exercises count from 1) into sight before
// asking part for its rectangle. The centre is therefore taken after the scroll, in the viewport's
// current coordinates.
QPoint inSight(TFParametry &w, int n, const std::function<QRect(const ExerciseListView &)> &part)
{
    ExerciseListView &v = *w.FrCwiczenia;
    v.scrollTo(v.model()->index(n - 1, 0));
    return part(v).center();
}

// Sends a press and release with no modifiers to the view's viewport, the widget whose coordinates
// inSight returns.
void clickAt(TFParametry &w, const QPoint &p) { QTest::mouseClick(w.FrCwiczenia->viewport(), Qt::LeftButton, {}, p); }
} // namespace

void ExerciseList::clickBox(TFParametry &w, int n, ExerciseListModel::Column column)
{
    clickAt(w, inSight(w, n, [&](const ExerciseListView &v) { return v.checkBox(n - 1, column); }));
}

void ExerciseList::clickMinus(TFParametry &w, int n)
{
    clickAt(w, inSight(w, n, [&](const ExerciseListView &v) { return v.minusButton(n - 1); }));
}

void ExerciseList::clickPlus(TFParametry &w, int n)
{
    clickAt(w, inSight(w, n, [&](const ExerciseListView &v) { return v.plusButton(n - 1); }));
}

bool ExerciseList::checked(const TFParametry &w, int n, ExerciseListModel::Column column)
{
    // Reads the model rather than the view, so the answer does not depend on whether the row is
    // scrolled into sight.
    return w.Exercises->index(n - 1, column).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
}

int ExerciseList::weight(const TFParametry &w, int n)
{
    // The display text converted to a number; QVariant::toInt gives 0 when the text is not a
    // number.
    return w.Exercises->index(n - 1, ExerciseListModel::Weight).data().toInt();
}

QString ExerciseList::share(const TFParametry &w, int n)
{
    return w.Exercises->index(n - 1, ExerciseListModel::Share).data().toString();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/Preposition.h"

#include "core/Exercises.h"

// Exercises::find returns null for a number it does not know, which yields an empty text.
QString Preposition::of(std::int16_t exercise)
{
    const Exercises::Entry *e = Exercises::find(exercise);
    return e ? Exercises::label(e->preposition) : QString();
}

const QStringList &Preposition::all()
{
    // Built once, on the first call, in the order of Exercises::Preposition's values 0 to
    // kPrepositionCount - 1.
    static const QStringList list = [] {
        QStringList out;
        for (int p = 0; p < Exercises::kPrepositionCount; ++p)
            out << Exercises::label(Exercises::Preposition(p));
        return out;
    }();
    return list;
}

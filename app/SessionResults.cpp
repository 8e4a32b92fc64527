// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SessionResults.h"

#include "app/Catalogue.h"

#include <algorithm>

int SessionResults::Entry::secondsToSolution() const
{
    return msToSolution < 0 ? -1 : int((msToSolution + 500) / 1000);
}

SessionResults::SessionResults(QObject *parent) : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); })
{
}

void SessionResults::setClock(Clock clock) { m_clock = std::move(clock); }

SessionResults::Entry *SessionResults::running() { return m_running ? &m_entries.back() : nullptr; }

void SessionResults::presented(std::int16_t n, bool automaticHint)
{
    Entry e;
    e.exercise = n;
    e.command = Catalogue::text(n);
    e.presentedAt = m_clock();
    m_entries.push_back(e);
    m_running = true;
    m_hintShowing = automaticHint;
    m_hintKeyUsed = false;
    emit changed();
}

void SessionResults::dragStarted()
{
    Entry *e = running();
    if (!e || e->solved)
        return;
    ++e->drags;
    emit changed();
}

void SessionResults::hintKeyPressed()
{
    const Entry *e = running();
    if (!e || e->solved)
        return;
    m_hintShowing = !m_hintShowing;
    m_hintKeyUsed = true;
}

void SessionResults::solved()
{
    Entry *e = running();
    if (!e || e->solved)
        return;
    e->solved = true;
    e->ending = Ending::Solved;
    // A clock set back while the exercise ran gives no negative time.
    e->msToSolution = std::max<qint64>(0, e->presentedAt.msecsTo(m_clock()));
    e->hint = !m_hintShowing ? Hint::None : m_hintKeyUsed ? Hint::Key : Hint::Automatic;
    emit changed();
}

void SessionResults::leave(Ending unsolvedEnding, Ending solvedEnding)
{
    Entry *e = running();
    if (!e)
        return;
    e->ending = e->solved ? solvedEnding : unsolvedEnding;
    m_running = false;
    emit changed();
}

void SessionResults::skipKeyPressed() { leave(Ending::Skipped, Ending::Solved); }

void SessionResults::repeatKeyPressed() { leave(Ending::Repeated, Ending::Repeated); }

// The forward key shows only after a solution; an unsolved exercise left
// another way is the adult's doing.
void SessionResults::forwardKeyPressed() { leave(Ending::Closed, Ending::Solved); }

// "ZAMKNIJ" restarts or replaces the exercise through the repeat or forward
// key's handler; the exercise is already left by then, so those do nothing.
void SessionResults::settingsClosed() { leave(Ending::Closed, Ending::Solved); }

namespace {
void add(SessionResults::Counts &c, const SessionResults::Entry &e)
{
    ++c.presented;
    if (e.solved)
        ++(e.hint == SessionResults::Hint::None ? c.solvedWithoutHint : c.solvedWithHint);
    if (e.ending == SessionResults::Ending::Skipped)
        ++c.skipped;
}
} // namespace

SessionResults::Counts SessionResults::summary() const
{
    Counts c;
    for (const Entry &e : m_entries)
        add(c, e);
    return c;
}

SessionResults::Counts SessionResults::summary(Group g) const
{
    Counts c;
    for (const Entry &e : m_entries)
        if (groupOf(e.exercise) == g)
            add(c, e);
    return c;
}

SessionResults::Group SessionResults::groupOf(std::int16_t n)
{
    if (IsTableExercise(n))
        return Group::Table;
    if (IsBoxExercise(n))
        return Group::Box;
    if (IsShelfExercise(n))
        return Group::Shelf;
    if (IsFloorExercise(n))
        return Group::Floor;
    // Pictures and lamps; the cycle presents nothing outside 1 to 42.
    return Group::Hanging;
}

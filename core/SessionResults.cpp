// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SessionResults.h"

#include "core/Catalogue.h"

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
    m_hintSeen = automaticHint;
    m_hintAutomatic = automaticHint;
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
    m_hintSeen = m_hintSeen || m_hintShowing;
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
    // A hint seen counts, even when the child hid it again before solving:
    // the one showing at the solution names it; otherwise the automatic one
    // if there was one, else the key's.
    if (!m_hintSeen)
        e->hint = Hint::None;
    else if (m_hintShowing)
        e->hint = m_hintKeyUsed ? Hint::Key : Hint::Automatic;
    else
        e->hint = m_hintAutomatic ? Hint::Automatic : Hint::Key;
    emit changed();
    emit ended(*e);
}

void SessionResults::leave(Ending unsolvedEnding, Ending solvedEnding)
{
    Entry *e = running();
    if (!e)
        return;
    e->ending = e->solved ? solvedEnding : unsolvedEnding;
    m_running = false;
    emit changed();
    if (!e->solved)
        emit ended(*e);
}

void SessionResults::skipKeyPressed() { leave(Ending::Skipped, Ending::Solved); }

void SessionResults::repeatKeyPressed() { leave(Ending::Repeated, Ending::Repeated); }

// The forward key shows only after a solution; an unsolved exercise left
// another way is the adult's doing.
void SessionResults::forwardKeyPressed() { leave(Ending::Closed, Ending::Solved); }

// "ZAMKNIJ" restarts or replaces the exercise through the repeat or forward
// key's handler; the exercise is already left by then, so those do nothing.
void SessionResults::settingsClosed() { leave(Ending::Closed, Ending::Solved); }

void SessionResults::programClosing() { leave(Ending::Closed, Ending::Solved); }

namespace {
void add(SessionResults::Counts &c, const SessionResults::Entry &e)
{
    ++c.presented;
    if (e.solved)
        ++(e.hint == SessionResults::Hint::None ? c.solvedWithoutHint : c.solvedWithHint);
    if (e.solved)
        return;
    if (e.ending == SessionResults::Ending::Skipped)
        ++c.skipped;
    else if (e.ending == SessionResults::Ending::Open)
        ++c.running;
    else
        ++c.interrupted;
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
    const Exercises::Entry *e = Exercises::find(n);
    // Pictures and lamps; the cycle presents nothing outside 1 to 42.
    if (!e)
        return Group::Hanging;
    switch (e->group) {
    case Exercises::Group::Table:
        return Group::Table;
    case Exercises::Group::Box:
        return Group::Box;
    case Exercises::Group::Shelf:
        return Group::Shelf;
    case Exercises::Group::Floor:
        return Group::Floor;
    case Exercises::Group::Picture:
    case Exercises::Group::Lamp:
        break;
    }
    return Group::Hanging;
}

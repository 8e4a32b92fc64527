// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/History.h"

#include "components/MessageSeam.h"
#include "history/Preposition.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

namespace {
// A solved entry is stored as Solved whatever came after, so one repeated after its solution still
// counts as solved; unsolved endings other than Skipped and Repeated are stored as Closed.
HistoryStore::Ending endingOf(const SessionResults::Entry &e)
{
    if (e.solved)
        return HistoryStore::Ending::Solved;
    switch (e.ending) {
    case SessionResults::Ending::Skipped:
        return HistoryStore::Ending::Skipped;
    case SessionResults::Ending::Repeated:
        return HistoryStore::Ending::Repeated;
    default:
        return HistoryStore::Ending::Closed;
    }
}

HistoryStore::Hint hintOf(const SessionResults::Entry &e)
{
    switch (e.hint) {
    case SessionResults::Hint::Automatic:
        return HistoryStore::Hint::Automatic;
    case SessionResults::Hint::Key:
        return HistoryStore::Hint::Key;
    case SessionResults::Hint::None:
        break;
    }
    return HistoryStore::Hint::None;
}
} // namespace

QString History::defaultPath()
{
    return QStringLiteral("Zasoby") + QDir::separator() + QStringLiteral("historia.sqlite");
}

History::Clock History::clockFromEnvironment()
{
    // An unset or unreadable ZIRBEL_CLOCK gives an invalid date, and so the real clock.
    const QDateTime start = QDateTime::fromString(qEnvironmentVariable("ZIRBEL_CLOCK"), Qt::ISODate);
    if (!start.isValid())
        return [] { return QDateTime::currentDateTime(); };
    // The timer is shared, so every copy of the returned function reads the same timer: started at
    // 09:00 with 90 s elapsed, it tells 09:01:30.
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    return [start, since] { return start.addMSecs(since->elapsed()); };
}

History::History(SessionResults &results, QWidget *warnOver, Clock clock, const QString &path)
    : m_results(results), m_warnOver(warnOver), m_clock(std::move(clock)), m_store(std::make_unique<HistoryStore>(path))
{
    // This is connected first, so no ended signal is missed. The first child listed plays until
    // chooseChild is called.
    connect(&results, &SessionResults::ended, this, &History::ended);
    checkStore();
    const auto all = children();
    if (!all.empty()) {
        m_child = all.front().id;
        m_childName = all.front().name;
    }
}

History::~History()
{
    // This leaves an exercise that is on screen as closed, which emits ended and queues the entry.
    // flush then writes it at once, since the queued timer does not fire once this object is
    // destroyed.
    m_results.programClosing();
    flush();
}

std::vector<HistoryStore::Child> History::children()
{
    std::vector<HistoryStore::Child> all;
    if (m_store->usable())
        all = m_store->children();
    checkStore();
    if (all.empty())
        all.push_back({0, QStringLiteral("Dziecko"), QColor(0x2e, 0x7d, 0x32)});
    return all;
}

void History::chooseChild(qint64 id)
{
    // Pending rows are written first, so exercises played before the change keep the previous
    // child and session.
    flush();
    // An id not among the children leaves the current child playing, but a new session still
    // starts.
    for (const auto &c : children())
        if (c.id == id) {
            m_child = c.id;
            m_childName = c.name;
        }
    m_session = 0;
    if (m_store->usable())
        m_session = m_store->startSession(m_child, now()).value_or(0);
    checkStore();
}

std::optional<qint64> History::addChild(const QString &name, const QColor &colour)
{
    const auto id = m_store->usable() ? m_store->addChild(name, colour) : std::nullopt;
    checkStore();
    // This is told even when the store refused the change.
    emit childrenChanged();
    return id;
}

bool History::changeChild(qint64 id, const QString &name, const QColor &colour)
{
    const bool done = m_store->usable() && m_store->changeChild(id, name, colour);
    checkStore();
    if (done && id == m_child)
        m_childName = name;
    emit childrenChanged();
    return done;
}

bool History::removeChild(qint64 id)
{
    // The child who plays stays; so does the last one.
    if (id == m_child || children().size() < 2)
        return false;
    const bool done = m_store->usable() && m_store->removeChild(id);
    checkStore();
    emit childrenChanged();
    return done;
}

void History::saveSettings(const HistoryStore::Settings &settings)
{
    // "ZAMKNIJ" with nothing changed adds nothing.
    if (m_store->usable() && m_store->lastSettings(m_child) != settings)
        m_store->saveSettings(m_child, settings, now());
    checkStore();
}

std::optional<HistoryStore::Settings> History::childSettings()
{
    const auto s = m_store->usable() ? m_store->lastSettings(m_child) : std::nullopt;
    checkStore();
    return s;
}

std::vector<HistoryStore::Exercise> History::exercises()
{
    flush();
    auto out = m_store->usable() ? m_store->exercises(m_child) : std::vector<HistoryStore::Exercise>{};
    checkStore();
    return out;
}

void History::ended(const SessionResults::Entry &entry)
{
    HistoryStore::Exercise e;
    e.child = m_child;
    e.session = m_session;
    e.presentedAt = entry.presentedAt;
    e.exercise = entry.exercise;
    e.preposition = Preposition::of(entry.exercise);
    e.command = entry.command;
    e.ending = endingOf(entry);
    e.solved = entry.solved;
    e.hint = hintOf(entry);
    e.ms = entry.solved ? entry.msToSolution : -1;
    e.drags = entry.drags;
    m_pending.push_back(std::move(e));
    // Several exercises ending within one event share a single queued flush; their session is set
    // only when they are written.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, [this] { flush(); });
    }
}

void History::flush()
{
    // The flag is cleared first, so an exercise ending later queues a new flush.
    m_flushQueued = false;
    if (m_pending.empty())
        return;
    // A session starts on the first write if chooseChild did not start one.
    if (m_store->usable() && m_session == 0)
        m_session = m_store->startSession(m_child, now()).value_or(0);
    for (const auto &e : m_pending) {
        // Once the store becomes unusable, the rows not yet written are dropped along with the
        // rest by the clear below.
        if (!m_store->usable())
            break;
        HistoryStore::Exercise row = e;
        row.session = m_session;
        m_store->record(row);
    }
    m_pending.clear();
    checkStore();
    // This is emitted after every non-empty batch, whether or not all of it was written.
    emit recorded();
}

void History::checkStore()
{
    // Only the first failure is looked at: once m_warned is set, by a NoFolder failure too,
    // nothing more is said.
    if (m_warned || m_store->usable())
        return;
    m_warned = true;
    // Without "Zasoby" the main window says so already, with all it means.
    if (m_store->failure() == HistoryStore::Failure::NoFolder)
        return;
    const QString text = m_store->failureText();
    // Said once the event under way is handled, never from inside a drag or
    // the judge.
    QTimer::singleShot(0, this, [this, text] { MessageSeam::warning(m_warnOver, text); });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's history: which child plays, and every exercise that child
// finishes written to the store. Fed by the session record's `ended` signal;
// the writing waits until the event that ended the exercise is handled, so a
// drag's release and the reward never wait for the disk. An exercise on screen
// when the program closes is written as closed.
//
// A store that cannot be used is said once, in a warning over the main
// window, and the child plays on unrecorded. Days and times come from a clock
// the tests replace.
#include "core/SessionResults.h"
#include "history/HistoryStore.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class History : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // The store's file, relative to the current directory.
    static QString defaultPath();
    // The real clock; or, where ZIRBEL_CLOCK gives a date and time
    // ("2026-12-01T09:00:00"), a clock started then and running at the real
    // pace, so that real-window tests can play on the days they need.
    static Clock clockFromEnvironment();

    History(SessionResults &results, QWidget *warnOver, Clock clock, const QString &path = defaultPath());
    ~History() override;

    HistoryStore &store() { return *m_store; }
    bool recording() const { return m_store->usable(); }
    QDateTime now() const { return m_clock(); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The children to choose from; with no usable store, the one default child.
    std::vector<HistoryStore::Child> children();
    // The child who plays from now on; a new session starts.
    void chooseChild(qint64 id);
    qint64 child() const { return m_child; }
    QString childName() const { return m_childName; }

    // Changes to the children, told on to whoever lists them.
    std::optional<qint64> addChild(const QString &name, const QColor &colour);
    bool changeChild(qint64 id, const QString &name, const QColor &colour);
    bool removeChild(qint64 id);

    void saveSettings(const HistoryStore::Settings &settings);
    std::optional<HistoryStore::Settings> childSettings();

    // The chosen child's exercises, what waits to be written included.
    std::vector<HistoryStore::Exercise> exercises();

    // Writes at once what waits to be written.
    void flush();

signals:
    void recorded();
    void childrenChanged();

private:
    void ended(const SessionResults::Entry &entry);
    // After any store operation: says a new failure once.
    void checkStore();

    SessionResults &m_results;
    QPointer<QWidget> m_warnOver;
    Clock m_clock;
    std::unique_ptr<HistoryStore> m_store;
    qint64 m_child = 0;
    QString m_childName;
    qint64 m_session = 0;
    std::vector<HistoryStore::Exercise> m_pending;
    bool m_flushQueued = false;
    bool m_warned = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The children and everything they did, kept in one SQLite file through Qt
// SQL ("Zasoby/historia.sqlite"). Each finished exercise is one row written in
// a transaction of its own; rows are only ever added, never changed, so a
// crash or a power cut loses at most the exercise on screen. The journal is a
// write-ahead log synced in full at every commit.
//
// One program at a time writes: the store keeps the file locked while it is
// open, and a second program finds it locked. A file it cannot use (no
// folder, locked, read-only, full, damaged, written by a newer program) is
// left exactly as it is: the store reports why and refuses further work, and
// the program plays on without it. Nothing here ever deletes or recreates the
// file.
//
// The schema's version is the file's user_version; an older file is brought
// forward step by step, each step in a transaction, and nothing is dropped.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QSqlQuery;

class HistoryStore
{
public:
    static constexpr int kSchemaVersion = 2;

    enum class Failure { None, NoFolder, Locked, ReadOnly, Full, Damaged, Newer, Other };

    struct Child {
        qint64 id = 0;
        QString name;
        QColor colour;
        bool operator==(const Child &) const = default;
    };

    // How an exercise ended, as the file spells it.
    enum class Ending { Solved, Skipped, Repeated, Closed };
    enum class Hint { None, Automatic, Key };

    struct Exercise {
        qint64 child = 0;
        qint64 session = 0;
        QDateTime presentedAt;
        int exercise = 0;
        QString preposition;
        QString command;
        Ending ending = Ending::Closed;
        bool solved = false;
        Hint hint = Hint::None; // meaningful only when solved
        qint64 ms = -1;         // presentation to solution; -1 unsolved
        int drags = 0;
        // Whole seconds, rounded; -1 unsolved.
        int seconds() const { return ms < 0 ? -1 : int((ms + 500) / 1000); }
        // Solved at the first drag with no hint showing.
        bool firstTryWithoutHint() const { return solved && hint == Hint::None && drags <= 1; }
    };

    // A child's last applied settings: the two settings files' bytes, the ball
    // colour (0 green, 1 maroon, 2 red, 3 black), the picture (0 dog,
    // 1 landscape, 2 photo), the photo's path, switch access (0 off, 1 one
    // switch, 2 two switches) and the one switch's pace in milliseconds.
    struct Settings {
        QByteArray table;
        QByteArray switches;
        int ball = 0;
        int picture = 0;
        QString photo;
        int switchAccess = 0;
        int scanPaceMs = 2000;
        bool operator==(const Settings &) const = default;
    };

    // Opens (or creates) the file; see failure() for whether it can be used.
    explicit HistoryStore(const QString &path);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    bool usable() const { return m_failure == Failure::None; }
    Failure failure() const { return m_failure; }
    QString path() const { return m_path; }
    // What the adult is told, in Polish: why the history cannot be kept, and
    // that play goes on.
    QString failureText() const;

    // The children not removed, oldest first.
    std::vector<Child> children();
    std::optional<qint64> addChild(const QString &name, const QColor &colour);
    bool changeChild(qint64 id, const QString &name, const QColor &colour);
    // The child disappears from the list; what it did stays in the file.
    bool removeChild(qint64 id);

    // A new session of the child: the program's start with the child chosen.
    std::optional<qint64> startSession(qint64 child, const QDateTime &at);
    bool record(const Exercise &e);
    // The child's exercises, oldest first.
    std::vector<Exercise> exercises(qint64 child);

    bool saveSettings(qint64 child, const Settings &s, const QDateTime &at);
    std::optional<Settings> lastSettings(qint64 child);

    static QString endingCode(Ending e);
    static QString hintCode(Hint h);

private:
    bool open();
    bool migrate(int from);
    bool exec(const QString &sql);
    void prepare(QSqlQuery &q, const QString &sql);
    bool run(QSqlQuery &q);
    // The next row; false at the end or when the step failed (noted).
    bool fetch(QSqlQuery &q);
    // Everything in fn in one transaction; any failure rolls it back.
    template <typename Fn>
    bool transaction(Fn fn);
    void fail(Failure f, const QString &detail);
    void failFromError(int nativeCode, const QString &detail);

    QString m_path;
    QString m_connection;
    Failure m_failure = Failure::None;
    QString m_detail;
};

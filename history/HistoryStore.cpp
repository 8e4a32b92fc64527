// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <unistd.h>

namespace {
// SQLite's primary result codes, as the driver passes them on.
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kReadOnly = 8;
constexpr int kIoError = 10;
constexpr int kCorrupt = 11;
constexpr int kFull = 13;
constexpr int kCantOpen = 14;
constexpr int kNotADatabase = 26;

// Every stored time uses this fixed-width format of 23 characters, which timeFrom's fast path
// relies on.
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// Each version's step from the one before; index 0 makes version 1.
const char *const kMigrations[] = {
    "CREATE TABLE children ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " colour TEXT NOT NULL,"
    " created_at TEXT NOT NULL,"
    " removed INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE sessions ("
    " id INTEGER PRIMARY KEY,"
    " child INTEGER NOT NULL REFERENCES children(id),"
    " started_at TEXT NOT NULL);"
    "CREATE TABLE exercises ("
    " id INTEGER PRIMARY KEY,"
    " child INTEGER NOT NULL REFERENCES children(id),"
    " session INTEGER NOT NULL REFERENCES sessions(id),"
    " presented_at TEXT NOT NULL,"
    " day TEXT NOT NULL,"
    " exercise INTEGER NOT NULL,"
    " preposition TEXT NOT NULL,"
    " command TEXT NOT NULL,"
    " ending TEXT NOT NULL,"
    " solved INTEGER NOT NULL,"
    " hint TEXT NOT NULL,"
    " ms INTEGER NOT NULL,"
    " seconds INTEGER NOT NULL,"
    " drags INTEGER NOT NULL);"
    "CREATE INDEX exercises_by_child ON exercises(child, id);"
    "CREATE TABLE child_settings ("
    " id INTEGER PRIMARY KEY,"
    " child INTEGER NOT NULL REFERENCES children(id),"
    " saved_at TEXT NOT NULL,"
    " exercise_table BLOB NOT NULL,"
    " switches BLOB NOT NULL,"
    " ball INTEGER NOT NULL,"
    " picture INTEGER NOT NULL,"
    " photo TEXT NOT NULL);"
    "CREATE INDEX settings_by_child ON child_settings(child, id);",
    // Switch access (0 off, 1 one switch, 2 two) and the one switch's pace.
    "ALTER TABLE child_settings ADD COLUMN switch_access INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE child_settings ADD COLUMN scan_pace_ms INTEGER NOT NULL DEFAULT 2000;",
};
// Ties the number of migration steps to kSchemaVersion, so adding a step without raising the
// version, or the reverse, fails to compile.
static_assert(std::size(kMigrations) == HistoryStore::kSchemaVersion);

// "yyyy-MM-ddTHH:mm:ss.zzz" as written; read by hand, as QDateTime::fromString
// with a format costs more than the rest of reading a history.
QDateTime timeFrom(const QString &text)
{
    // Any other length goes through the slower format parse, which yields an invalid QDateTime
    // when the text does not match.
    if (text.size() != 23)
        return QDateTime::fromString(text, kTimeFormat);
    const QStringView v(text);
    // The offsets 0, 5, 8, 11, 14, 17 and 20 skip the separators '-', 'T', ':' and '.' at their
    // fixed positions.
    auto num = [&v](int from, int n) { return v.mid(from, n).toInt(); };
    return QDateTime(QDate(num(0, 4), num(5, 2), num(8, 2)), QTime(num(11, 2), num(14, 2), num(17, 2), num(20, 3)));
}

// Inverse of endingCode. Any unrecognised text, as well as "closed", reads back as Closed.
HistoryStore::Ending endingFrom(const QString &code)
{
    if (code == QLatin1String("solved"))
        return HistoryStore::Ending::Solved;
    if (code == QLatin1String("skipped"))
        return HistoryStore::Ending::Skipped;
    if (code == QLatin1String("repeated"))
        return HistoryStore::Ending::Repeated;
    return HistoryStore::Ending::Closed;
}

// Inverse of hintCode. Anything other than the two hint codes, "none" included, reads back as
// None.
HistoryStore::Hint hintFrom(const QString &code)
{
    if (code == QLatin1String("automatic"))
        return HistoryStore::Hint::Automatic;
    if (code == QLatin1String("key"))
        return HistoryStore::Hint::Key;
    return HistoryStore::Hint::None;
}
} // namespace

// The switch has no default, so a new enumerator draws a compiler warning. Closed leaves the
// switch and gets "closed" below.
QString HistoryStore::endingCode(Ending e)
{
    switch (e) {
    case Ending::Solved:
        return QStringLiteral("solved");
    case Ending::Skipped:
        return QStringLiteral("skipped");
    case Ending::Repeated:
        return QStringLiteral("repeated");
    case Ending::Closed:
        break;
    }
    return QStringLiteral("closed");
}

QString HistoryStore::hintCode(Hint h)
{
    switch (h) {
    case Hint::Automatic:
        return QStringLiteral("automatic");
    case Hint::Key:
        return QStringLiteral("key");
    case Hint::None:
        break;
    }
    return QStringLiteral("none");
}

// QSqlDatabase connection names are process-wide, so the counter gives each store its own name and
// two stores never share a connection. Every failure of open() is kept in m_failure rather than
// thrown.
HistoryStore::HistoryStore(const QString &path) : m_path(path)
{
    static std::atomic<int> serial{0};
    m_connection = QStringLiteral("zirbel-history-%1").arg(++serial);
    open();
}

// The handle from database() is a temporary that is gone before removeDatabase runs, so no handle
// to the connection is still alive when it is removed.
HistoryStore::~HistoryStore()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

// Only the first failure is kept, so errors that follow from it do not overwrite the real reason.
// From here on run, prepare, fetch and exec all refuse.
void HistoryStore::fail(Failure f, const QString &detail)
{
    if (m_failure != Failure::None)
        return;
    m_failure = f;
    m_detail = detail;
    // The file stays as it is; the connection lets go of its lock.
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::database(m_connection, false).close();
}

void HistoryStore::failFromError(int code, const QString &detail)
{
    // Extended SQLite codes keep the primary code in the low byte. For example, 778 & 0xff = 10,
    // which takes the I/O branch.
    switch (code & 0xff) {
    case kBusy:
    case kLocked:
        fail(Failure::Locked, detail);
        break;
    case kReadOnly:
        fail(Failure::ReadOnly, detail);
        break;
    case kFull:
        fail(Failure::Full, detail);
        break;
    case kCorrupt:
    case kNotADatabase:
        fail(Failure::Damaged, detail);
        break;
    case kCantOpen:
    case kIoError: {
        // A new file or its log in a folder that takes none (a read-only file
        // system, too, which refuses even root), or an old file nobody may write.
        const QFileInfo file(m_path);
        // access() checks write permission on the path itself; QFile::encodeName gives the path in
        // the file system's encoding.
        auto writable = [](const QString &p) { return ::access(QFile::encodeName(p).constData(), W_OK) == 0; };
        // The folder must be writable, and so must the file if it already exists; otherwise the
        // failure is reported as ReadOnly rather than Other.
        const bool ok = writable(file.absolutePath()) && (!file.exists() || writable(m_path));
        fail(ok ? Failure::Other : Failure::ReadOnly, detail);
        break;
    }
    default:
        fail(Failure::Other, detail);
    }
}

// Once the store has failed, this returns false without executing. A failed exec records the
// driver's text with the native code in brackets.
bool HistoryStore::run(QSqlQuery &q)
{
    if (m_failure != Failure::None)
        return false;
    if (q.exec())
        return true;
    const QSqlError e = q.lastError();
    failFromError(e.nativeErrorCode().toInt(),
                  e.text() + QStringLiteral(" [") + e.nativeErrorCode() + QLatin1Char(']'));
    return false;
}

// Nothing is returned. A failed prepare sets m_failure, so the caller's next run() returns false
// at once.
void HistoryStore::prepare(QSqlQuery &q, const QString &sql)
{
    // Preparing reads the schema: a damaged or locked file shows here first.
    if (m_failure != Failure::None || q.prepare(sql))
        return;
    const QSqlError e = q.lastError();
    failFromError(e.nativeErrorCode().toInt(),
                  e.text() + QStringLiteral(" [") + e.nativeErrorCode() + QLatin1Char(']'));
}

// q.next() returns false both at the end of the rows and on a failed step; only a valid lastError
// marks the failure.
bool HistoryStore::fetch(QSqlQuery &q)
{
    if (m_failure != Failure::None)
        return false;
    if (q.next())
        return true;
    // The end of the rows, or a step that failed.
    if (const QSqlError e = q.lastError(); e.isValid())
        failFromError(e.nativeErrorCode().toInt(),
                      e.text() + QStringLiteral(" [") + e.nativeErrorCode() + QLatin1Char(']'));
    return false;
}

// database(name, false) does not reopen a closed connection, and the m_failure check stops work
// after fail() has closed it.
bool HistoryStore::exec(const QString &sql)
{
    if (m_failure != Failure::None)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    prepare(q, sql);
    return run(q);
}

template <typename Fn>
bool HistoryStore::transaction(Fn fn)
{
    // BEGIN IMMEDIATE takes the write lock at the start, so a busy file fails here, after the busy
    // timeout, and not halfway through fn.
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    // fn may return false without any failure being noted, as changeChild does when no row
    // matches. The work is then rolled back and the store stays usable.
    if (fn() && exec(QStringLiteral("COMMIT")))
        return true;
    // The failure is already noted; the connection may be closed by now,
    // which rolls back as well.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // A raw exec is used because exec() refuses once a failure is noted; its result is ignored.
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Each step runs only if the one before succeeded. Checks that only read (folder, file type,
// integrity, version) come before anything that could write, so a file the store rejects is left
// as it was.
bool HistoryStore::open()
{
    const QFileInfo file(m_path);
    // A missing folder is reported before SQLite could create anything in it.
    if (!QFileInfo(file.absolutePath()).isDir()) {
        fail(Failure::NoFolder, file.absolutePath());
        return false;
    }
    if (file.exists() && !file.isFile()) {
        fail(Failure::Damaged, QStringLiteral("not a regular file"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) {
        fail(Failure::Other, QStringLiteral("no QSQLITE driver"));
        return false;
    }
    db.setDatabaseName(m_path);
    // A locked file is waited on for up to 1500 ms before the busy error, which becomes
    // Failure::Locked.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
    if (!db.open()) {
        failFromError(db.lastError().nativeErrorCode().toInt(), db.lastError().text());
        return false;
    }
    // The lock is held from the first access until the store closes; with it
    // the log needs no shared-memory file. Nothing is written before the file
    // is known to be sound and of a version this program knows.
    if (!exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")))
        return false;
    QSqlQuery check(db);
    prepare(check, QStringLiteral("PRAGMA quick_check"));
    if (!run(check))
        return false;
    // A sound file gives a single row reading "ok"; otherwise that first row's message becomes the
    // Damaged detail. A failure already noted by fetch keeps its own reason.
    if (!fetch(check) || check.value(0).toString() != QLatin1String("ok")) {
        if (m_failure != Failure::None)
            return false;
        fail(Failure::Damaged, check.value(0).toString());
        return false;
    }
    check.finish();
    QSqlQuery version(db);
    prepare(version, QStringLiteral("PRAGMA user_version"));
    if (!run(version) || !fetch(version))
        return false;
    const int from = version.value(0).toInt();
    version.finish();
    // A version equal to kSchemaVersion passes, and migrate then runs no steps.
    if (from > kSchemaVersion) {
        fail(Failure::Newer, QString::number(from));
        return false;
    }
    QSqlQuery mode(db);
    prepare(mode, QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!run(mode))
        return false;
    // journal_mode answers with the mode actually in effect, so any answer other than "wal" means
    // the change did not take.
    if (!fetch(mode) || mode.value(0).toString() != QLatin1String("wal")) {
        if (m_failure != Failure::None)
            return false;
        // A read-only file keeps the journal it has.
        fail(Failure::ReadOnly, QStringLiteral("journal_mode stays ") + mode.value(0).toString());
        return false;
    }
    mode.finish();
    // foreign_keys is a per-connection setting, so it has to be set on every open.
    if (!exec(QStringLiteral("PRAGMA synchronous=FULL")) || !exec(QStringLiteral("PRAGMA foreign_keys=ON")))
        return false;
    // One row at a time is written and the history is read once when shown:
    // a small page cache (64 KiB) does, and the program's memory stays flat
    // however long a child plays.
    if (!exec(QStringLiteral("PRAGMA cache_size=-64")))
        return false;
    // Brought forward if needed, and in any case written to once, which takes
    // the lock: a second program finds the file locked from now on.
    return migrate(from);
}

bool HistoryStore::migrate(int from)
{
    // kMigrations[v] takes version v to v + 1. For example, from = 1 runs only index 1, the two
    // ALTER TABLEs, and sets user_version to 2.
    for (int v = from; v < kSchemaVersion; ++v) {
        const bool done = transaction([&] {
            // Splitting on ';' works because no statement contains a semicolon of its own;
            // SkipEmptyParts drops the empty piece after the last one.
            for (const QString &statement :
                 QString::fromUtf8(kMigrations[v]).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!exec(statement))
                    return false;
            // The new user_version is set in the same transaction as its statements, so an
            // interrupted step leaves the file at the old version with none of the step applied.
            return exec(QStringLiteral("PRAGMA user_version=%1").arg(v + 1));
        });
        if (!done)
            return false;
    }
    // children() returns an empty list on failure too, so m_failure is checked next before an
    // empty list is read as "no child".
    const bool haveChild = !children().empty();
    if (m_failure != Failure::None)
        return false;
    // This transaction runs even when a child exists: BEGIN IMMEDIATE and COMMIT alone write to
    // the file.
    return transaction([&] {
        if (haveChild)
            return true;
        // The one child a fresh history starts with.
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        prepare(q, QStringLiteral("INSERT INTO children(name, colour, created_at) VALUES (?, ?, ?)"));
        q.addBindValue(QStringLiteral("Dziecko"));
        q.addBindValue(QColor(0x2e, 0x7d, 0x32).name());
        q.addBindValue(QDateTime::currentDateTime().toString(kTimeFormat));
        return run(q);
    });
}

// Returns an empty string for None. Otherwise it builds three lines joined by CRLF; only Other
// carries the recorded detail.
QString HistoryStore::failureText() const
{
    QString why;
    switch (m_failure) {
    case Failure::None:
        return QString();
    case Failure::NoFolder:
        why = QStringLiteral("brak katalogu Zasoby.");
        break;
    case Failure::Locked:
        why = QStringLiteral("plik historii jest zajęty przez inny uruchomiony program Zirbel.");
        break;
    case Failure::ReadOnly:
        why = QStringLiteral("plik historii lub jego katalog jest tylko do odczytu.");
        break;
    case Failure::Full:
        why = QStringLiteral("na dysku zabrakło miejsca.");
        break;
    case Failure::Damaged:
        why = QStringLiteral("plik historii jest uszkodzony.");
        break;
    case Failure::Newer:
        why = QStringLiteral("plik historii zapisała nowsza wersja programu.");
        break;
    case Failure::Other:
        why = QStringLiteral("błąd bazy danych (") + m_detail + QStringLiteral(").");
        break;
    }
    return QStringList{QStringLiteral("Wyniki ćwiczeń nie będą zapisywane w historii: ") + why,
                       QStringLiteral("Plik ") + QDir::toNativeSeparators(m_path)
                           + QStringLiteral(" pozostaje bez zmian."),
                       QStringLiteral("Dziecko może ćwiczyć dalej.")}
        .join(QStringLiteral("\r\n"));
}

// On failure the list holds the rows read so far, possibly none; usable() tells the cases apart.
std::vector<HistoryStore::Child> HistoryStore::children()
{
    std::vector<Child> out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    prepare(q, QStringLiteral("SELECT id, name, colour FROM children WHERE removed = 0 ORDER BY id"));
    if (!run(q))
        return out;
    while (fetch(q))
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), QColor(q.value(2).toString())});
    return out;
}

// Returns the new row id only while the store is still usable; any failure gives nullopt.
std::optional<qint64> HistoryStore::addChild(const QString &name, const QColor &colour)
{
    std::optional<qint64> id;
    transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        prepare(q, QStringLiteral("INSERT INTO children(name, colour, created_at) VALUES (?, ?, ?)"));
        q.addBindValue(name);
        q.addBindValue(colour.name());
        q.addBindValue(QDateTime::currentDateTime().toString(kTimeFormat));
        if (!run(q))
            return false;
        id = q.lastInsertId().toLongLong();
        return true;
    });
    return m_failure == Failure::None ? id : std::nullopt;
}

// Returns false for an unknown or removed id, because no row matches and the empty transaction is
// rolled back without a failure.
bool HistoryStore::changeChild(qint64 id, const QString &name, const QColor &colour)
{
    return transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        prepare(q, QStringLiteral("UPDATE children SET name = ?, colour = ? WHERE id = ? AND removed = 0"));
        q.addBindValue(name);
        q.addBindValue(colour.name());
        q.addBindValue(id);
        return run(q) && q.numRowsAffected() == 1;
    });
}

// Marks the child removed rather than deleting it, so sessions and exercises still reference it. A
// second removal matches no row and returns false.
bool HistoryStore::removeChild(qint64 id)
{
    return transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        prepare(q, QStringLiteral("UPDATE children SET removed = 1 WHERE id = ? AND removed = 0"));
        q.addBindValue(id);
        return run(q) && q.numRowsAffected() == 1;
    });
}

std::optional<qint64> HistoryStore::startSession(qint64 child, const QDateTime &at)
{
    std::optional<qint64> id;
    transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        prepare(q, QStringLiteral("INSERT INTO sessions(child, started_at) VALUES (?, ?)"));
        q.addBindValue(child);
        q.addBindValue(at.toString(kTimeFormat));
        if (!run(q))
            return false;
        id = q.lastInsertId().toLongLong();
        return true;
    });
    // id holds lastInsertId only if the insert ran; a failure anywhere returns nullopt.
    return m_failure == Failure::None ? id : std::nullopt;
}

bool HistoryStore::record(const Exercise &e)
{
    return transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        prepare(q, QStringLiteral("INSERT INTO exercises(child, session, presented_at, day, exercise, preposition, "
                                  "command, ending, solved, hint, ms, seconds, drags) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(e.child);
        q.addBindValue(e.session);
        q.addBindValue(e.presentedAt.toString(kTimeFormat));
        // The day column is the ISO date of presentedAt, stored next to the full time.
        q.addBindValue(e.presentedAt.date().toString(Qt::ISODate));
        q.addBindValue(e.exercise);
        q.addBindValue(e.preposition);
        q.addBindValue(e.command);
        q.addBindValue(endingCode(e.ending));
        q.addBindValue(int(e.solved));
        // For an unsolved exercise the hint is stored as "none" and ms and seconds as -1, whatever
        // the struct held.
        q.addBindValue(hintCode(e.solved ? e.hint : Hint::None));
        q.addBindValue(e.solved ? e.ms : -1);
        q.addBindValue(e.solved ? e.seconds() : -1);
        q.addBindValue(e.drags);
        return run(q);
    });
}

std::vector<HistoryStore::Exercise> HistoryStore::exercises(qint64 child)
{
    std::vector<Exercise> out;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Forward-only keeps the driver from caching rows it has already stepped past.
    q.setForwardOnly(true);
    prepare(q, QStringLiteral("SELECT session, presented_at, exercise, preposition, command, ending, solved, hint, ms, "
                              "drags FROM exercises WHERE child = ? ORDER BY id"));
    q.addBindValue(child);
    if (!run(q))
        return out;
    while (fetch(q)) {
        Exercise e;
        e.child = child;
        e.session = q.value(0).toLongLong();
        e.presentedAt = timeFrom(q.value(1).toString());
        e.exercise = q.value(2).toInt();
        e.preposition = q.value(3).toString();
        e.command = q.value(4).toString();
        e.ending = endingFrom(q.value(5).toString());
        e.solved = q.value(6).toInt() != 0;
        e.hint = hintFrom(q.value(7).toString());
        // The seconds column is not read back; Exercise::seconds() derives it from ms.
        e.ms = q.value(8).toLongLong();
        e.drags = q.value(9).toInt();
        out.push_back(std::move(e));
    }
    return out;
}

bool HistoryStore::saveSettings(qint64 child, const Settings &s, const QDateTime &at)
{
    // Each save inserts a new row, and lastSettings picks the newest one.
    return transaction([&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        prepare(q,
                QStringLiteral("INSERT INTO child_settings(child, saved_at, exercise_table, switches, ball, picture, "
                               "photo, switch_access, scan_pace_ms) VALUES (?, ?, ?, ?, ?, ?, COALESCE(?, ''), ?, ?)"));
        q.addBindValue(child);
        q.addBindValue(at.toString(kTimeFormat));
        q.addBindValue(s.table);
        q.addBindValue(s.switches);
        q.addBindValue(s.ball);
        q.addBindValue(s.picture);
        q.addBindValue(s.photo);
        q.addBindValue(s.switchAccess);
        q.addBindValue(s.scanPaceMs);
        return run(q);
    });
}

// Returns nullopt when nothing has been saved for the child or the store fails. Rows saved before
// version 2 read back switch_access 0 and scan_pace_ms 2000, the column defaults.
std::optional<HistoryStore::Settings> HistoryStore::lastSettings(qint64 child)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    prepare(q, QStringLiteral("SELECT exercise_table, switches, ball, picture, photo, switch_access, scan_pace_ms "
                              "FROM child_settings "
                              "WHERE child = ? ORDER BY id DESC LIMIT 1"));
    q.addBindValue(child);
    if (!run(q) || !fetch(q))
        return std::nullopt;
    return Settings{q.value(0).toByteArray(), q.value(1).toByteArray(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(4).toString(),    q.value(5).toInt(),       q.value(6).toInt()};
}

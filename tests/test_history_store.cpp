// SPDX-License-Identifier: GPL-3.0-or-later
// The history store against real SQLite files: what goes in comes out, the
// file's schema and journal, a second program, and files that cannot be used
// (damaged, written by a newer program, read-only, full) which must be left
// exactly as they were; and a writer killed in the middle of its writes.
#include "history/HistoryStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <random>
#include <sys/mount.h>
#include <unistd.h>

using Ending = HistoryStore::Ending;
using Hint = HistoryStore::Hint;
using Failure = HistoryStore::Failure;

namespace {
// Every exercise made by `exercise` is presented a whole number of minutes after this time, so the
// times are distinct and in order. Because the comparisons below are exact, the milliseconds here
// must survive a trip through the file.
const QDateTime kMorning(QDate(2026, 12, 1), QTime(9, 15, 30, 250));

// Everything except the outcome is derived from `n`, so a test can rebuild the expected row from
// the position alone. For example, n = 3 gives a time three minutes after kMorning, "NA" because 3
// is odd, and a command containing 3.
HistoryStore::Exercise exercise(qint64 child, qint64 session, int n, Ending ending, bool solved, Hint hint, qint64 ms,
                                int drags)
{
    HistoryStore::Exercise e;
    e.child = child;
    e.session = session;
    e.presentedAt = kMorning.addSecs(n * 60);
    e.exercise = n;
    e.preposition = n % 2 ? QStringLiteral("NA") : QStringLiteral("POD");
    e.command = QStringLiteral("Połóż %1.").arg(n);
    e.ending = ending;
    e.solved = solved;
    e.hint = hint;
    e.ms = ms;
    e.drags = drags;
    return e;
}

// Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened.
// Comparing the digests taken before and after a store proves that the store left the file byte
// for byte as it was.
QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Reads one value from the file with a connection of its own.
QVariant pragma(const QString &path, const QString &sql)
{
    // The result stays invalid when the file cannot be opened, the statement fails or it returns
    // no row. The QSQLITE driver creates a missing file on open, which is how the tests make a
    // file with a chosen user_version.
    QVariant v;
    {
        // The connection and the query live only inside this block, so both are destroyed before
        // removeDatabase. Otherwise Qt would still see the "probe" connection as in use, and the
        // next call could not add it again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
        db.close();
    }
    // Removing the named connection lets the next call open a fresh "probe" connection on another
    // path.
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return v;
}

// Opening WriteOnly truncates the file, so it holds exactly `bytes`. A failed ASSERT here returns
// only from this helper, not from the calling test.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A small file system of our own, which can be made read-only or full.
class Tmpfs
{
public:
    // A failed mount is kept in m_mounted rather than reported, so a test can skip on machines
    // that allow no mount. The options string, such as "size=1m", sets the size limit.
    explicit Tmpfs(const QString &path, const char *options) : m_path(path)
    {
        QDir().mkpath(path);
        m_mounted = ::mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
    }
    // MNT_DETACH unmounts lazily, so the tear-down also succeeds while something still has a file
    // open under the mount.
    ~Tmpfs()
    {
        if (m_mounted)
            ::umount2(m_path.toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    // Remounting keeps the files. MS_RDONLY makes the tree read-only, and flags 0 with a larger
    // size option makes it writable again with more room.
    bool remount(unsigned long flags, const char *options)
    {
        return ::mount("tmpfs", m_path.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | flags, options) == 0;
    }

private:
    QString m_path;
    bool m_mounted = false;
};
} // namespace

// The store is closed at the end of the inner block before the file is probed, so the probes read
// what a later program would find.
TEST(HistoryStore, FreshFileHasTheDefaultChildTheSchemaVersionAndAWriteAheadLog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("historia.sqlite"));
    {
        HistoryStore store(path);
        ASSERT_TRUE(store.usable()) << store.failureText().toStdString();
        const auto children = store.children();
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(children[0].name, QStringLiteral("Dziecko"));
    }
    // Both values are stored in the file itself, so a fresh connection with no knowledge of the
    // store still reports them.
    EXPECT_EQ(pragma(path, QStringLiteral("PRAGMA user_version")).toInt(), HistoryStore::kSchemaVersion);
    EXPECT_EQ(pragma(path, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // Opening it again adds no second default child.
    HistoryStore again(path);
    EXPECT_EQ(again.children().size(), 1u);
}

TEST(HistoryStore, ExercisesComeBackAsWrittenPerChildInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("historia.sqlite"));
    // Each tuple is (ending, solved, hint, ms, drags). Every unsolved ending is written with ms =
    // -1.
    const std::vector<std::tuple<Ending, bool, Hint, qint64, int>> cases = {
        {Ending::Solved, true, Hint::None, 4200, 1},  {Ending::Solved, true, Hint::Automatic, 9000, 3},
        {Ending::Solved, true, Hint::Key, 12499, 2},  {Ending::Skipped, false, Hint::None, -1, 0},
        {Ending::Repeated, false, Hint::None, -1, 4}, {Ending::Closed, false, Hint::None, -1, 1},
    };
    // These ids are kept outside the writing block, so the reads after reopening can ask for the
    // same children.
    qint64 ola = 0;
    qint64 first = 0;
    {
        HistoryStore store(path);
        first = store.children().front().id;
        ola = store.addChild(QStringLiteral("Ola Źdźbło"), QColor(Qt::magenta)).value();
        const qint64 s1 = store.startSession(ola, kMorning).value();
        // The default child gets its own session and exercise, so the check below shows that
        // exercises(ola) does not mix in another child's rows.
        const qint64 other = store.startSession(first, kMorning).value();
        // Numbering starts at 1, so the case at index i is exercise i + 1. The checks below rely
        // on that.
        int n = 1;
        for (const auto &[ending, solved, hint, ms, drags] : cases)
            ASSERT_TRUE(store.record(exercise(ola, s1, n++, ending, solved, hint, ms, drags)));
        ASSERT_TRUE(store.record(exercise(first, other, 40, Ending::Solved, true, Hint::None, 1000, 1)));
    }
    // The seconds the file keeps for the sqlite3 tool are the rounded ones.
    EXPECT_EQ(pragma(path, QStringLiteral("SELECT group_concat(seconds) FROM exercises")).toString(),
              QStringLiteral("4,9,12,-1,-1,-1,1"));
    // Reading from a newly opened store shows that the values came from the file and not from
    // anything held in memory.
    HistoryStore store(path);
    const auto got = store.exercises(ola);
    ASSERT_EQ(got.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto &[ending, solved, hint, ms, drags] = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].exercise, int(i + 1));
        EXPECT_EQ(got[i].presentedAt, kMorning.addSecs(qint64(i + 1) * 60));
        EXPECT_EQ(got[i].preposition, (i + 1) % 2 ? QStringLiteral("NA") : QStringLiteral("POD"));
        EXPECT_EQ(got[i].command, QStringLiteral("Połóż %1.").arg(i + 1));
        EXPECT_EQ(got[i].ending, ending);
        EXPECT_EQ(got[i].solved, solved);
        EXPECT_EQ(got[i].hint, hint);
        EXPECT_EQ(got[i].ms, ms);
        EXPECT_EQ(got[i].drags, drags);
    }
    // The third case has ms = 12499, and seconds() gives 12 for it, the same as the file's seconds
    // column.
    EXPECT_EQ(got[2].seconds(), 12);
    EXPECT_EQ(store.exercises(first).size(), 1u);
}

TEST(HistoryStore, ChildrenAreAddedChangedAndRemovedButTheirWorkStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("historia.sqlite"));
    HistoryStore store(path);
    // addChild returns something that can hold no value, and value() takes the new id.
    const qint64 kuba = store.addChild(QStringLiteral("Kuba"), QColor(Qt::blue)).value();
    const qint64 ola = store.addChild(QStringLiteral("Ola"), QColor(Qt::red)).value();
    ASSERT_TRUE(store.record(
        exercise(ola, store.startSession(ola, kMorning).value(), 1, Ending::Solved, true, Hint::None, 100, 1)));
    ASSERT_TRUE(store.changeChild(kuba, QStringLiteral("Jakub"), QColor(Qt::darkBlue)));
    ASSERT_TRUE(store.removeChild(ola));
    // Once removed, a child counts as absent for both removal and change, so each call reports
    // failure instead of succeeding again.
    EXPECT_FALSE(store.removeChild(ola)) << "a removed child is not removed twice";
    EXPECT_FALSE(store.changeChild(ola, QStringLiteral("Ola"), QColor(Qt::red))) << "nor changed";
    const auto children = store.children();
    // The default child and the changed child remain. The changed child comes second and is
    // compared with its new name and colour.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1], (HistoryStore::Child{kuba, QStringLiteral("Jakub"), QColor(Qt::darkBlue)}));
    // The removed child's exercise can still be read by its id.
    EXPECT_EQ(store.exercises(ola).size(), 1u);
    EXPECT_TRUE(store.usable());
}

TEST(HistoryStore, EachChildsLastSettingsComeBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("historia.sqlite"));
    // The size is passed to the switches array explicitly, so the embedded zero bytes are kept and
    // the string does not stop at the first one. `older` gives five fields and `newer` all seven.
    const HistoryStore::Settings older{QByteArray(252, '\1'), QByteArray(8, '\0'), 1, 0, QString()};
    const HistoryStore::Settings newer{QByteArray(252, '\2'),
                                       QByteArray("\1\1\0\1\0\0\1\0", 8),
                                       3,
                                       2,
                                       QStringLiteral("/home/ola/zdjęcie.png"),
                                       1,
                                       3500};
    qint64 ola = 0;
    qint64 kuba = 0;
    {
        HistoryStore store(path);
        ola = store.addChild(QStringLiteral("Ola"), QColor(Qt::red)).value();
        kuba = store.addChild(QStringLiteral("Kuba"), QColor(Qt::blue)).value();
        // Before anything is saved, lastSettings has no value, rather than some default.
        EXPECT_FALSE(store.lastSettings(ola).has_value());
        ASSERT_TRUE(store.saveSettings(ola, older, kMorning)) << store.failureText().toStdString();
        ASSERT_TRUE(store.saveSettings(kuba, older, kMorning));
        // The same child is saved twice at different times, and only the later save may come back.
        // The other child's save carries the same time as the first one and must still return its
        // own values.
        ASSERT_TRUE(store.saveSettings(ola, newer, kMorning.addDays(1)));
    }
    HistoryStore store(path);
    EXPECT_EQ(store.lastSettings(ola), newer);
    EXPECT_EQ(store.lastSettings(kuba), older);
}

TEST(HistoryStore, AnOlderFileIsBroughtForwardAndANewerOneLeftAlone)
{
    QTemporaryDir dir;
    // An empty SQLite file of version 0 gets the whole schema.
    const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
    // Setting user_version on a new path creates a real SQLite file that has no tables yet.
    pragma(empty, QStringLiteral("PRAGMA user_version=0"));
    {
        HistoryStore store(empty);
        ASSERT_TRUE(store.usable());
        EXPECT_EQ(store.children().size(), 1u);
    }
    EXPECT_EQ(pragma(empty, QStringLiteral("PRAGMA user_version")).toInt(), HistoryStore::kSchemaVersion);
    // A file of a later version than this program knows is not touched.
    const QString newer = dir.filePath(QStringLiteral("newer.sqlite"));
    // The version is one above what this program knows. The digest is taken next, so it can later
    // show that opening the file changed nothing.
    pragma(newer, QStringLiteral("PRAGMA user_version=%1").arg(HistoryStore::kSchemaVersion + 1));
    const QByteArray before = digest(newer);
    {
        HistoryStore store(newer);
        EXPECT_EQ(store.failure(), Failure::Newer);
        EXPECT_TRUE(store.failureText().contains(QStringLiteral("nowsza wersja")));
        // A store on a newer file refuses writes as well as reads.
        EXPECT_FALSE(store.record(exercise(1, 1, 1, Ending::Solved, true, Hint::None, 1, 1)));
    }
    EXPECT_EQ(digest(newer), before);
}

// A file of the first version, written before switch access was kept, is
// brought forward with nothing lost: its children's settings come back with
// switch access off at the usual pace, and new settings keep theirs.
TEST(HistoryStore, AFirstVersionFileKeepsItsSettingsAndGainsSwitchAccess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("historia.sqlite"));
    {
        // The first version's schema is written by hand over a connection of its own. Its
        // child_settings table has no columns for the two settings added later.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char *sql :
             {"CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL, colour TEXT NOT NULL,"
              " created_at TEXT NOT NULL, removed INTEGER NOT NULL DEFAULT 0)",
              "CREATE TABLE sessions (id INTEGER PRIMARY KEY, child INTEGER NOT NULL REFERENCES children(id),"
              " started_at TEXT NOT NULL)",
              "CREATE TABLE exercises (id INTEGER PRIMARY KEY, child INTEGER NOT NULL REFERENCES children(id),"
              " session INTEGER NOT NULL REFERENCES sessions(id), presented_at TEXT NOT NULL, day TEXT NOT NULL,"
              " exercise INTEGER NOT NULL, preposition TEXT NOT NULL, command TEXT NOT NULL, ending TEXT NOT NULL,"
              " solved INTEGER NOT NULL, hint TEXT NOT NULL, ms INTEGER NOT NULL, seconds INTEGER NOT NULL,"
              " drags INTEGER NOT NULL)",
              "CREATE TABLE child_settings (id INTEGER PRIMARY KEY, child INTEGER NOT NULL REFERENCES children(id),"
              " saved_at TEXT NOT NULL, exercise_table BLOB NOT NULL, switches BLOB NOT NULL,"
              " ball INTEGER NOT NULL, picture INTEGER NOT NULL, photo TEXT NOT NULL)",
              "INSERT INTO children(name, colour, created_at) VALUES ('Ola', '#ff0000', '2026-12-01T09:00:00.000')",
              "INSERT INTO child_settings(child, saved_at, exercise_table, switches, ball, picture, photo)"
              " VALUES (1, '2026-12-01T09:00:00.000', zeroblob(252), zeroblob(8), 2, 1, '')",
              "PRAGMA user_version=1"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        db.close();
    }
    // The "v1" connection goes out of scope before it is removed, so Qt does not report it as
    // still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    {
        HistoryStore store(path);
        ASSERT_TRUE(store.usable()) << store.failureText().toStdString();
        // The child inserted by hand is the first row of an INTEGER PRIMARY KEY table, so its id
        // is 1.
        const auto kept = store.lastSettings(1);
        ASSERT_TRUE(kept.has_value());
        // The zeroblobs come back as zero-filled arrays and the stored ball and picture values
        // come back unchanged. The two new fields read as 0 and 2000.
        EXPECT_EQ(*kept,
                  (HistoryStore::Settings{QByteArray(252, '\0'), QByteArray(8, '\0'), 2, 1, QString(), 0, 2000}));
        const HistoryStore::Settings twoSwitches{QByteArray(252, '\1'), QByteArray(8, '\1'), 0, 0, QString(), 2, 900};
        ASSERT_TRUE(store.saveSettings(1, twoSwitches, kMorning));
        EXPECT_EQ(store.lastSettings(1), twoSwitches);
    }
    // Opening the file raised user_version from 1 to 2.
    EXPECT_EQ(pragma(path, QStringLiteral("PRAGMA user_version")).toInt(), 2);
    // The row saved before the upgrade is still there, and the new save adds a second row rather
    // than replacing the first.
    EXPECT_EQ(pragma(path, QStringLiteral("SELECT count(*) FROM child_settings")).toInt(), 2);
}

TEST(HistoryStore, ASecondProgramFindsTheFileLockedAndTheFirstGoesOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("historia.sqlite"));
    // The first store stays open for the whole test and holds the file while the second store
    // tries to open it.
    HistoryStore first(path);
    ASSERT_TRUE(first.usable());
    const qint64 child = first.children().front().id;
    const qint64 session = first.startSession(child, kMorning).value();
    {
        HistoryStore second(path);
        EXPECT_EQ(second.failure(), Failure::Locked);
        EXPECT_TRUE(second.failureText().contains(QStringLiteral("inny uruchomiony program")));
    }
    // After the second store's failed open, the first store can still write and read.
    EXPECT_TRUE(first.record(exercise(child, session, 1, Ending::Solved, true, Hint::None, 1, 1)));
    EXPECT_EQ(first.exercises(child).size(), 1u);
}

TEST(HistoryStore, ADamagedFileIsReportedAndNeverChanged)
{
    QTemporaryDir dir;
    // A good file with some history, to be damaged in several ways.
    const QString good = dir.filePath(QStringLiteral("good.sqlite"));
    {
        HistoryStore store(good);
        const qint64 child = store.children().front().id;
        const qint64 session = store.startSession(child, kMorning).value();
        // Two hundred rows make the file larger than 8192 bytes, as asserted below, so it has
        // pages after the first. `n % 42 + 1` cycles the exercise numbers through 1 to 42.
        for (int n = 1; n <= 200; ++n)
            ASSERT_TRUE(store.record(exercise(child, session, n % 42 + 1, Ending::Solved, true, Hint::None, n, 1)));
    }
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    ASSERT_GT(bytes.size(), 8192);
    // A fixed seed gives the same scrambled bytes on every run, so a failure can be repeated.
    std::mt19937 random(20261216);
    QByteArray scrambled = bytes;
    // The first 4096 bytes stay intact, so the file still begins like a SQLite database and the
    // damage only shows further in.
    for (int i = 4096; i < scrambled.size(); ++i)
        scrambled[i] = char(random());
    struct Case {
        const char *name;
        QByteArray content;
    };
    const std::vector<Case> cases = {
        {"not a database", QByteArray("Ten plik nie jest bazą danych.\n").repeated(100)},
        {"cut in half", bytes.left(bytes.size() / 2)},
        {"pages after the first scrambled", scrambled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".sqlite"));
        writeRaw(path, c.content);
        {
            HistoryStore store(path);
            EXPECT_EQ(store.failure(), Failure::Damaged) << store.failureText().toStdString();
            EXPECT_TRUE(store.failureText().contains(QStringLiteral("uszkodzony")));
            // A damaged store lists no children at all, not even a default one.
            EXPECT_TRUE(store.children().empty());
            EXPECT_FALSE(store.record(exercise(1, 1, 1, Ending::Solved, true, Hint::None, 1, 1)));
        }
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), c.content) << "the file must stay exactly as it was";
        // No -wal file may appear next to the damaged file, so the store must not have opened it
        // for writing.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }
}

TEST(HistoryStore, AMissingFolderIsReportedAndNothingIsCreated)
{
    QTemporaryDir dir;
    // The folder "Zasoby" does not exist inside the temporary directory.
    const QString path = dir.filePath(QStringLiteral("Zasoby/historia.sqlite"));
    HistoryStore store(path);
    EXPECT_EQ(store.failure(), Failure::NoFolder);
    // The store creates neither the folder nor the file.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Zasoby"))));
}

TEST(HistoryStore, OnAReadOnlyFileSystemTheFileIsReportedAndKept)
{
    // Mounting needs root, so other users skip the test instead of failing it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system read-only needs root";
    QTemporaryDir dir;
    Tmpfs fs(dir.filePath(QStringLiteral("ro")), "size=1m");
    if (!fs.mounted())
        GTEST_SKIP() << "this machine lets no tmpfs be mounted here";
    const QString path = dir.filePath(QStringLiteral("ro/historia.sqlite"));
    {
        HistoryStore store(path);
        ASSERT_TRUE(store.usable());
        const qint64 child = store.children().front().id;
        ASSERT_TRUE(store.record(
            exercise(child, store.startSession(child, kMorning).value(), 3, Ending::Solved, true, Hint::None, 1, 1)));
    }
    // The file written while the mount was writable stays in place, and the mount becomes
    // read-only.
    ASSERT_TRUE(fs.remount(MS_RDONLY, "size=1m"));
    const QByteArray before = digest(path);
    {
        HistoryStore store(path);
        EXPECT_EQ(store.failure(), Failure::ReadOnly) << store.failureText().toStdString();
        EXPECT_TRUE(store.failureText().contains(QStringLiteral("tylko do odczytu")));
    }
    EXPECT_EQ(digest(path), before);
    // A new file in a read-only folder cannot be made either.
    HistoryStore none(dir.filePath(QStringLiteral("ro/nowa.sqlite")));
    EXPECT_EQ(none.failure(), Failure::ReadOnly) << none.failureText().toStdString();
}

TEST(HistoryStore, AFullDiskStopsTheWritingAndKeepsEveryExerciseWrittenBefore)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir dir;
    // A 160k limit is small enough for the loop below to run out of space well before 5000 rows.
    Tmpfs fs(dir.filePath(QStringLiteral("full")), "size=160k");
    if (!fs.mounted())
        GTEST_SKIP() << "this machine lets no tmpfs be mounted here";
    const QString path = dir.filePath(QStringLiteral("full/historia.sqlite"));
    int written = 0;
    {
        HistoryStore store(path);
        ASSERT_TRUE(store.usable());
        const qint64 child = store.children().front().id;
        const qint64 session = store.startSession(child, kMorning).value();
        // A 400-character command makes every row large, so the small file system fills after a
        // moderate number of rows.
        const QString longCommand(400, QLatin1Char('x'));
        for (int n = 0; n < 5000; ++n) {
            auto e = exercise(child, session, n % 42 + 1, Ending::Solved, true, Hint::None, n, 1);
            e.command = longCommand;
            // The loop stops at the first refused record, so `written` counts exactly the rows the
            // store reported as written.
            if (!store.record(e))
                break;
            ++written;
        }
        EXPECT_EQ(store.failure(), Failure::Full) << store.failureText().toStdString();
        EXPECT_TRUE(store.failureText().contains(QStringLiteral("zabrakło miejsca")));
        // Once the store has reported Full, it refuses even a small record.
        EXPECT_FALSE(store.record(exercise(child, session, 1, Ending::Solved, true, Hint::None, 1, 1)));
    }
    // More than ten rows must have been written, so the recount below checks something.
    ASSERT_GT(written, 10);
    // With room again, every exercise that was written is there.
    ASSERT_TRUE(fs.remount(0, "size=4m"));
    HistoryStore store(path);
    ASSERT_TRUE(store.usable()) << store.failureText().toStdString();
    // The count must equal `written` exactly: no row that was reported written is lost, and no
    // refused row is found.
    EXPECT_EQ(int(store.exercises(store.children().front().id).size()), written);
}

TEST(HistoryStore, AWriterKilledMidWriteLosesNoCommittedExercise)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("historia.sqlite"));
    // The writer is a separate program found under the build folder, so it can be killed with
    // SIGKILL without taking down the test.
    const QString writer = qEnvironmentVariable("ZIRBEL_BUILD_DIR") + QStringLiteral("/tests/zirbel_historywriter");
    ASSERT_TRUE(QFileInfo(writer).isExecutable()) << writer.toStdString();
    // Killed at several points of its writing, seeded so a failure comes back.
    std::mt19937 random(4242);
    int lastCommitted = 0;
    for (int round = 0; round < 3; ++round) {
        QProcess p;
        p.start(writer, {path});
        ASSERT_TRUE(p.waitForStarted());
        // Each round kills the writer after a different count between 20 and 99.
        const int target = 20 + int(random() % 80);
        QByteArray out;
        int committed = 0;
        // The loop ends once the target is reached, or when the writer has printed nothing for ten
        // seconds.
        while (committed < target && p.waitForReadyRead(10000)) {
            out += p.readAllStandardOutput();
            const auto lines = out.split('\n');
            // The last element after the split may be an incomplete line, so the scan starts at
            // the one before it and goes back to the latest number. For example, "1\n2\n3" gives
            // 2, because "3" may still be growing.
            for (int i = int(lines.size()) - 2; i >= 0; --i)
                if (bool ok = false; lines[i].toInt(&ok), ok) {
                    committed = lines[i].toInt();
                    break;
                }
        }
        ASSERT_GE(committed, target) << "the writer stopped: " << out.toStdString();
        p.kill(); // SIGKILL, with the writer somewhere inside its next writes
        p.waitForFinished();
        // Every exercise it reported committed is in the file, whole.
        HistoryStore store(path);
        ASSERT_TRUE(store.usable()) << store.failureText().toStdString();
        const auto rows = store.exercises(store.children().front().id);
        // The file may hold more rows than were reported, because a commit can finish before its
        // number is printed. It must hold at least the rows of earlier rounds plus this round's
        // reported count.
        ASSERT_GE(int(rows.size()), lastCommitted + committed);
        int seen = 0;
        for (const auto &r : rows)
            if (r.command == QStringLiteral("exercise %1").arg(r.ms))
                ++seen;
        EXPECT_EQ(seen, int(rows.size())) << "every row whole";
        // The next round's lower bound starts from the rows the file really holds, not from the
        // reported counts.
        lastCommitted = int(rows.size());
    }
}

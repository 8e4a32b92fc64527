// SPDX-License-Identifier: GPL-3.0-or-later
// The two settings files as one set, seen by separate processes: a save
// killed at any of its steps leaves each file whole, old or new, the next
// load reads one set, and the next save leaves nothing stray; programs that
// save and load in one folder at the same moment never mix their files.
#include "settings/SettingsFiles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/WithoutPermissionOverride.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using SettingsFiles::Set;

const QString kFolder = QStringLiteral("Zasoby");

// A set the program could have written, told apart by its seed in both files.
Set setNumber(int seed)
{
    QByteArray table;
    for (int k = 0; k < 42; ++k)
        table.append(QByteArray::fromHex("0100010001") + char('1' + (k + seed) % 9));
    QByteArray switches = QByteArray::fromHex("00000000") + QByteArray(4, '\0');
    switches[seed % 4] = 1;
    switches[4 + seed % 4] = 1;
    return {table, switches};
}

bool operator==(const Set &a, const Set &b)
{
    return a.table == b.table && a.switches == b.switches && a.mixed == b.mixed;
}

QByteArray readAll(const QString &name)
{
    QFile f(QDir(kFolder).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString &name, const QByteArray &bytes)
{
    QFile f(QDir(kFolder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void putSet(const Set &set)
{
    put(QStringLiteral("Ustawienia01.cfg"), *set.table);
    put(QStringLiteral("Ustawienia02.cfg"), *set.switches);
}

// The records on disk, without the stamps a save puts after them.
Set onDisk()
{
    return {readAll(QStringLiteral("Ustawienia01.cfg")).left(SettingsFiles::kTableSize),
            readAll(QStringLiteral("Ustawienia02.cfg")).left(SettingsFiles::kSwitchesSize)};
}

QStringList entries()
{
    return QDir(kFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs the body in a child process and gives its exit code, or -1 when it
// did not exit by itself. The child leaves with _exit: nothing of this test
// process is torn down twice.
template <typename Body>
pid_t spawn(Body body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int exitCode(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
} // namespace

TEST(SettingsSet, AKillAtAnyStepOfASaveLeavesOneWholeSetAndNothingStray)
{
    ScratchFolder folder(true);
    const Set oldSet = setNumber(0), newSet = setNumber(1), nextSet = setNumber(2);
    constexpr int kStopped = 0, kFinished = 1, kFailed = 2;
    int steps = 0;
    for (int stop = 1;; ++stop) {
        SCOPED_TRACE(stop);
        ASSERT_LT(stop, 100) << "the save never finished";
        putSet(oldSet);
        // Left by an earlier way of saving, and by a killed save.
        put(QStringLiteral("Ustawienia01.cfg.QkVbXa"), oldSet.table->left(100));
        put(QStringLiteral("Ustawienia02.cfg.nowy"), QByteArray("\x01", 1));
        const int code = exitCode(spawn([&] {
            int step = 0;
            const auto saved = SettingsFiles::saveSet(kFolder, newSet, [&] {
                if (++step == stop)
                    ::_exit(kStopped);
            });
            return saved.table && saved.switches ? kFinished : kFailed;
        }));
        ASSERT_TRUE(code == kStopped || code == kFinished) << code;
        const Set now = onDisk();
        EXPECT_TRUE(now.table == oldSet.table || now.table == newSet.table);
        EXPECT_TRUE(now.switches == oldSet.switches || now.switches == newSet.switches);

        const Set loaded = SettingsFiles::loadSet(kFolder);
        EXPECT_TRUE(loaded == oldSet || loaded == newSet);
        if (code == kFinished) {
            EXPECT_TRUE(loaded == newSet);
        }

        const auto saved = SettingsFiles::saveSet(kFolder, nextSet);
        EXPECT_TRUE(saved.table && saved.switches);
        EXPECT_TRUE(onDisk() == nextSet);
        EXPECT_EQ(entries(), QStringList({QStringLiteral("Ustawienia01.cfg"), QStringLiteral("Ustawienia02.cfg")}));
        if (code == kFinished)
            break;
        steps = stop;
    }
    // Locked, tidied, two files each created and written, two renames.
    EXPECT_GE(steps, 8);
}

TEST(SettingsSet, ProgramsSavingAndLoadingAtOnceNeverMixTheirFiles)
{
    ScratchFolder folder(true);
    const Set first = setNumber(0), mine = setNumber(1), theirs = setNumber(2);
    putSet(first);
    constexpr int kRounds = 12;
    constexpr int kOk = 0, kFailed = 3, kMixed = 4;
    const auto saver = [&](const Set &set) {
        return [&set] {
            for (int n = 0; n < kRounds; ++n) {
                const auto saved = SettingsFiles::saveSet(kFolder, set);
                if (!saved.table || !saved.switches)
                    return kFailed;
            }
            return kOk;
        };
    };
    const pid_t a = spawn(saver(mine));
    const pid_t b = spawn(saver(theirs));
    const pid_t reader = spawn([&] {
        for (int n = 0; n < 2 * kRounds; ++n) {
            const Set loaded = SettingsFiles::loadSet(kFolder);
            if (!(loaded == first || loaded == mine || loaded == theirs))
                return kMixed;
        }
        return kOk;
    });
    EXPECT_EQ(exitCode(a), kOk);
    EXPECT_EQ(exitCode(b), kOk);
    EXPECT_EQ(exitCode(reader), kOk);
    const Set last = onDisk();
    EXPECT_TRUE(last == mine || last == theirs);
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Ustawienia01.cfg"), QStringLiteral("Ustawienia02.cfg")}));
}

// A folder that takes no new files is saved in place, one file after the
// other: a save killed between the two writes leaves a mixed set, which the
// stamps show, so the next load never takes it for a whole one.
TEST(SettingsSet, AKillDuringASaveInPlaceIsToldAtTheNextLoad)
{
    ScratchFolder folder(true);
    // Saves in place take turns through a lock in the user's runtime folder.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const Set oldSet = setNumber(0), newSet = setNumber(1);
    int mixedSeen = 0;
    for (int stop = 1;; ++stop) {
        SCOPED_TRACE(stop);
        ASSERT_LT(stop, 100) << "the save never finished";
        ::chmod("Zasoby", 0755);
        ASSERT_TRUE(SettingsFiles::saveSet(kFolder, oldSet).table);
        ::chmod("Zasoby", 0555);
        const int code = exitCode(spawn([&] {
            WithoutPermissionOverride asAUser;
            int step = 0;
            const auto saved = SettingsFiles::saveSet(kFolder, newSet, [&] {
                if (++step == stop)
                    ::_exit(0);
            });
            return saved.table && saved.switches ? 1 : 2;
        }));
        ::chmod("Zasoby", 0755);
        ASSERT_TRUE(code == 0 || code == 1) << code;
        const Set loaded = SettingsFiles::loadSet(kFolder);
        if (loaded.mixed)
            ++mixedSeen;
        else
            EXPECT_TRUE(loaded == oldSet || loaded == newSet);
        if (code == 1) {
            EXPECT_TRUE(loaded == newSet);
            break;
        }
    }
    EXPECT_GE(mixedSeen, 1) << "no kill fell between the two writes";
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// Should the switches fail to go in place after the table did, the old table
// goes back: a save replaces both files or neither.
TEST(SettingsSet, ASwitchesFileThatCannotBeReplacedPutsTheOldTableBack)
{
    ScratchFolder folder(true);
    const Set oldSet = setNumber(0), newSet = setNumber(1);
    ASSERT_TRUE(SettingsFiles::saveSet(kFolder, oldSet).table);
    const QByteArray oldTableFile = readAll(QStringLiteral("Ustawienia01.cfg"));
    bool blocked = false;
    const auto saved = SettingsFiles::saveSet(kFolder, newSet, [&] {
        // Once the new table is in place, a folder takes the switches' name.
        if (!blocked && readAll(QStringLiteral("Ustawienia01.cfg")).startsWith(*newSet.table)) {
            QFile::remove(QStringLiteral("Zasoby/Ustawienia02.cfg"));
            QDir().mkpath(QStringLiteral("Zasoby/Ustawienia02.cfg/x"));
            blocked = true;
        }
    });
    ASSERT_TRUE(blocked);
    EXPECT_FALSE(saved.table || saved.switches);
    EXPECT_EQ(readAll(QStringLiteral("Ustawienia01.cfg")), oldTableFile);
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Ustawienia01.cfg"), QStringLiteral("Ustawienia02.cfg")}));
}

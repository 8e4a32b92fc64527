// SPDX-License-Identifier: GPL-3.0-or-later
// The two settings files: their exact bytes, a round trip through
// "Zapisz na dysku" and "Wczytaj z dysku", each failure with its own message,
// files the program never writes (bad frequencies, no reward, garbage), and
// what the disk does to a save: a write that fails for want of room, a folder
// that takes no new files, FIFOs in place of the files.
#include "app/UOperacje.h"
#include "settings/SettingsFiles.h"
#include "settings/UParametry.h"
#include "support/FifoRescue.h"
#include "support/WithoutPermissionOverride.h"
#include "support/ExerciseList.h"
#include "support/Fixtures.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kTable = QStringLiteral("Zasoby/Ustawienia01.cfg");
const QString kSwitches = QStringLiteral("Zasoby/Ustawienia02.cfg");
const QString kWriteFailed = QStringLiteral("Nie udało się zapisać ustawień.");
// A load that applies nothing says so.
const QString kNothingRead = QStringLiteral("Nie udało się przeczytać ustawień.\r\nNiczego nie zmieniono.");
const QString kMixedSet = QStringLiteral("Nie udało się przeczytać ustawień.\r\n"
                                         "Pliki Ustawienia01.cfg i Ustawienia02.cfg pochodzą z różnych zapisów "
                                         "(zapis został przerwany).\r\nNiczego nie zmieniono.");

void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

QByteArray defaultTable()
{
    QByteArray t;
    for (int k = 0; k < 42; ++k)
        t.append("\x01\x01\x01\x01\x01\x35", 6);
    return t;
}
const QByteArray kDefaultSwitches("\x01\x01\x01\x01\x00\x00\x01\x00", 8);

// The stamp a save puts after each record of a set: "ZSET" and the first eight
// bytes of the SHA-256 of both records.
QByteArray setStamp(const QByteArray &table, const QByteArray &switches)
{
    return QByteArrayLiteral("ZSET") + QCryptographicHash::hash(table + switches, QCryptographicHash::Sha256).left(8);
}
// The two files as a save writes them.
QByteArray savedTable(const QByteArray &table, const QByteArray &switches) { return table + setStamp(table, switches); }
QByteArray savedSwitches(const QByteArray &table, const QByteArray &switches)
{
    return switches + setStamp(table, switches);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SettingsFilesTest : public ::testing::Test
{
protected:
    explicit SettingsFilesTest(bool withResources = true) : folder(withResources) {}
    ScratchFolder folder;
    MessageRecorder messages;
    ProgramWindows windows{QSize(1366, 768)};
    TFParametry &w() { return windows.settings(); }
    TFOperacje &main() { return windows.main(); }
    void SetUp() override
    {
        w().show();
        // The main window's start-up warning about a missing "Zasoby" is not ours.
        QApplication::processEvents();
        messages.shown.clear();
    }

    QStringList texts() const
    {
        QStringList t;
        for (const auto &m : messages.shown)
            t << m.text;
        return t;
    }
    // Everything the files carry, as one comparable value.
    QByteArray state()
    {
        const SettingsFiles::Set set = SettingsFiles::setOf(w().settings());
        return *set.table + *set.switches;
    }
    // "Wczytaj z dysku" that must apply nothing and say why.
    void expectLoadRefused(const QString &why)
    {
        const QByteArray before = state();
        messages.shown.clear();
        click(w().BWczytaj);
        EXPECT_EQ(texts(), QStringList{why});
        EXPECT_EQ(state(), before);
    }
    // A state far from the defaults, set through the controls.
    void scramble()
    {
        for (int n = 1; n <= 42; ++n) {
            if (n % 2)
                ExerciseList::clickBox(w(), n, ExerciseListModel::Include);
            if (n % 3 == 0)
                ExerciseList::clickBox(w(), n, ExerciseListModel::Hint);
            if (n % 5 == 1)
                ExerciseList::clickBox(w(), n, ExerciseListModel::Voice);
            if (n % 7 == 2)
                ExerciseList::clickBox(w(), n, ExerciseListModel::Text);
            for (int k = 0; k < n % 9; ++k)
                n % 2 ? ExerciseList::clickPlus(w(), n) : ExerciseList::clickMinus(w(), n);
        }
        click(w().CBAgainAllow);
        click(w().CBReplayAllow);
        click(w().RBTada);
    }
};

class NoResources : public SettingsFilesTest
{
protected:
    NoResources() : SettingsFilesTest(false) {}
};

// The folder's entries other than the two files and the children's history,
// which lives there too: temporaries, locks.
QStringList strays()
{
    QStringList names =
        QDir(QStringLiteral("Zasoby")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Ustawienia01.cfg"));
    names.removeAll(QStringLiteral("Ustawienia02.cfg"));
    names.removeIf([](const QString &n) { return n.startsWith(QStringLiteral("historia.sqlite")); });
    return names;
}

ino_t inode(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A table and switches the program could have written, unlike the defaults.
QByteArray oldTable()
{
    QByteArray t = defaultTable();
    for (int k = 0; k < 42; k += 3)
        t[6 * k + 5] = '2';
    return t;
}
const QByteArray kOldSwitches("\x00\x01\x00\x01\x00\x01\x00\x00", 8);

// Files larger than the limit cannot be written by this process for a while:
// a write past it fails (EFBIG) as on a full disk, also for root. SIGXFSZ is
// ignored meanwhile so that the write fails instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lower = m_old;
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    struct rlimit m_old {
    };
    void (*m_handler)(int) = nullptr;
};

// A tmpfs of a few pages over "Zasoby", in a mount namespace of this
// process's own so that it goes with the process whatever happens. Needs root.
class SmallDisk
{
public:
    explicit SmallDisk(int pages)
    {
        m_path = QFile::encodeName(QDir(QStringLiteral("Zasoby")).absolutePath());
        const QByteArray size = "size=" + QByteArray::number(pages * 4) + "k";
        m_mounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                    && ::mount("tmpfs", m_path.constData(), "tmpfs", 0, size.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount(m_path.constData());
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_path;
    bool m_mounted = false;
};
} // namespace

TEST_F(SettingsFilesTest, DefaultSettingsAreSavedByteForByte)
{
    click(w().BZapisz);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
    EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Information);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Informacja"));
    EXPECT_EQ(readAll(kTable), savedTable(defaultTable(), kDefaultSwitches));
    EXPECT_EQ(readAll(kSwitches), savedSwitches(defaultTable(), kDefaultSwitches));
}

TEST_F(SettingsFilesTest, SaveAndLoadRestoreAllRowsAndSwitchesAndKeepTheBallColour)
{
    scramble();
    const QByteArray saved = state();
    ASSERT_NE(saved, defaultTable() + kDefaultSwitches);
    click(w().BZapisz);
    ASSERT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
    EXPECT_EQ(readAll(kTable), savedTable(saved.left(252), saved.mid(252)));
    // The repeat switch is byte 1, the skip switch byte 2.
    EXPECT_EQ(readAll(kSwitches), savedSwitches(saved.left(252), QByteArray("\x01\x00\x01\x00\x00\x01\x00\x00", 8)));

    click(w().BDefault);
    click(w().RBMaroon);
    const int lottery = main().Rozdzielacz->LotteryCount;
    messages.shown.clear();
    click(w().BWczytaj);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Wczytano.")});
    EXPECT_EQ(state(), saved);
    // The files hold no ball colour: it stays as chosen, and the ball in the
    // room changes only with "ZAMKNIJ".
    EXPECT_TRUE(w().RBMaroon->isChecked());
    EXPECT_EQ(main().Pilka->brushColor(), clLime);
    EXPECT_TRUE(w().BAnuluj->isEnabled());
    EXPECT_EQ(main().Rozdzielacz->LotteryCount, lottery); // only OK rebuilds it
}

TEST_F(SettingsFilesTest, SaveReplacesALongerOldFileWhole)
{
    writeAll(kTable, QByteArray(400, '\x07'));
    click(w().BZapisz);
    EXPECT_EQ(readAll(kTable), savedTable(defaultTable(), kDefaultSwitches));
}

TEST_F(NoResources, SaveWithoutTheFolderWarnsAndCreatesNothing)
{
    click(w().BZapisz);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Brak katalogu Zasoby\r\n"
                                                     "Możliwe, że program nie został rozpakowany.\r\n"
                                                     "Operacji nie wykonano."));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A save replaces both files or neither: a folder in place of either file, or
// a file the user marked read-only, fails it before anything is written.
TEST_F(SettingsFilesTest, ASaveThatCannotReplaceOneFileReplacesNeither)
{
    struct Case {
        const char *what;
        QString blocked;
        bool folder; // a folder in its place, or the file marked read-only
    };
    const Case cases[] = {
        {"folder for the table", kTable, true},
        {"folder for the switches", kSwitches, true},
        {"read-only table", kTable, false},
        {"read-only switches", kSwitches, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &path : {kTable, kSwitches}) {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile::remove(path);
            QDir().rmdir(path);
        }
        writeAll(kTable, oldTable());
        writeAll(kSwitches, kOldSwitches);
        if (c.folder) {
            QFile::remove(c.blocked);
            ASSERT_TRUE(QDir().mkpath(c.blocked));
        } else {
            ASSERT_EQ(::chmod(QFile::encodeName(c.blocked).constData(), 0444), 0);
        }
        messages.shown.clear();
        click(w().BZapisz);
        EXPECT_EQ(texts(), QStringList{kWriteFailed});
        EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Warning);
        for (const auto &[path, old] : {std::pair{kTable, oldTable()}, std::pair{kSwitches, kOldSwitches}})
            if (path != c.blocked || !c.folder) {
                EXPECT_EQ(readAll(path), old) << path.toStdString();
            }
        EXPECT_EQ(strays(), QStringList());
    }
}

TEST_F(SettingsFilesTest, LoadWithoutTheFirstFileWarnsAndChangesNothing)
{
    writeAll(kSwitches, QByteArray("\x00\x00\x00\x00\x01\x00\x00\x00", 8));
    click(w().RBRed);
    const QByteArray before = state();
    click(w().BWczytaj);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Brak pliku ") + QDir::toNativeSeparators(kTable)
                  + QStringLiteral("\r\nUstawień jeszcze nie zapisano na dysku.\r\nOperacji nie wykonano."));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(w().RBRed->isChecked());
}

// A set with one file missing or unsound is no set: nothing is applied.
TEST_F(SettingsFilesTest, AHalfBadSetChangesNothingAndSaysSo)
{
    QByteArray table = defaultTable();
    table[6 * 11 + 2] = 0;   // exercise 12: no voice
    table[6 * 40 + 5] = '8'; // exercise 41: frequency 8
    const QByteArray switches("\x00\x01\x00\x01\x00\x00\x00\x01", 8);
    const std::pair<std::optional<QByteArray>, std::optional<QByteArray>> sets[] = {
        {table, std::nullopt},             // no switches file
        {QByteArray(100, '\0'), switches}, // a table cut short
        {table, kDefaultSwitches.left(5)}, // switches cut short
    };
    for (const auto &[t, sw] : sets) {
        QFile::remove(kTable);
        QFile::remove(kSwitches);
        if (t)
            writeAll(kTable, *t);
        if (sw)
            writeAll(kSwitches, *sw);
        click(w().BDefault);
        click(w().RBBlack);
        expectLoadRefused(kNothingRead);
        EXPECT_TRUE(w().RBBlack->isChecked()); // the ball colour stays too
    }
    // What the window shows is what "ZAMKNIJ" applies.
    click(w().BOK);
    EXPECT_EQ(main().Pilka->brushColor(), clBlack);
}

TEST_F(SettingsFilesTest, FilesTheProgramNeverWritesAreRefusedAsASet)
{
    struct Case {
        const char *what;
        int offset; // into the table, or -1 for none
        char value;
        QByteArray switches;
    };
    const QByteArray noReward("\x00\x00\x00\x00\x00\x00\x00\x00", 8);
    const QByteArray tada("\x00\x00\x00\x00\x00\x01\x00\x00", 8);
    const Case cases[] = {
        {"frequency 0", 6 * 9 + 5, '0', tada},
        {"frequency colon", 6 * 9 + 5, ':', tada},
        {"frequency length 2", 6 * 9 + 4, 2, tada},
        {"frequency length 0", 6 * 41 + 4, 0, tada},
        {"no reward", -1, 0, noReward},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(w().BDefault);
        click(w().RBMaroon);
        QByteArray table = defaultTable();
        table[3] = 0; // exercise 1: no text, to see whether the table was applied
        if (c.offset >= 0)
            table[c.offset] = c.value;
        writeAll(kTable, table);
        writeAll(kSwitches, c.switches);
        messages.shown.clear();
        click(w().BWczytaj);
        // Either file unsound: neither is applied.
        EXPECT_EQ(texts(), QStringList{kNothingRead});
        EXPECT_TRUE(ExerciseList::checked(w(), 1, ExerciseListModel::Text));
        for (int n = 1; n <= 42; ++n)
            ASSERT_EQ(ExerciseList::weight(w(), n), 5) << n;
        EXPECT_FALSE(w().RBTada->isChecked());
        EXPECT_TRUE(w().RBNaprzemian->isChecked());
        EXPECT_TRUE(w().RBMaroon->isChecked());
    }
}

TEST_F(SettingsFilesTest, HandMadeButSoundFilesLoadAsTheyRead)
{
    QByteArray table = defaultTable();
    table[6 * 4] = 2; // exercise 5: Include byte 2 counts as checked
    table[6 * 5] = 0; // exercise 6 excluded
    writeAll(kTable, table + QByteArray("trailing bytes are ignored"));
    // Applause and alternate both set: the later one wins.
    writeAll(kSwitches, QByteArray("\x01\x01\x01\x01\x01\x00\x01\x00", 8));
    click(w().RBOklaski);
    click(w().BWczytaj);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Wczytano.")});
    EXPECT_TRUE(ExerciseList::checked(w(), 5, ExerciseListModel::Include));
    EXPECT_FALSE(ExerciseList::checked(w(), 6, ExerciseListModel::Include));
    EXPECT_FALSE(w().cbIncludeAll->isChecked());
    EXPECT_TRUE(w().RBNaprzemian->isChecked());
    EXPECT_FALSE(w().RBOklaski->isChecked());
}

TEST_F(SettingsFilesTest, NastyInputsLeaveSettingsAUserCouldSet)
{
    QByteArray ff(300, '\xff');
    QByteArray mixed = defaultTable();
    for (int i = 0; i < mixed.size(); ++i)
        mixed[i] = char((i * 37 + 11) & 0xff);
    const std::pair<std::optional<QByteArray>, std::optional<QByteArray>> inputs[] = {
        {QByteArray(), QByteArray()},
        {std::nullopt, std::nullopt},
        {defaultTable().left(251), kDefaultSwitches.left(7)},
        {QByteArray(252, '\0'), QByteArray(8, '\0')},
        {ff, ff},
        {mixed, mixed},
        {QByteArray(252, '\x01'), QByteArray("\x00\x00\x00\x00\x00\x00\x00\x01", 8)},
    };
    const QByteArray before = state();
    for (const auto &[table, switches] : inputs) {
        w().LoadSettings({table, switches});
        const Settings now = w().settings();
        for (int n = 1; n <= 42; ++n) {
            const TExerciseRecord &r = now.exercise(n);
            ASSERT_TRUE(r.FreqLength == 1 && r.FreqChar >= '1' && r.FreqChar <= '9') << n;
        }
        const int rewards = w().RBOklaski->isChecked() + w().RBTada->isChecked() + w().RBNaprzemian->isChecked()
                            + w().RBNoReward->isChecked();
        ASSERT_EQ(rewards, 1);
    }
    // No table was sound, so no set was applied.
    EXPECT_EQ(state(), before);
}

TEST_F(SettingsFilesTest, AWriteThatFailsForWantOfRoomIsAFailedSaveAndTheOldFileStaysWhole)
{
    writeAll(kTable, oldTable());
    writeAll(kSwitches, kOldSwitches);
    {
        // The table's 252 bytes do not fit; the switches' 8 do.
        FileSizeLimit limit(100);
        click(w().BZapisz);
    }
    EXPECT_EQ(texts(), QStringList{kWriteFailed});
    EXPECT_EQ(readAll(kTable), oldTable());
    EXPECT_EQ(readAll(kSwitches), kOldSwitches); // neither file is replaced
    EXPECT_EQ(strays(), QStringList());

    // With room again the same click saves.
    messages.shown.clear();
    click(w().BZapisz);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
    EXPECT_EQ(readAll(kTable), savedTable(defaultTable(), kDefaultSwitches));
}

// With no free block, or with room for one new file but not for two, a save
// replaces neither file, and the set loads as it was.
TEST_F(SettingsFilesTest, OnAFullDiskNeitherFileIsLost)
{
    writeAll(kTable, oldTable());
    writeAll(kSwitches, kOldSwitches);
    const QByteArray table = readAll(kTable);
    for (const int freePages : {0, 1}) {
        SCOPED_TRACE(freePages);
        messages.shown.clear();
        SmallDisk disk(2 + freePages);
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (not root, or no mount namespaces)";
        // The old files take a page each.
        writeAll(kTable, oldTable());
        writeAll(kSwitches, kOldSwitches);
        click(w().BZapisz);
        EXPECT_EQ(texts(), QStringList{kWriteFailed});
        EXPECT_EQ(readAll(kTable), oldTable());
        EXPECT_EQ(readAll(kSwitches), kOldSwitches);
        EXPECT_EQ(strays(), QStringList());
        messages.shown.clear();
        click(w().BWczytaj);
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Wczytano.")});
        EXPECT_EQ(state(), oldTable() + kOldSwitches);
    }
    EXPECT_EQ(readAll(kTable), table); // the files under the tmpfs were never touched
}

TEST_F(SettingsFilesTest, FilesThatCanBeWrittenAreSavedWhateverTheFolderAllows)
{
    struct Case {
        const char *what;
        mode_t folderMode, fileMode;
        bool saved, replaced; // replaced: a new file renamed over the old one
    };
    const Case cases[] = {
        {"open folder", 0755, 0644, true, true},
        {"open folder, read-only files", 0755, 0444, false, false}, // the user's mark is kept
        {"read-only folder, writable files", 0555, 0644, true, false},
        {"read-only folder, read-only files", 0555, 0444, false, false},
    };
    // Saves in place take turns through a lock in the user's runtime folder.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(kTable, oldTable());
        writeAll(kSwitches, kOldSwitches);
        const ino_t before = inode(kTable);
        ::chmod("Zasoby/Ustawienia01.cfg", c.fileMode);
        ::chmod("Zasoby/Ustawienia02.cfg", c.fileMode);
        ::chmod("Zasoby", c.folderMode);
        messages.shown.clear();
        {
            WithoutPermissionOverride asAUser;
            click(w().BZapisz);
        }
        ::chmod("Zasoby", 0755);
        if (c.saved) {
            EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
            EXPECT_EQ(readAll(kTable), savedTable(defaultTable(), kDefaultSwitches));
            EXPECT_EQ(readAll(kSwitches), savedSwitches(defaultTable(), kDefaultSwitches));
        } else {
            EXPECT_EQ(texts(), QStringList{kWriteFailed});
            EXPECT_EQ(readAll(kTable), oldTable());
            EXPECT_EQ(readAll(kSwitches), kOldSwitches);
        }
        EXPECT_EQ(inode(kTable) != before, c.replaced);
        EXPECT_EQ(QFile(kTable).permissions().testFlag(QFileDevice::WriteOwner), (c.fileMode & 0200) != 0);
        EXPECT_EQ(strays(), QStringList());
        QFile::remove(kTable);
        QFile::remove(kSwitches);
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST_F(SettingsFilesTest, FifosInPlaceOfTheFilesNeverHoldTheProgram)
{
    struct Case {
        const char *what;
        bool tableFifo, switchesFifo;
    };
    const Case cases[] = {
        {"table", true, false},
        {"switches", false, true},
        {"both", true, true},
    };
    QByteArray table = defaultTable();
    table[6 * 11 + 2] = 0; // exercise 12: no voice
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(kTable);
        QFile::remove(kSwitches);
        QStringList fifos;
        for (const auto &[path, fifo, bytes] :
             {std::tuple{kTable, c.tableFifo, table}, std::tuple{kSwitches, c.switchesFifo, kOldSwitches}}) {
            if (fifo) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                fifos << path;
            } else {
                writeAll(path, bytes);
            }
        }
        click(w().BDefault);
        click(w().RBMaroon);
        messages.shown.clear();
        FifoRescue rescue(fifos);
        click(w().BWczytaj);
        ASSERT_FALSE(rescue.finish()) << "the load waited on a FIFO";
        // A file that could not be read leaves the whole set unapplied.
        EXPECT_EQ(texts(), QStringList{kNothingRead});
        EXPECT_TRUE(ExerciseList::checked(w(), 12, ExerciseListModel::Voice));
        EXPECT_FALSE(w().RBTada->isChecked());
        EXPECT_TRUE(w().RBMaroon->isChecked());

        // A save puts regular files in their place.
        messages.shown.clear();
        FifoRescue saveRescue(fifos);
        click(w().BZapisz);
        ASSERT_FALSE(saveRescue.finish()) << "the save waited on a FIFO";
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
        EXPECT_TRUE(QFileInfo(kTable).isFile());
        EXPECT_EQ(readAll(kSwitches).size(), SettingsFiles::kSwitchesSize + 12);
    }
}

namespace {
// Makes a file's last change lie `seconds` in the past.
void age(const QString &path, int seconds)
{
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const struct timespec times[2] = {{st.st_mtim.tv_sec - seconds, 0}, {st.st_mtim.tv_sec - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// While it lives, this process may take no more than `extra` bytes of address
// space beyond what it has: an attempt to read a huge file into memory fails
// at once instead of taking the machine's memory. Not under AddressSanitizer,
// whose shadow memory the limit would take away.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t extra)
    {
#if !defined(__SANITIZE_ADDRESS__)
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:")) {
                const rlim_t now = line.mid(7).trimmed().split(' ').first().toULongLong() * 1024;
                ::getrlimit(RLIMIT_AS, &m_old);
                struct rlimit lower = m_old;
                lower.rlim_cur = now + extra;
                m_set = ::setrlimit(RLIMIT_AS, &lower) == 0;
            }
#else
        (void)extra;
#endif
    }
    ~AddressSpaceLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_AS, &m_old);
    }

private:
    struct rlimit m_old {
    };
    bool m_set = false;
};

const QString kLock = QStringLiteral("Zasoby/Ustawienia.lock");
} // namespace

// Whatever lies where the lock file goes, a save and a load neither wait on it
// nor read it whole: a FIFO (also where the lock's helper file goes, and behind
// a link), a 3 GB sparse file and an empty folder are no locks and go; an empty
// lock left by a save killed before writing it is stale after a second; a
// folder with something in it fails the save at once and leaves it alone.
TEST_F(SettingsFilesTest, WhatLiesInPlaceOfTheLockNeverHoldsTheWindow)
{
    enum What { Fifo, HelperFifo, LinkToFifo, Sparse, EmptyFolder, FullFolder, EmptyLockNow, EmptyLockOld };
    const struct {
        What what;
        const char *name;
        bool saved;
    } cases[] = {
        {Fifo, "FIFO", true},
        {HelperFifo, "FIFO as the lock's helper", true},
        {LinkToFifo, "link to a FIFO", true},
        {Sparse, "3 GB sparse file", true},
        {EmptyFolder, "empty folder", true},
        {FullFolder, "folder with a file in it", false},
        {EmptyLockNow, "empty lock, just made", true},
        {EmptyLockOld, "empty lock, 5 s old", true},
    };
    const QString elsewhere = folder.path() + QStringLiteral("/potok");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool save : {true, false}) {
            SCOPED_TRACE(save ? "save" : "load");
            writeAll(kTable, oldTable());
            writeAll(kSwitches, kOldSwitches);
            QStringList fifos;
            const auto fifo = [&fifos](const QString &path) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                fifos << path;
            };
            switch (c.what) {
            case Fifo:
                fifo(kLock);
                break;
            case HelperFifo:
                writeAll(kLock, QByteArray());
                age(kLock, 5);
                fifo(kLock + QStringLiteral(".rmlock"));
                break;
            case LinkToFifo:
                fifo(elsewhere);
                ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), "Zasoby/Ustawienia.lock"), 0);
                break;
            case Sparse: {
                QFile f(kLock);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_TRUE(f.resize(3LL << 30));
                break;
            }
            case EmptyFolder:
                ASSERT_TRUE(QDir().mkdir(kLock));
                break;
            case FullFolder:
                ASSERT_TRUE(QDir().mkdir(kLock));
                writeAll(kLock + QStringLiteral("/x"), "x");
                break;
            case EmptyLockNow:
                writeAll(kLock, QByteArray());
                break;
            case EmptyLockOld:
                writeAll(kLock, QByteArray());
                age(kLock, 5);
                break;
            }
            messages.shown.clear();
            {
                FifoRescue rescue(fifos);
                AddressSpaceLimit limit(1LL << 30);
                click(save ? w().BZapisz : w().BWczytaj);
                ASSERT_FALSE(rescue.finish()) << "waited on a FIFO";
            }
            if (save && c.saved) {
                EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
                EXPECT_EQ(readAll(kTable), savedTable(defaultTable(), kDefaultSwitches));
                EXPECT_EQ(strays(), QStringList());
            } else if (save) {
                EXPECT_EQ(texts(), QStringList{kWriteFailed});
                EXPECT_EQ(readAll(kTable), oldTable());
                EXPECT_TRUE(QFileInfo::exists(kLock + QStringLiteral("/x")));
            } else {
                EXPECT_EQ(texts(), QStringList{QStringLiteral("Wczytano.")});
                EXPECT_EQ(state(), oldTable() + kOldSwitches);
            }
            QFile::remove(kLock + QStringLiteral("/x"));
            QDir().rmdir(kLock);
            QFile::remove(kLock);
            QFile::remove(kLock + QStringLiteral(".rmlock"));
            QFile::remove(elsewhere);
            click(w().BDefault);
        }
    }
}

// A lock held by another program that is stuck in its save: the window keeps
// painting and running its timers while the save waits a little, then the
// save fails without touching the files; once the other program is done, the
// same click saves.
TEST_F(SettingsFilesTest, ASaveWaitingForAnotherProgramKeepsTheWindowAlive)
{
    writeAll(kTable, oldTable());
    writeAll(kSwitches, kOldSwitches);
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        QLockFile lock(kLock);
        const char held = lock.tryLock(0) ? 'y' : 'n';
        (void)!::write(fromChild[1], &held, 1);
        char done;
        (void)!::read(toChild[0], &done, 1); // until the test closes its end
        ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    char held = 0;
    ASSERT_EQ(::read(fromChild[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    click(w().BZapisz);
    timer.stop();
    EXPECT_GT(ticks, 0) << "the window stood still while the save waited";
    EXPECT_EQ(texts(), QStringList{kWriteFailed});
    EXPECT_EQ(readAll(kTable), oldTable());
    EXPECT_EQ(readAll(kSwitches), kOldSwitches);

    ::close(toChild[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ::close(fromChild[0]);
    messages.shown.clear();
    click(w().BZapisz);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
}

// Where the folder takes no new files the lock goes to the user's runtime
// folder, and only when that is the user's alone: never to a predictable name
// in the shared temporary folder, where another user could plant a FIFO.
TEST_F(SettingsFilesTest, AFolderThatTakesNoLockLocksInThePrivateRuntimeFolderOnly)
{
    QTemporaryDir runtime, shared;
    ASSERT_TRUE(runtime.isValid() && shared.isValid());
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
    // What another user could plant where a lock used to go.
    const QString planted = QDir::temp().filePath(
        QStringLiteral("zirbel-ustawienia-")
        + QString::fromLatin1(
            QCryptographicHash::hash(QFile::encodeName(QFileInfo(QStringLiteral("Zasoby")).canonicalFilePath()),
                                     QCryptographicHash::Sha1)
                .toHex()
                .left(16))
        + QStringLiteral(".lock"));
    QFile::remove(planted);
    ASSERT_EQ(::mkfifo(QFile::encodeName(planted).constData(), 0666), 0);
    const struct {
        const char *what;
        std::optional<QString> runtimeFolder;
        bool saved;
    } cases[] = {
        {"private runtime folder", runtime.path(), true},
        {"no runtime folder", std::nullopt, false},
        {"relative runtime folder", QStringLiteral("Zasoby"), false},
        {"runtime folder others can write", shared.path(), false},
    };
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(kTable, oldTable());
        writeAll(kSwitches, kOldSwitches);
        if (c.runtimeFolder)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*c.runtimeFolder));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        ::chmod("Zasoby", 0555);
        messages.shown.clear();
        {
            FifoRescue rescue({planted});
            WithoutPermissionOverride asAUser;
            click(w().BZapisz);
            ASSERT_FALSE(rescue.finish()) << "the save waited on a FIFO in the shared temporary folder";
        }
        ::chmod("Zasoby", 0755);
        EXPECT_EQ(texts(), QStringList{c.saved ? QStringLiteral("Zapisano.") : kWriteFailed});
        EXPECT_EQ(readAll(kTable).left(252), c.saved ? defaultTable() : oldTable());
        EXPECT_EQ(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    QFile::remove(planted);
}

// Files whose stamps say they come from different saves (a save in place
// killed between its two writes) or a stamped file beside an unstamped one
// are no set: nothing is applied, and the warning says why.
TEST_F(SettingsFilesTest, AMixedSetIsNotLoaded)
{
    QByteArray other = defaultTable();
    other[6 * 11 + 2] = 0;
    const QByteArray otherSwitches("\x00\x01\x00\x01\x00\x00\x00\x01", 8);
    const struct {
        const char *what;
        QByteArray table, switches;
    } cases[] = {
        {"new table, old switches", savedTable(other, otherSwitches), savedSwitches(oldTable(), kOldSwitches)},
        {"old table, new switches", savedTable(oldTable(), kOldSwitches), savedSwitches(oldTable(), otherSwitches)},
        {"stamped table, unstamped switches", savedTable(other, kOldSwitches), kOldSwitches},
        {"unstamped table, stamped switches", other, savedSwitches(other, otherSwitches)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(kTable, c.table);
        writeAll(kSwitches, c.switches);
        click(w().BDefault);
        expectLoadRefused(kMixedSet);
    }
    // One save's stamps load; so do files with no stamp (an older version's).
    for (const auto &[table, switches] :
         {std::pair{savedTable(other, otherSwitches), savedSwitches(other, otherSwitches)},
          std::pair{other, otherSwitches}}) {
        writeAll(kTable, table);
        writeAll(kSwitches, switches);
        click(w().BDefault);
        messages.shown.clear();
        click(w().BWczytaj);
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Wczytano.")});
        EXPECT_EQ(state(), other + otherSwitches);
    }
}

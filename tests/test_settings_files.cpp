// SPDX-License-Identifier: GPL-3.0-or-later
// The two settings files: their exact bytes, a round trip through
// "Zapisz na Dysk" and "Wczytaj z Dysku", each failure with its own message,
// files the program never writes (bad frequencies, no reward, garbage), and
// what the disk does to a save: a write that fails for want of room, a folder
// that takes no new files, FIFOs in place of the files.
#include "app/UOperacje.h"
#include "settings/SettingsFiles.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "support/FifoRescue.h"
#include "support/Fixtures.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
const QString kTable = QStringLiteral("Zasoby/Ustawienia01.cfg");
const QString kSwitches = QStringLiteral("Zasoby/Ustawienia02.cfg");
const QString kReadFailed = QStringLiteral("Nie udało się przeczytać ustawień.");
const QString kWriteFailed = QStringLiteral("Nie udało się zapisać ustawień.");

void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

QByteArray defaultTable()
{
    QByteArray t;
    for (int k = 0; k < 42; ++k)
        t.append("\x01\x01\x01\x01\x01\x35", 6);
    return t;
}
const QByteArray kDefaultSwitches("\x01\x01\x01\x01\x00\x00\x01\x00", 8);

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
    TOpisEx &row(int n) { return *main().Rozdzielacz->Rows[std::size_t(n)]; }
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
        TExerciseTable table{};
        SettingsFiles::RowsToTable(main().Rozdzielacz->Rows, table);
        TSwitchesRecord switches{};
        w().SwitchesToRecord(switches);
        return SettingsFiles::tableBytes(table) + SettingsFiles::switchesBytes(switches);
    }
    // A state far from the defaults, set through the controls.
    void scramble()
    {
        for (int n = 1; n <= 42; ++n) {
            if (n % 2)
                click(row(n).cbInclude);
            if (n % 3 == 0)
                click(row(n).cbPodp);
            if (n % 5 == 1)
                click(row(n).cbGlos);
            if (n % 7 == 2)
                click(row(n).cbTekst);
            for (int k = 0; k < n % 9; ++k)
                click(n % 2 ? row(n).BFreqUp : row(n).BFreqDown);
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

// The folder's entries other than the two files: temporaries, locks.
QStringList strays()
{
    QStringList names =
        QDir(QStringLiteral("Zasoby")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("Ustawienia01.cfg"));
    names.removeAll(QStringLiteral("Ustawienia02.cfg"));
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

// Root passes every permission check; for a while this process goes without
// that power, so that file modes count as for an ordinary user. Nothing to do
// where the tests run as an ordinary user.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutPermissionOverride()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// A tmpfs of two pages over "Zasoby", in a mount namespace of this process's
// own so that it goes with the process whatever happens. Needs root.
class SmallDisk
{
public:
    SmallDisk()
    {
        m_path = QFile::encodeName(QDir(QStringLiteral("Zasoby")).absolutePath());
        m_mounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                    && ::mount("tmpfs", m_path.constData(), "tmpfs", 0, "size=8k") == 0;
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
    EXPECT_EQ(readAll(kTable), defaultTable());
    EXPECT_EQ(readAll(kSwitches), kDefaultSwitches);
}

TEST_F(SettingsFilesTest, SaveAndLoadRestoreAllRowsAndSwitchesAndMakeTheBallGreen)
{
    scramble();
    const QByteArray saved = state();
    ASSERT_NE(saved, defaultTable() + kDefaultSwitches);
    click(w().BZapisz);
    ASSERT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
    EXPECT_EQ(readAll(kTable) + readAll(kSwitches), saved);
    // The repeat switch is byte 1, the skip switch byte 2.
    EXPECT_EQ(readAll(kSwitches), QByteArray("\x01\x00\x01\x00\x00\x01\x00\x00", 8));

    click(w().BDefault);
    click(w().RBMaroon);
    const int lottery = main().Rozdzielacz->LotteryCount;
    messages.shown.clear();
    click(w().BWczytaj);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Wczytano.")});
    EXPECT_EQ(state(), saved);
    EXPECT_TRUE(w().RBLime->isChecked());
    EXPECT_EQ(main().Pilka->brushColor(), clLime);
    EXPECT_TRUE(w().BAnuluj->isEnabled());
    EXPECT_EQ(main().Rozdzielacz->LotteryCount, lottery); // only OK rebuilds it
}

TEST_F(SettingsFilesTest, SaveReplacesALongerOldFileWhole)
{
    writeAll(kTable, QByteArray(400, '\x07'));
    click(w().BZapisz);
    EXPECT_EQ(readAll(kTable), defaultTable());
}

TEST_F(NoResources, SaveWithoutTheFolderWarnsAndCreatesNothing)
{
    click(w().BZapisz);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Brak katalogu Zasoby\r\n"
                                                     "Możliwe, że program nie został rozpakowany.\r\n"
                                                     "Opercji nie wykonano."));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(SettingsFilesTest, SaveFailureOfOneFileStillWritesTheOther)
{
    ASSERT_TRUE(QDir().mkpath(kTable)); // a folder where the file should be
    click(w().BZapisz);
    EXPECT_EQ(texts(), QStringList{kWriteFailed});
    EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Warning);
    EXPECT_EQ(readAll(kSwitches), kDefaultSwitches);

    QDir().rmdir(kTable);
    QFile::remove(kSwitches);
    ASSERT_TRUE(QDir().mkpath(kSwitches));
    messages.shown.clear();
    click(w().BZapisz);
    EXPECT_EQ(texts(), QStringList{kWriteFailed});
    EXPECT_EQ(readAll(kTable), defaultTable());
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
                  + QStringLiteral("\r\nMożliwe, że program nie został rozpakowany.\r\nOpercji nie wykonano."));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(w().RBRed->isChecked());
}

TEST_F(SettingsFilesTest, LoadWithoutTheSecondFileLoadsTheRowsOnly)
{
    QByteArray table = defaultTable();
    table[6 * 11 + 2] = 0;   // exercise 12: no voice
    table[6 * 40 + 5] = '8'; // exercise 41: frequency 8
    writeAll(kTable, table);
    click(w().RBBlack);
    click(w().RBOklaski);
    click(w().BWczytaj);
    EXPECT_EQ(texts(), QStringList{kReadFailed});
    EXPECT_FALSE(row(12).cbGlos->isChecked());
    EXPECT_FALSE(w().cbGlosAll->isChecked());
    EXPECT_EQ(row(41).edFreq->text(), QStringLiteral("8"));
    EXPECT_TRUE(w().RBBlack->isChecked()); // the ball colour stays
    EXPECT_EQ(main().Pilka->brushColor(), clBlack);
    EXPECT_TRUE(w().RBOklaski->isChecked());
}

TEST_F(SettingsFilesTest, ShortFirstFileIsNotAppliedButTheSwitchesAre)
{
    writeAll(kTable, QByteArray(100, '\0'));
    writeAll(kSwitches, QByteArray("\x00\x01\x00\x01\x00\x00\x00\x01", 8));
    click(w().RBRed);
    click(w().BWczytaj);
    EXPECT_EQ(texts(), QStringList{kReadFailed});
    for (int n = 1; n <= 42; ++n)
        ASSERT_TRUE(row(n).cbInclude->isChecked()) << n;
    EXPECT_FALSE(w().CBPodpAllow->isChecked());
    EXPECT_TRUE(w().CBAgainAllow->isChecked());
    EXPECT_FALSE(w().CBPominAllow->isChecked());
    EXPECT_TRUE(w().RBNoReward->isChecked());
    EXPECT_FALSE(w().RBNaprzemian->isChecked());
    EXPECT_TRUE(w().RBLime->isChecked());
}

TEST_F(SettingsFilesTest, FilesTheProgramNeverWritesAreRefusedFileByFile)
{
    struct Case {
        const char *what;
        int offset; // into the table, or -1 for none
        char value;
        QByteArray switches;
        bool tableOk, switchesOk;
    };
    const QByteArray noReward("\x00\x00\x00\x00\x00\x00\x00\x00", 8);
    const QByteArray tada("\x00\x00\x00\x00\x00\x01\x00\x00", 8);
    const Case cases[] = {
        {"frequency 0", 6 * 9 + 5, '0', tada, false, true},
        {"frequency colon", 6 * 9 + 5, ':', tada, false, true},
        {"frequency length 2", 6 * 9 + 4, 2, tada, false, true},
        {"frequency length 0", 6 * 41 + 4, 0, tada, false, true},
        {"no reward", -1, 0, noReward, true, false},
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
        EXPECT_EQ(texts(), QStringList{kReadFailed});
        EXPECT_EQ(row(1).cbTekst->isChecked(), !c.tableOk);
        for (int n = 1; n <= 42; ++n)
            ASSERT_EQ(row(n).edFreq->text(), QStringLiteral("5")) << n;
        EXPECT_EQ(w().RBTada->isChecked(), c.switchesOk);
        EXPECT_EQ(w().RBNaprzemian->isChecked(), !c.switchesOk);
        EXPECT_EQ(w().RBLime->isChecked(), c.switchesOk);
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
    EXPECT_TRUE(row(5).cbInclude->isChecked());
    EXPECT_FALSE(row(6).cbInclude->isChecked());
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
    for (const auto &[table, switches] : inputs) {
        w().LoadSettings(table, switches);
        for (int n = 1; n <= 42; ++n) {
            const QString f = row(n).edFreq->text();
            ASSERT_TRUE(f.size() == 1 && f[0] >= QLatin1Char('1') && f[0] <= QLatin1Char('9')) << n;
        }
        const int rewards = w().RBOklaski->isChecked() + w().RBTada->isChecked() + w().RBNaprzemian->isChecked()
                            + w().RBNoReward->isChecked();
        ASSERT_EQ(rewards, 1);
    }
    // No table was sound; the last switches were (no reward).
    EXPECT_TRUE(w().RBNoReward->isChecked());
    EXPECT_EQ(row(42).edFreq->text(), QStringLiteral("5"));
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
    EXPECT_EQ(readAll(kSwitches), kDefaultSwitches);
    EXPECT_EQ(strays(), QStringList());

    // With room again the same click saves.
    messages.shown.clear();
    click(w().BZapisz);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
    EXPECT_EQ(readAll(kTable), defaultTable());
}

TEST_F(SettingsFilesTest, OnAFullDiskNeitherFileIsLost)
{
    writeAll(kTable, oldTable());
    writeAll(kSwitches, kOldSwitches);
    const QByteArray table = readAll(kTable);
    {
        SmallDisk disk;
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (not root, or no mount namespaces)";
        // The old files, one page each, fill both pages.
        writeAll(kTable, oldTable());
        writeAll(kSwitches, kOldSwitches);
        click(w().BZapisz);
        EXPECT_EQ(texts(), QStringList({kWriteFailed, kWriteFailed}));
        EXPECT_EQ(readAll(kTable), oldTable());
        EXPECT_EQ(readAll(kSwitches), kOldSwitches);
        EXPECT_EQ(strays(), QStringList());
        messages.shown.clear();
        click(w().BWczytaj);
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Wczytano.")});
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
        {"open folder, read-only files", 0755, 0444, true, true},
        {"read-only folder, writable files", 0555, 0644, true, false},
        {"read-only folder, read-only files", 0555, 0444, false, false},
    };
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
            EXPECT_EQ(readAll(kTable), defaultTable());
            EXPECT_EQ(readAll(kSwitches), kDefaultSwitches);
        } else {
            EXPECT_EQ(texts(), QStringList({kWriteFailed, kWriteFailed}));
            EXPECT_EQ(readAll(kTable), oldTable());
            EXPECT_EQ(readAll(kSwitches), kOldSwitches);
        }
        EXPECT_EQ(inode(kTable) != before, c.replaced);
        EXPECT_EQ(QFile(kTable).permissions().testFlag(QFileDevice::WriteOwner), (c.fileMode & 0200) != 0);
        EXPECT_EQ(strays(), QStringList());
        QFile::remove(kTable);
        QFile::remove(kSwitches);
    }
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
        QStringList expected(int(c.tableFifo) + int(c.switchesFifo), kReadFailed);
        if (expected.isEmpty())
            expected << QStringLiteral("Wczytano.");
        EXPECT_EQ(texts(), expected);
        EXPECT_EQ(row(12).cbGlos->isChecked(), c.tableFifo); // the table applied only when read
        EXPECT_EQ(w().RBTada->isChecked(), !c.switchesFifo);
        EXPECT_EQ(w().RBMaroon->isChecked(), c.switchesFifo);

        // A save puts regular files in their place.
        messages.shown.clear();
        FifoRescue saveRescue(fifos);
        click(w().BZapisz);
        ASSERT_FALSE(saveRescue.finish()) << "the save waited on a FIFO";
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Zapisano.")});
        EXPECT_TRUE(QFileInfo(kTable).isFile());
        EXPECT_EQ(readAll(kSwitches).size(), SettingsFiles::kSwitchesSize);
    }
}

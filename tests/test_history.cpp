// SPDX-License-Identifier: GPL-3.0-or-later
// The children's history through the real program: exercises written as they
// end (and only after the event that ended them), a store that cannot be used
// said once while play goes on, the children's dialog and the first screen
// with real clicks and keys, each child's settings coming back at the next
// start, the history tab and its chart after play on two days, and the
// history as CSV. The per-preposition figures are checked against tables
// worked by hand.
#include "app/Program.h"
#include "core/SessionResults.h"
#include "app/UOperacje.h"
#include "components/PictureDialogSeam.h"
#include "components/Random.h"
#include "components/SaveDialogSeam.h"
#include "components/TImage.h"
#include "components/TShape.h"
#include "history/ChildChooser.h"
#include "history/History.h"
#include "history/HistoryStats.h"
#include "history/Preposition.h"
#include "results/HistoryChart.h"
#include "results/HistoryTab.h"
#include "results/PrepositionStatsModel.h"
#include "results/ResultsCsv.h"
#include "results/UWyniki.h"
#include "settings/ChildrenDialog.h"
#include "settings/UParametry.h"
#include "support/BallPlanner.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/mount.h>
#include <unistd.h>

using Ending = HistoryStore::Ending;
using Hint = HistoryStore::Hint;
using Period = HistoryStats::Period;

namespace {
// The two play days lie two calendar days apart, so a restart at kDay2 opens a session on a
// different date. The per-day chart points and the CSV dates below depend on that.
const QDateTime kDay1(QDate(2026, 12, 1), QTime(9, 0, 0));
const QDateTime kDay2(QDate(2026, 12, 3), QTime(16, 30, 0));

// A relative path, resolved against the current directory. The store the program opens, the
// reopened store, the digests and the read-only case's symlink all use this one name.
QString historyPath() { return QStringLiteral("Zasoby/historia.sqlite"); }

// Returns the SHA-256 of the file's bytes, or an empty array when the file cannot be opened. A
// file that is missing both before and after play therefore still compares equal.
QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// The whole program, started again in the same folder as often as a test
// needs; every reading of the clock is one second after the one before.
class Played : public ::testing::Test
{
protected:
    // Sessions of the first start are stamped on kDay1 unless a restart moves the clock.
    Played() { useClock(kDay1); }
    // Both seams are emptied so a later test never calls a handler left by this one. The CSV
    // test's handler captures a local path by reference.
    ~Played() override
    {
        SaveDialogSeam::setHandler({});
        PictureDialogSeam::setHandler({});
    }
    TFOperacje &main() const { return program.main(); }
    TFParametry &settings() const { return program.settings(); }
    // Reached through the current windows, so after a restart this is the new program's history,
    // not the closed one.
    History &history() const { return program.windows->program().history(); }

    // Results and history get the same lambda, which shares one tick counter. Each reading by
    // either of them advances the clock one second. With start 09:00:00, a results reading then a
    // history reading give 09:00:00 and 09:00:01.
    void useClock(const QDateTime &start)
    {
        clockStart = start;
        ticks = 0;
        // Captures this, so ticks and clockStart must outlive every reading the program makes.
        auto clock = [this] { return clockStart.addSecs(ticks++); };
        main().results().setClock(clock);
        history().setClock(clock);
    }
    // Closes the program and starts it again, the child chosen as on the first
    // screen, with the clock at `start`.
    void restart(qint64 child, const QDateTime &start)
    {
        // The old windows are destroyed first, so the old program ends its session and closes its
        // store before a new one opens the same file.
        program.windows.reset();
        program.windows = std::make_unique<ProgramWindows>(QSize(1366, 768), false);
        // The clock is set before start() so the new session's first readings already come from
        // `start`.
        useClock(start);
        program.windows->program().start(child);
        // Lets the events queued during start-up run before the test touches the windows.
        QApplication::processEvents();
        main().holdPresentation();
        noAutomaticHints();
        // Reseeding after every start makes the scenes' random choices repeat from run to run.
        Random::seed(20261216);
    }
    // Automatic hints are turned off for all 42 exercises. A hint can then come only from the hint
    // button, so rows without it record Hint::None.
    void noAutomaticHints()
    {
        changeSettings(main(), [](Settings &s) {
            for (int n = 1; n <= 42; ++n)
                s.exercise(n).Hint = false;
        });
    }
    // Visible and enabled are asserted so a click on a hidden or disabled button fails with its
    // text. A failed assertion returns only from this helper, not from the calling test. The
    // events the click queued are processed before returning.
    void click(QAbstractButton *b)
    {
        ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The planner finds a route to the goal and drives the ball along it, and the exercise must
    // then count as solved. showForwardKeyNow runs before the test's clicks on BForward, which
    // click requires to be visible.
    void solve(BallPlanner::Goal goal)
    {
        BallPlanner planner(main());
        const auto route = planner.route(goal);
        ASSERT_TRUE(route.has_value());
        BallPlanner::drive(main(), *route, true);
        ASSERT_TRUE(program.solved());
        main().showForwardKeyNow();
    }
    // Shows the settings window and clicks the button. It returns the first visible child of type
    // W found under the settings window, or nullptr when the opened window is not parented there.
    template <typename W>
    W *openFromSettings(QPushButton *button)
    {
        settings().show();
        QApplication::processEvents();
        click(button);
        for (W *w : settings().findChildren<W *>())
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Reads the live store of the current program, so the result reflects only what has been
    // written so far.
    std::vector<HistoryStore::Exercise> stored(qint64 child) { return history().store().exercises(child); }

    RunningProgram program;
    QDateTime clockStart;
    // Shared by every reading of the clock; useClock resets it to zero.
    int ticks = 0;
};
} // namespace

// --- the prepositions and the figures ------------------------------------------

TEST(Preposition, IsTheExerciseTablesLabel)
{
    // Exercise numbers mapped to their table labels. 0 and 43 lie outside the exercises and map to
    // an empty string.
    const std::pair<int, const char *> cases[] = {
        {1, "NA"},    {2, "NA ŚRODKU"}, {4, "NA BRZEGU"}, {7, "NA LEWEJ/PRAWEJ STRONIE"}, {8, "POD"},
        {10, "W/DO"}, {15, "PO LEWEJ/PRAWEJ STRONIE"},   {17, "OBOK"},  {18, "PRZY"},   {19, "ZA"},
        {20, "PRZED"}, {21, "POMIĘDZY"}, {23, "NA"},      {26, "NA"},    {36, "NAD"},    {42, "NAD"},
        {0, ""},      {43, ""},
    };
    for (const auto &[n, p] : cases)
        EXPECT_EQ(Preposition::of(std::int16_t(n)), QString::fromUtf8(p)) << n;
    // Thirteen labels, in teaching order: NA first and POD sixth, at index 5.
    ASSERT_EQ(Preposition::all().size(), 13);
    EXPECT_EQ(Preposition::all().front(), QStringLiteral("NA"));
    EXPECT_EQ(Preposition::all().indexOf(QStringLiteral("POD")), 5);
}

namespace {
// solved is derived from the ending. ms is kept only for a solved exercise and becomes -1
// otherwise, whatever value is passed. The exercise number is left unset because the statistics go
// by preposition.
HistoryStore::Exercise done(qint64 session, const QDateTime &at, const char *preposition, Ending ending, Hint hint,
                            qint64 ms, int drags)
{
    HistoryStore::Exercise e;
    e.session = session;
    e.presentedAt = at;
    e.preposition = QString::fromUtf8(preposition);
    e.ending = ending;
    e.solved = ending == Ending::Solved;
    e.hint = hint;
    e.ms = e.solved ? ms : -1;
    e.drags = drags;
    return e;
}

struct Figures {
    const char *preposition;
    int presented, firstTry, withHint, skipped;
    // Compared against medianMs.value_or(-1), so -1 stands for a row without a median.
    qint64 medianMs; // -1: none
};

void expectFigures(const std::vector<HistoryStats::Row> &rows, const std::vector<Figures> &want)
{
    // Sizes are asserted first, so indexing rows by the wanted position stays in range.
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].preposition);
        EXPECT_EQ(rows[i].preposition, QString::fromUtf8(want[i].preposition));
        EXPECT_EQ(rows[i].presented, want[i].presented);
        EXPECT_EQ(rows[i].firstTryWithoutHint, want[i].firstTry);
        EXPECT_EQ(rows[i].withHint, want[i].withHint);
        EXPECT_EQ(rows[i].skipped, want[i].skipped);
        EXPECT_EQ(rows[i].medianMs.value_or(-1), want[i].medianMs);
    }
}
} // namespace

// Worked by hand for the last session (session 3): NA is presented 3 times. Only the 1000 ms one
// counts as a first try; closed and repeated are not skipped. NAD's key hint counts as with a
// hint. The total median is that of {1000, 5000}, which is 3000.
TEST(HistoryStats, PerPrepositionForTheLastSessionTheLastSevenDaysAndAllTime)
{
    const QDate today(2026, 12, 10);
    const QDateTime old(QDate(2026, 11, 20), QTime(10, 0));   // 20 days ago
    const QDateTime week(QDate(2026, 12, 4), QTime(10, 0));   // the seventh day back
    const QDateTime recent(QDate(2026, 12, 10), QTime(8, 0)); // today
    const std::vector<HistoryStore::Exercise> h = {
        done(1, old, "POD", Ending::Solved, Hint::None, 3000, 1),
        done(1, old, "NA", Ending::Skipped, Hint::None, 0, 0),
        done(2, week, "NA", Ending::Solved, Hint::None, 2000, 2),      // second drag: not at the first try
        done(2, week, "NA", Ending::Solved, Hint::Automatic, 8000, 1), // with a hint
        done(3, recent, "NAD", Ending::Solved, Hint::Key, 5000, 1),
        done(3, recent, "NA", Ending::Solved, Hint::None, 1000, 1),
        done(3, recent, "NA", Ending::Closed, Hint::None, 0, 3),
        done(3, recent, "NA", Ending::Repeated, Hint::None, 0, 0),
    };
    // Rows in the order the exercises teach them (NA, POD, ..., NAD), the total last.
    expectFigures(HistoryStats::table(h, Period::LastSession, today),
                  {{"NA", 3, 1, 0, 0, 1000}, {"NAD", 1, 0, 1, 0, 5000}, {"", 4, 1, 1, 0, 3000}});
    // The 4 December session is inside the window. NA's median of {1000, 2000, 8000} is 2000. The
    // total median of {1000, 2000, 5000, 8000} is (2000+5000)/2 = 3500.
    expectFigures(HistoryStats::table(h, Period::LastSevenDays, today),
                  {{"NA", 5, 1, 1, 0, 2000}, {"NAD", 1, 0, 1, 0, 5000}, {"", 6, 1, 2, 0, 3500}});
    // Session 1 adds POD at the first try and one skipped NA. Only solved times count toward
    // medians, so the total median of {1000, 2000, 3000, 5000, 8000} is 3000.
    expectFigures(
        HistoryStats::table(h, Period::AllTime, today),
        {{"NA", 6, 1, 1, 1, 2000}, {"POD", 1, 1, 0, 0, 3000}, {"NAD", 1, 0, 1, 0, 5000}, {"", 8, 2, 2, 1, 3000}});
    // An empty history gives no rows at all, not even a total.
    EXPECT_TRUE(HistoryStats::table({}, Period::AllTime, today).empty());

    // One entry per day with presentations. The expected shares equal presentations solved without
    // a hint over presentations. On 4 December, NA is 1 of 2 = 0.5: the 2-drag solve counts, the
    // automatic-hint solve does not.
    const auto days = HistoryStats::daily(h);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].day, old.date());
    EXPECT_EQ(days[0].share, (std::map<QString, double>{{"NA", 0.0}, {"POD", 1.0}}));
    EXPECT_EQ(days[1].share, (std::map<QString, double>{{"NA", 0.5}}));
    EXPECT_EQ(days[2].share, (std::map<QString, double>{{"NA", 1.0 / 3}, {"NAD", 0.0}}));
}

TEST(HistoryStats, MedianOfOddAndEvenCounts)
{
    EXPECT_FALSE(HistoryStats::median({}).has_value());
    EXPECT_EQ(HistoryStats::median({7}), 7);
    EXPECT_EQ(HistoryStats::median({9, 1, 5}), 5);
    // An even count averages the middle pair: sorted 1, 2, 4, 9 gives (2+4)/2 = 3.
    EXPECT_EQ(HistoryStats::median({4, 1, 9, 2}), 3);
    // Seconds are rounded to tenths with a decimal comma. 3449 ms gives 3,4 and 3450 ms rounds up
    // to 3,5.
    EXPECT_EQ(PrepositionStatsModel::seconds(3449), QStringLiteral("3,4"));
    EXPECT_EQ(PrepositionStatsModel::seconds(3450), QStringLiteral("3,5"));
    EXPECT_EQ(PrepositionStatsModel::seconds(12000), QStringLiteral("12,0"));
}

// --- recording through the real program ----------------------------------------

TEST_F(Played, EveryFinishedExerciseIsWrittenJustAfterTheEventThatEndedIt)
{
    noAutomaticHints();
    // The child chosen at the fixture's start; all rows below are read back for this id.
    const qint64 child = history().child();
    // Solved without a hint by a real drag: nothing is written while the
    // release is being handled, and it is there once that is over.
    program.present(1);
    solve(BallPlanner::Goal::Warm);
    // Right after the drag, the release that solved it is still being handled, so nothing is
    // written yet.
    EXPECT_TRUE(stored(child).empty());
    QApplication::processEvents();
    // Processing events lets the deferred write run, which gives exactly one row.
    ASSERT_EQ(stored(child).size(), 1u);
    click(main().BForward);
    // Solved after "?", then "@": written once, as solved.
    program.present(26);
    click(main().BHint);
    solve(BallPlanner::Goal::Paw);
    // The hinted solve stays a single solved row. The repeat is presented afresh and skipped,
    // which writes a second row for exercise 26.
    click(main().BAgain);
    program.present(26);
    click(main().BPomin);
    // On screen when the program closes.
    program.present(8);
    // Exercise 8 is still on screen, so only three rows exist until the program closes.
    EXPECT_EQ(stored(child).size(), 3u);
    // Closing the program ends exercise 8 and writes it as Closed.
    program.windows.reset();

    // A separate store opened after the program has gone, reading back what reached the file.
    HistoryStore store(historyPath());
    ASSERT_TRUE(store.usable()) << store.failureText().toStdString();
    const auto rows = store.exercises(child);
    ASSERT_EQ(rows.size(), 4u);
    struct Want {
        int exercise;
        const char *preposition;
        Ending ending;
        Hint hint;
        qint64 ms;
        int drags;
    };
    // ms is 1000 for each solve: one clock tick lies between presentation and solution on the
    // shared one-second clock. Skipped and closed rows have no time.
    const Want want[] = {
        {1, "NA", Ending::Solved, Hint::None, 1000, 1},
        {26, "NA", Ending::Solved, Hint::Key, 1000, 1},
        {26, "NA", Ending::Skipped, Hint::None, -1, 0},
        {8, "POD", Ending::Closed, Hint::None, -1, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].exercise, want[i].exercise);
        EXPECT_EQ(rows[i].preposition, QString::fromUtf8(want[i].preposition));
        EXPECT_EQ(rows[i].ending, want[i].ending);
        EXPECT_EQ(rows[i].hint, want[i].hint);
        EXPECT_EQ(rows[i].ms, want[i].ms);
        EXPECT_EQ(rows[i].drags, want[i].drags);
        EXPECT_EQ(rows[i].presentedAt.date(), kDay1.date());
        EXPECT_EQ(rows[i].session, rows[0].session);
    }
    EXPECT_EQ(rows[0].command, QStringLiteral("Połóż NA stole."));
    EXPECT_TRUE(program.messages.shown.empty());
}

namespace {
// Mounts a 2 MB tmpfs at the path, but only when running as root. Otherwise mounted() is false and
// nothing needs undoing.
class Tmpfs
{
public:
    Tmpfs(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", m_path.constData(), "tmpfs", 0, "size=2m") == 0;
    }
    ~Tmpfs()
    {
        // MNT_DETACH unmounts lazily, so the unmount is not refused while a file on it is still
        // held open.
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    // Remounts the same tmpfs read-only, keeping the files written while it was writable.
    bool readOnly() { return ::mount("tmpfs", m_path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=2m") == 0; }

private:
    QByteArray m_path;
    bool m_mounted = false;
};
} // namespace

TEST_F(Played, AStoreThatCannotBeUsedIsSaidOnceAndThePlayGoesOnUnrecorded)
{
    enum class Kind { Damaged, Newer, Locked, ReadOnly };
    // Each case pairs a way of making the store unusable with a phrase its warning must contain.
    const std::pair<Kind, const char *> cases[] = {{Kind::Damaged, "uszkodzony"},
                                                   {Kind::Newer, "nowsza wersja"},
                                                   {Kind::Locked, "inny uruchomiony program"},
                                                   {Kind::ReadOnly, "tylko do odczytu"}};
    const qint64 child = history().child();
    for (const auto &[kind, reason] : cases) {
        SCOPED_TRACE(reason);
        // The program is closed first, so the file can be replaced while nothing holds it.
        program.windows.reset();
        QFile::remove(historyPath());
        std::unique_ptr<HistoryStore> holder;
        std::unique_ptr<Tmpfs> fs;
        switch (kind) {
        case Kind::Damaged: {
            QFile f(historyPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // 500 copies of a 13-byte phrase, 6500 bytes that are not a database.
            f.write(QByteArray("zepsuty plik ").repeated(500));
            break;
        }
        case Kind::Newer: {
            {
                // The store creates a valid file and closes it at the end of the block, before
                // sqlite3 changes it.
                HistoryStore fresh(historyPath());
            }
            // The sqlite3 command-line tool marks the file with a schema version above the
            // program's.
            QProcess::execute(QStringLiteral("sqlite3"), {historyPath(), QStringLiteral("PRAGMA user_version=99")});
            break;
        }
        case Kind::Locked: {
            // A throwaway store creates the file. holder then keeps a second store open across the
            // program's start, so the program finds the file held.
            HistoryStore fresh(historyPath());
        }
            holder = std::make_unique<HistoryStore>(historyPath());
            ASSERT_TRUE(holder->usable());
            break;
        case Kind::ReadOnly:
            // Root writes through any file mode: only a read-only file system stops it.
            QDir().mkpath(QStringLiteral("ro"));
            // Root writes through any file mode, so only a read-only mount can refuse the write.
            fs = std::make_unique<Tmpfs>(QStringLiteral("ro"));
            if (!fs->mounted()) {
                std::cout << "read-only case left out: mounting a tmpfs needs root\n";
                // The read-only case is last in the list, so continue just ends the loop. The
                // windows are reopened after it.
                continue;
            }
            {
                HistoryStore fresh(QStringLiteral("ro/historia.sqlite"));
            }
            ASSERT_TRUE(fs->readOnly());
            QFile::remove(historyPath());
            // historyPath becomes a symlink to the database on the read-only mount, so the program
            // opens that file under the usual name.
            ASSERT_TRUE(
                QFile::link(QDir::current().absoluteFilePath(QStringLiteral("ro/historia.sqlite")), historyPath()));
            break;
        }
        // Taken before the program starts, so any write during play shows up as a changed digest.
        const QByteArray before = digest(historyPath());
        program.messages.shown.clear();
        program.windows = std::make_unique<ProgramWindows>(QSize(1366, 768));
        main().holdPresentation();
        noAutomaticHints();
        QApplication::processEvents();
        // The warning is said exactly once at start.
        ASSERT_EQ(program.messages.shown.size(), 1u);
        EXPECT_EQ(program.messages.shown[0].caption, QStringLiteral("Uwaga"));
        EXPECT_TRUE(program.messages.shown[0].text.contains(QString::fromUtf8(reason)))
            << program.messages.shown[0].text.toStdString();
        EXPECT_TRUE(program.messages.shown[0].text.contains(QStringLiteral("Dziecko może ćwiczyć dalej.")));
        // The child plays on; nothing more is said.
        program.present(1);
        solve(BallPlanner::Goal::Warm);
        click(main().BForward);
        program.present(33);
        click(main().BPomin);
        QApplication::processEvents();
        // Results in memory still keep both exercises, though nothing reaches the history.
        EXPECT_EQ(main().results().entries().size(), 2u);
        EXPECT_EQ(program.messages.shown.size(), 1u);
        program.windows.reset();
        if (holder) {
            // The store that held the lock sees no exercises for the child, so nothing was written
            // past it.
            EXPECT_TRUE(holder->exercises(child).empty());
        }
        // The holder is closed before the digest, so its own open file does not affect the
        // comparison.
        holder.reset();
        EXPECT_EQ(digest(historyPath()), before) << "the file is never changed";
        // The symlink is removed while the tmpfs is still mounted; fs unmounts it at the end of
        // the iteration.
        if (fs)
            QFile::remove(historyPath());
    }
    // The windows are open again, as they were when the test began.
    program.windows = std::make_unique<ProgramWindows>(QSize(1366, 768));
}

// --- the children ----------------------------------------------------------------

TEST_F(Played, TheAdultAddsChangesAndRemovesChildrenWithRealClicks)
{
    ChildrenDialog *d = openFromSettings<ChildrenDialog>(settings().BDzieci);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dzieci"));
    ASSERT_EQ(d->LDzieci->count(), 1);
    EXPECT_EQ(d->LDzieci->item(0)->text(), QStringLiteral("Dziecko"));
    // The only child is the one playing now, so removal is disabled.
    EXPECT_FALSE(d->BUsun->isEnabled()) << "the only child, who plays now, stays";

    // The field is cleared before typing, so each name replaces the previous text.
    auto type = [&](const QString &name) {
        d->edImie->clear();
        QTest::keyClicks(d->edImie, name);
    };
    type(QStringLiteral("Ola"));
    click(d->Kolory->button(2));
    click(d->BDodaj);
    // A name and Enter add the child, too.
    click(d->Kolory->button(5));
    type(QStringLiteral("Kuba"));
    QTest::keyClick(d->edImie, Qt::Key_Return);
    ASSERT_EQ(d->LDzieci->count(), 3);
    // A name twice is refused with a word to the adult.
    type(QStringLiteral("ola"));
    click(d->BDodaj);
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_TRUE(program.messages.shown[0].text.contains(QStringLiteral("już jest na liście")));
    EXPECT_EQ(d->LDzieci->count(), 3);

    // Ola becomes Ola Nowak in purple.
    d->LDzieci->setCurrentRow(1);
    EXPECT_EQ(d->edImie->text(), QStringLiteral("Ola"));
    EXPECT_TRUE(d->Kolory->button(2)->isChecked());
    type(QStringLiteral("Ola Nowak"));
    click(d->Kolory->button(4));
    click(d->BZmien);
    // Kuba goes; what he did stays in the file.
    d->LDzieci->setCurrentRow(2);
    ASSERT_TRUE(d->BUsun->isEnabled());
    click(d->BUsun);
    // Row 0 is the child playing now, who cannot be removed.
    d->LDzieci->setCurrentRow(0);
    EXPECT_FALSE(d->BUsun->isEnabled()) << "the child who plays now stays";

    const auto children = history().children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].name, QStringLiteral("Ola Nowak"));
    // Colour button 4 maps to the colour at index 4 of ChildrenDialog::colours().
    EXPECT_EQ(children[1].colour, ChildrenDialog::colours()[4].colour);
    ASSERT_EQ(d->LDzieci->count(), 2);
    EXPECT_EQ(d->LDzieci->item(1)->text(), QStringLiteral("Ola Nowak"));
}

TEST(ChildChooserScreen, TheChildTapsTheirPictureOrChoosesWithKeys)
{
    const std::vector<HistoryStore::Child> children = {{3, QStringLiteral("Ola"), QColor(Qt::red)},
                                                       {7, QStringLiteral("Kuba"), QColor(Qt::blue)},
                                                       {9, QStringLiteral("Zuzia"), QColor(Qt::yellow)}};
    {
        ChildChooser chooser(children);
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        ASSERT_EQ(chooser.buttons.size(), 3u);
        for (QPushButton *b : chooser.buttons)
            EXPECT_GE(std::min(b->width(), b->height()), 120) << "big enough for a child's finger";
        EXPECT_EQ(chooser.buttons[1]->text(), QStringLiteral("Kuba"));
        QSignalSpy chosen(&chooser, &ChildChooser::chosen);
        QTest::mouseClick(chooser.buttons[1], Qt::LeftButton);
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen[0][0].toLongLong(), 7);
        EXPECT_FALSE(chooser.isVisible());
    }
    // Focus starts on the first picture. Left from the first wraps to the last (9). Down three
    // times from Ola goes 7, 9, then back to 3, and Up wraps to 9.
    const std::pair<std::vector<Qt::Key>, qint64> keyCases[] = {
        {{Qt::Key_Return}, 3},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter}, 9},
        {{Qt::Key_Left, Qt::Key_Return}, 9},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space}, 9},
    };
    for (const auto &[keys, id] : keyCases) {
        ChildChooser chooser(children);
        chooser.show();
        chooser.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
        QSignalSpy chosen(&chooser, &ChildChooser::chosen);
        for (Qt::Key k : keys)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &chooser, k);
        ASSERT_EQ(chosen.size(), 1) << id;
        EXPECT_EQ(chosen[0][0].toLongLong(), id);
    }
}

TEST_F(Played, EachChildsSettingsBallColourPhotoAndSwitchesComeBackAtTheNextStart)
{
    const qint64 first = history().child();
    // addChild returns the new child's id, read with value().
    const qint64 ola = history().addChild(QStringLiteral("Ola"), QColor(Qt::red)).value();
    restart(ola, kDay1);
    // Ola's adult: exercises 1 to 5 only, no skip key, a black ball, her photo.
    settings().show();
    QApplication::processEvents();
    Settings fewer = settings().settings();
    for (int n = 6; n <= 42; ++n)
        fewer.exercise(n).Include = 0;
    settings().setSettings(fewer);
    // Skipping is allowed by default, as the first child's settings show below, so this click
    // turns it off.
    click(settings().CBPominAllow);
    click(settings().RBBlack);
    // She plays with one switch, places shown for 3.5 s each.
    settings().CmbPrzelaczniki->setCurrentIndex(int(SwitchAccess::OneSwitch));
    // 3.5 s is stored as scanPaceMs 3500.
    settings().edTempo->setValue(3.5);
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::magenta);
    // A path with a space and Polish letters, which must come back unchanged.
    const QString photoPath = program.folder.path() + QStringLiteral("/zdjęcie Oli.png");
    ASSERT_TRUE(photo.save(photoPath));
    PictureDialogSeam::setHandler([photoPath] { return photoPath; });
    click(settings().BZdjecie);
    // The photo is read off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([this] { return settings().RBZdjecie->isChecked(); }, 10000));
    click(settings().BOK);

    // The other child starts with the defaults.
    restart(first, kDay1);
    const Settings &firsts = main().AppliedSettings();
    EXPECT_EQ(firsts.ball, BallColour::Lime);
    EXPECT_EQ(main().Pilka->brushColor(), clLime);
    EXPECT_TRUE(firsts.switches.SkipAllowed);
    EXPECT_TRUE(firsts.included(30));
    EXPECT_EQ(firsts.picture, ChosenPicture::Dog);
    EXPECT_EQ(firsts.switchAccess, SwitchAccess::Off);

    // Ola's come back, and the first exercise is one of hers.
    restart(ola, kDay2);
    const Settings &olas = main().AppliedSettings();
    EXPECT_EQ(olas.ball, BallColour::Black);
    EXPECT_EQ(main().Pilka->brushColor(), clBlack);
    EXPECT_EQ(main().BallBrushColor, clBlack);
    EXPECT_FALSE(olas.switches.SkipAllowed);
    // Only exercises 1 to 5 are included, so the first exercise presented must be one of them.
    for (int n = 1; n <= 42; ++n)
        EXPECT_EQ(olas.included(n), n <= 5) << n;
    EXPECT_GE(main().currentExercise(), 1);
    EXPECT_LE(main().currentExercise(), 5);
    EXPECT_EQ(olas.picture, ChosenPicture::Photo);
    EXPECT_EQ(olas.photoPath, photoPath);
    EXPECT_EQ(olas.switchAccess, SwitchAccess::OneSwitch);
    EXPECT_EQ(olas.scanPaceMs, 3500);
    // A pixel of the shown picture comes from the magenta photo.
    EXPECT_EQ(main().Image1->picture().pixelColor(5, 5), QColor(Qt::magenta));
    EXPECT_TRUE(program.messages.shown.empty());
}

// --- the history in the results window ------------------------------------------

TEST_F(Played, TheHistoryTabShowsTwoDaysOfPlayPerPrepositionWithAChartAndSavesCsv)
{
    const qint64 ola = history().addChild(QStringLiteral("Ola"), QColor(Qt::red)).value();
    // Day one: exercise 1 after "?", exercise 8 skipped.
    restart(ola, kDay1);
    program.present(1);
    click(main().BHint);
    solve(BallPlanner::Goal::Paw);
    click(main().BForward);
    program.present(8);
    click(main().BPomin);
    // Day two: exercise 1 at the first drag, and exercise 26 (also NA) skipped.
    restart(ola, kDay2);
    program.present(1);
    solve(BallPlanner::Goal::Warm);
    click(main().BForward);
    program.present(26);
    click(main().BPomin);
    QApplication::processEvents();

    TFWyniki *w = openFromSettings<TFWyniki>(settings().BWyniki);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Historia, nullptr);
    EXPECT_EQ(w->Zakladki->tabText(1), QStringLiteral("Historia: Ola"));
    w->Zakladki->setCurrentIndex(1);
    HistoryTab *tab = w->Historia;
    // Each table row is read as its cells' display texts joined with '|'.
    auto rows = [&] {
        QStringList out;
        const QAbstractItemModel *m = tab->TVPrzyimki->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    EXPECT_EQ(tab->LDziecko->text(), QStringLiteral("Historia: Ola"));
    // The last session, then all time: preposition, presented, first try,
    // with a hint, skipped, median seconds.
    EXPECT_EQ(rows(), QStringList({"NA|2|1|0|1|1,0", "razem|2|1|0|1|1,0"}));
    click(tab->RBCalosc);
    // POD was only skipped, so it has no median and shows a dash. The total adds day one's NA hint
    // solve and POD skip.
    EXPECT_EQ(rows(), QStringList({"NA|3|1|1|1|1,0", "POD|1|0|0|1|–", "razem|4|1|1|2|1,0"}));
    click(tab->RBTydzien);
    // Both days fall within the last seven days, so NA, POD and the total are shown.
    EXPECT_EQ(rows().size(), 3);

    // The chart: one line per preposition, a point per day it was presented.
    QChart *chart = tab->Wykres->chart();
    ASSERT_EQ(chart->series().size(), 2);
    auto *na = qobject_cast<QLineSeries *>(chart->series()[0]);
    auto *pod = qobject_cast<QLineSeries *>(chart->series()[1]);
    ASSERT_TRUE(na && pod);
    EXPECT_EQ(na->name(), QStringLiteral("NA"));
    // x is the day index, y a percentage solved without a hint. NA is 0 of 1 on day one and 1 of 2
    // = 50 on day two.
    EXPECT_EQ(na->points(), QList<QPointF>({{0, 0}, {1, 50}}));
    EXPECT_EQ(pod->points(), QList<QPointF>({{0, 0}}));

    // Play goes on behind the window, and the tab follows.
    click(w->BZamknij);
    // "Zapisz historię": UTF-8 with a byte-order mark, semicolons, ISO dates.
    w = openFromSettings<TFWyniki>(settings().BWyniki);
    ASSERT_NE(w, nullptr);
    const QString path = program.folder.path() + QStringLiteral("/historia Oli.csv");
    // The handler captures path by reference; the fixture's destructor removes it before path goes
    // out of scope.
    SaveDialogSeam::setHandler([&](const QString &) { return path; });
    w->Zakladki->setCurrentIndex(1);
    click(w->Historia->BZapiszHistorie);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte-order mark comes first and is cut off before decoding.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // A header, four exercise rows, and an empty piece after the final CRLF.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Dziecko;Data;Godzina;Sesja;Nr;Przyimek;Polecenie;Zakończenie;Podpowiedź;"
                                       "Czas do rozwiązania [s];Przeciągnięcia"));
    // The seconds are left open because each clock reading adds one second.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Ola;2026-12-01;09:00:")));
    // The solved row ends with a time of 1 second and 1 drag. The skipped row below leaves hint
    // and time empty, with 0 drags.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";1;NA;Połóż NA stole.;rozwiązane;klawisz ?;1;1")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";8;POD;Połóż POD stołem.;pominięte;;;0")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Ola;2026-12-03;16:30:")));
    EXPECT_EQ(lines[5], QString());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's results: the record kept from the cycle's events (tables of event
// sequences and the entries and summary they give), the two table models, the
// CSV text, the "Wyniki" window opened from the settings window after real
// drags and clicks in the main window, and saving the list to a file.
#include "core/SessionResults.h"
#include "app/UOperacje.h"
#include "components/SaveDialogSeam.h"
#include "components/TShape.h"
#include "results/GroupSummaryModel.h"
#include "results/ResultsCsv.h"
#include "results/ResultsListModel.h"
#include "results/UWyniki.h"
#include "settings/UParametry.h"
#include "support/BallPlanner.h"
#include "support/Fixtures.h"
#include "support/MainWindowProbe.h"
#include "support/RunningProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using Ending = SessionResults::Ending;
using Hint = SessionResults::Hint;
using Group = SessionResults::Group;

namespace {
// Every clock in this file counts from this instant, so a presentation 4000 ms after it shows as
// 09:30:04 and one 5500 ms after it shows as 09:30:05.
const QDateTime kStart(QDate(2026, 12, 16), QTime(9, 30, 0));

// --- event sequences -------------------------------------------------------

enum class Ev { Present, PresentWithHint, Drag, HintKey, Solve, Skip, Repeat, Forward, Zamknij, Wait };
// The meaning of arg depends on ev: it is the exercise number for Present and PresentWithHint, the
// milliseconds to move the clock for Wait, and it is ignored for every other event.
struct Step {
    Ev ev;
    int arg = 0; // exercise number, or milliseconds to wait
};

// presentedAfterMs is an offset from kStart. seconds is what secondsToSolution() must return, and
// every unsolved entry in the table expects -1.
struct Expected {
    int exercise;
    const char *command;
    int presentedAfterMs;
    Ending ending;
    bool solved;
    Hint hint;
    int seconds;
    int drags;
};

// The summary initializers are positional with trailing zeros left out. The values read as
// presented, solved without hint, solved with hint, skipped, interrupted and running, so {2, 0, 0,
// 1, 0, 1} is two shown, one skipped and one still running.
struct SequenceCase {
    const char *name;
    std::vector<Step> steps;
    std::vector<Expected> entries; // oldest first
    SessionResults::Counts summary;
};

// Replays the steps in order. Only Wait moves the clock, so all other events between two waits
// happen at the same instant. now is taken by reference so that the clock lambda set up in
// Recorded sees each advance.
void run(SessionResults &r, const std::vector<Step> &steps, qint64 &now)
{
    for (const Step &s : steps) {
        switch (s.ev) {
        case Ev::Present:
            r.presented(std::int16_t(s.arg), false);
            break;
        case Ev::PresentWithHint:
            r.presented(std::int16_t(s.arg), true);
            break;
        case Ev::Drag:
            r.dragStarted();
            break;
        case Ev::HintKey:
            r.hintKeyPressed();
            break;
        case Ev::Solve:
            r.solved();
            break;
        case Ev::Skip:
            r.skipKeyPressed();
            break;
        case Ev::Repeat:
            r.repeatKeyPressed();
            break;
        case Ev::Forward:
            r.forwardKeyPressed();
            break;
        case Ev::Zamknij:
            r.settingsClosed();
            break;
        case Ev::Wait:
            now += s.arg;
            break;
        }
    }
}

// A record on a clock that moves only when the sequence waits.
struct Recorded {
    // The clock lambda captures this, so every reading returns kStart plus the current value of
    // now rather than a copy taken at construction.
    Recorded()
    {
        r.setClock([this] { return kStart.addMSecs(now); });
    }
    // Repeated calls continue on the same record and clock, which lets a caller build one session
    // from several step lists.
    void operator()(const std::vector<Step> &steps) { run(r, steps, now); }
    SessionResults r;
    qint64 now = 0;
};

// Worked times: in SolvedByDragging the solution comes 2000 + 3000 + 7400 = 12400 ms after
// presentation and gives 12 s. In RepeatedThenSolvedAgain the second presentation is at 5000 +
// 1000 = 6000 ms. Events before any presentation leave no entry and no count.
const SequenceCase kSequences[] = {
    {"SolvedByDragging",
     {{Ev::Present, 1},
      {Ev::Wait, 2000},
      {Ev::Drag},
      {Ev::Wait, 3000},
      {Ev::Drag},
      {Ev::Wait, 7400},
      {Ev::Solve},
      {Ev::Forward}},
     {{1, "Połóż NA stole.", 0, Ending::Solved, true, Hint::None, 12, 2}},
     {1, 1, 0, 0}},
    {"SolvedAfterTheHintKey",
     {{Ev::Present, 26}, {Ev::Wait, 1000}, {Ev::HintKey}, {Ev::Drag}, {Ev::Wait, 6600}, {Ev::Solve}},
     {{26, "Połóż NA półce.", 0, Ending::Solved, true, Hint::Key, 8, 1}},
     {1, 0, 1, 0}},
    {"SolvedWithTheAutomaticHint",
     {{Ev::PresentWithHint, 9}, {Ev::Drag}, {Ev::Wait, 4000}, {Ev::Solve}},
     {{9, "Połóż NA pudełku.", 0, Ending::Solved, true, Hint::Automatic, 4, 1}},
     {1, 0, 1, 0}},
    // A hint seen counts, even when the child hid it before solving.
    {"AutomaticHintHiddenWithTheKeyThenSolved",
     {{Ev::PresentWithHint, 10}, {Ev::HintKey}, {Ev::Drag}, {Ev::Wait, 4000}, {Ev::Solve}},
     {{10, "Włóż DO pudełka.", 0, Ending::Solved, true, Hint::Automatic, 4, 1}},
     {1, 0, 1, 0}},
    {"HintShownWithTheKeyAndHiddenAgainThenSolved",
     {{Ev::Present, 12}, {Ev::HintKey}, {Ev::Wait, 1000}, {Ev::HintKey}, {Ev::Drag}, {Ev::Solve}},
     {{12, "Połóż NA BRZEGU pudełka.", 0, Ending::Solved, true, Hint::Key, 1, 1}},
     {1, 0, 1, 0}},
    {"SkippedThenTheNextStillOpen",
     {{Ev::Present, 8},
      {Ev::Drag},
      {Ev::Drag},
      {Ev::Wait, 3000},
      {Ev::Skip},
      {Ev::Drag},
      {Ev::Wait, 1000},
      {Ev::Present, 33}},
     {{8, "Połóż POD stołem.", 0, Ending::Skipped, false, Hint::None, -1, 2},
      {33, "Połóż NA podłodze.", 4000, Ending::Open, false, Hint::None, -1, 0}},
     {2, 0, 0, 1, 0, 1}},
    {"RepeatedThenSolvedAgain",
     {{Ev::Present, 3},
      {Ev::Wait, 5000},
      {Ev::Drag},
      {Ev::Solve},
      {Ev::Drag},
      {Ev::HintKey},
      {Ev::Repeat},
      {Ev::Wait, 1000},
      {Ev::Present, 3},
      {Ev::Wait, 4000},
      {Ev::Drag},
      {Ev::Drag},
      {Ev::Solve},
      {Ev::Forward}},
     {{3, "Połóż NA BRZEGU stołu.", 0, Ending::Repeated, true, Hint::None, 5, 1},
      {3, "Połóż NA BRZEGU stołu.", 6000, Ending::Solved, true, Hint::None, 4, 2}},
     {2, 2, 0, 0}},
    {"LeftByZamknijMidExercise",
     // "ZAMKNIJ" restarts the exercise through the repeat key's handler.
     {{Ev::Present, 40},
      {Ev::Drag},
      {Ev::HintKey},
      {Ev::Wait, 9000},
      {Ev::Zamknij},
      {Ev::Repeat},
      {Ev::Wait, 1000},
      {Ev::Present, 40}},
     {{40, "Powieś NAD pudełkiem.", 0, Ending::Closed, false, Hint::None, -1, 1},
      {40, "Powieś NAD pudełkiem.", 10000, Ending::Open, false, Hint::None, -1, 0}},
     {2, 0, 0, 0, 1, 1}},
    {"ZamknijAfterTheSolutionKeepsItSolved",
     {{Ev::Present, 36}, {Ev::Drag}, {Ev::Wait, 3000}, {Ev::Solve}, {Ev::Zamknij}, {Ev::Forward}},
     {{36, "Powieś NAD stołem.", 0, Ending::Solved, true, Hint::None, 3, 1}},
     {1, 1, 0, 0}},
    {"NothingBeforeTheFirstPresentation",
     {{Ev::Drag}, {Ev::HintKey}, {Ev::Solve}, {Ev::Skip}, {Ev::Present, 42}},
     {{42, "Powieś NAD MAŁYM pudełkiem.", 0, Ending::Open, false, Hint::None, -1, 0}},
     {1, 0, 0, 0, 0, 1}},
};

// The fixture is empty; it only fixes the parameter type for TEST_P.
class Sequences : public ::testing::TestWithParam<SequenceCase>
{
};
} // namespace

// Each case gets a fresh record and clock, so no case sees another's entries.
TEST_P(Sequences, GiveTheseEntriesAndSummary)
{
    const SequenceCase &c = GetParam();
    Recorded rec;
    rec(c.steps);
    const SessionResults &r = rec.r;
    // The size is asserted first so the loop below never indexes past the record's entries.
    ASSERT_EQ(r.entries().size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        // Labels every failure inside the loop with the index of the entry being compared.
        SCOPED_TRACE(i);
        const SessionResults::Entry &e = r.entries()[i];
        const Expected &x = c.entries[i];
        EXPECT_EQ(e.exercise, x.exercise);
        EXPECT_EQ(e.command, QString::fromUtf8(x.command));
        EXPECT_EQ(e.presentedAt, kStart.addMSecs(x.presentedAfterMs));
        EXPECT_EQ(e.ending, x.ending);
        EXPECT_EQ(e.solved, x.solved);
        EXPECT_EQ(e.hint, x.hint);
        EXPECT_EQ(e.secondsToSolution(), x.seconds);
        EXPECT_EQ(e.drags, x.drags);
    }
    // Compares the record's whole summary at once; the sum check below tests the expected table
    // itself, not the record.
    EXPECT_EQ(r.summary(), c.summary);
    // Every exercise shown is counted once.
    const SessionResults::Counts &n = c.summary;
    // Each presentation ends in exactly one of the five states. For {2, 0, 0, 1, 0, 1}: 0 + 0 + 1
    // + 0 + 1 = 2.
    EXPECT_EQ(n.solvedWithoutHint + n.solvedWithHint + n.skipped + n.interrupted + n.running, n.presented);
}

// The case name becomes the test name, so names must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Results, Sequences, ::testing::ValuesIn(kSequences),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Results, GroupsFollowTheCatalogueWithPicturesAndLampsHungTogether)
{
    // Both the first and the last number of each group's range are listed: 1–8, 9–25, 26–32, 33–35
    // and 36–42.
    const std::pair<int, Group> cases[] = {{1, Group::Table},    {8, Group::Table},    {9, Group::Box},
                                           {25, Group::Box},     {26, Group::Shelf},   {32, Group::Shelf},
                                           {33, Group::Floor},   {35, Group::Floor},   {36, Group::Hanging},
                                           {37, Group::Hanging}, {38, Group::Hanging}, {42, Group::Hanging}};
    // Streaming n labels a failure with the exercise number that was misgrouped.
    for (const auto &[n, g] : cases)
        EXPECT_EQ(SessionResults::groupOf(std::int16_t(n)), g) << n;
}

// --- the two table models ----------------------------------------------------

namespace {
// Exercises of every group: table solved, box skipped, box solved with the
// automatic hint, shelf left by "ZAMKNIJ", floor skipped, picture solved and
// repeated, lamp still open.
void fillAllGroups(Recorded &rec)
{
    // Timeline in ms: 2 is shown at 0 and solved at 3000. 15 and 21 are shown at 3000, and 21 is
    // solved at 5500, 2.5 s later. 30, 34 and 37 are shown at 5500. 37 is solved at 66500, 61 s
    // later. 41 is shown at 67000.
    rec({{Ev::Present, 2},  {Ev::Drag},        {Ev::Wait, 3000},  {Ev::Solve},
         {Ev::Forward},     {Ev::Present, 15}, {Ev::Skip},        {Ev::PresentWithHint, 21},
         {Ev::Drag},        {Ev::Drag},        {Ev::Wait, 2500},  {Ev::Solve},
         {Ev::Forward},     {Ev::Present, 30}, {Ev::Zamknij},     {Ev::Repeat},
         {Ev::Present, 34}, {Ev::Skip},        {Ev::Present, 37}, {Ev::Wait, 61000},
         {Ev::Solve},       {Ev::Repeat},      {Ev::Wait, 500},   {Ev::Present, 41}});
}
} // namespace

TEST(ResultsModels, ListShowsEveryEntryNewestFirstInPolish)
{
    Recorded rec;
    const SessionResults &r = rec.r;
    ResultsListModel list(r);
    // The spy is attached before the record is filled so resets caused by each event are caught.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    fillAllGroups(rec);
    // Only requires that the list followed the record at least once, not one reset per event.
    EXPECT_GT(resets.count(), 0);

    const QStringList header = {QStringLiteral("Nr"),
                                QStringLiteral("Polecenie"),
                                QStringLiteral("Pokazane o"),
                                QStringLiteral("Zakończenie"),
                                QStringLiteral("Podpowiedź"),
                                QStringLiteral("Czas do rozwiązania [s]"),
                                QStringLiteral("Przeciągnięcia")};
    ASSERT_EQ(list.columnCount(), header.size());
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(list.headerData(c, Qt::Horizontal).toString(), header[c]);

    // Rows run newest first, the reverse of presentation order. Times are cut to whole seconds
    // (67000 ms gives 09:31:07), while 21's 2.5 s shows as "3" and 2's 3000 ms as "3". Unsolved
    // rows leave the hint and time columns empty.
    const std::vector<QStringList> rows = {
        {"41", "Powieś NAD DUŻYM pudełkiem.", "09:31:07", "w toku", "", "", "0"},
        {"37", "Powieś NAD półką.", "09:30:05", "rozwiązane, powtórzone (@)", "bez podpowiedzi", "61", "0"},
        {"34", "Połóż NA LEWEJ STRONIE podłogi.", "09:30:05", "pominięte (X)", "", "", "0"},
        {"30", "Połóż NA PRAWYM BRZEGU półki.", "09:30:05", "przerwane (ZAMKNIJ)", "", "", "0"},
        {"21", "Połóż POMIĘDZY pudełkami.", "09:30:03", "rozwiązane", "automatyczna", "3", "2"},
        {"15", "Połóż PO LEWEJ STRONIE pudełka.", "09:30:03", "pominięte (X)", "", "", "0"},
        {"2", "Połóż NA ŚRODKU stołu.", "09:30:00", "rozwiązane", "bez podpowiedzi", "3", "1"},
    };
    ASSERT_EQ(list.rowCount(), int(rows.size()));
    for (int r0 = 0; r0 < list.rowCount(); ++r0)
        for (int c = 0; c < list.columnCount(); ++c)
            EXPECT_EQ(list.data(list.index(r0, c)).toString(), rows[std::size_t(r0)][c]) << r0 << "," << c;
    // The file gets the date with the time.
    EXPECT_EQ(list.data(list.index(0, ResultsListModel::PresentedAt), ResultsListModel::ExportRole).toString(),
              QStringLiteral("2026-12-16 09:31:07"));

    // Counts from fillAllGroups: 2 and 37 were solved without a hint, 21 with the automatic hint,
    // 15 and 34 were skipped, 30 was interrupted and 41 is running.
    EXPECT_EQ(TFWyniki::summaryText(r),
              QStringLiteral("Pokazane ćwiczenia: 7. Rozwiązane bez podpowiedzi: 2, z podpowiedzią: 1. Pominięte: 2. "
                             "Przerwane: 1. W toku: 1."));
}

TEST(ResultsModels, GroupTableCountsPresentedSolvedAndSkipped)
{
    Recorded rec;
    GroupSummaryModel groups(rec.r);
    // Watches dataChanged rather than modelReset, since the group table keeps its five rows and
    // only updates counts.
    QSignalSpy changes(&groups, &QAbstractItemModel::dataChanged);
    fillAllGroups(rec);
    EXPECT_GT(changes.count(), 0);

    const QStringList names = {QStringLiteral("stół"), QStringLiteral("pudełko"), QStringLiteral("półka"),
                               QStringLiteral("podłoga"), QStringLiteral("wieszanie (obrazek, lampa)")};
    // By group: table {2}; box {15 skipped, 21 solved}; shelf {30}, where an interrupted exercise
    // counts as shown only; floor {34 skipped}; hanging {37, 41}, where the repeated 37 still
    // counts as solved and the open 41 as shown only.
    const int counts[5][3] = {{1, 1, 0}, {2, 1, 1}, {1, 0, 0}, {1, 0, 1}, {2, 1, 0}};
    ASSERT_EQ(groups.rowCount(), 5);
    ASSERT_EQ(groups.columnCount(), 3);
    EXPECT_EQ(groups.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pokazane"));
    EXPECT_EQ(groups.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rozwiązane"));
    EXPECT_EQ(groups.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Pominięte"));
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(groups.headerData(g, Qt::Vertical).toString(), names[g]);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(groups.data(groups.index(g, c)).toInt(), counts[g][c]) << names[g].toStdString() << " " << c;
    }
}

// --- CSV --------------------------------------------------------------------

TEST(ResultsCsv, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    // A field is quoted only when it holds ';', '"', '\n' or '\r', and inner quotes are doubled.
    // An empty field stays empty.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Połóż NA stole."), QStringLiteral("Połóż NA stole.")},
        {QString(), QString()},
        // The comma is the Polish decimal sign, not the separator.
        {QStringLiteral("rozwiązane, powtórzone (@)"), QStringLiteral("rozwiązane, powtórzone (@)")},
        {QStringLiteral("4,5"), QStringLiteral("4,5")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("klawisz \"?\""), QStringLiteral("\"klawisz \"\"?\"\"\"")},
        {QStringLiteral("dwa\nwiersze"), QStringLiteral("\"dwa\nwiersze\"")},
        {QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
    };
    // Streaming the input labels a failure with the field that was quoted wrongly.
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ResultsCsv::field(in), out) << in.toStdString();
}

TEST(ResultsCsv, ListBecomesUtf8LinesWithAByteOrderMarkSemicolonsAndTheChildsName)
{
    Recorded rec;
    // Exercise 24 is solved 9700 ms after presentation, which gives "10" seconds. It is then
    // repeated and shown again at 9700 ms, which the export prints as 09:30:09.
    rec({{Ev::Present, 24}, {Ev::Drag}, {Ev::Wait, 9700}, {Ev::Solve}, {Ev::Repeat}, {Ev::Present, 24}});
    ResultsListModel list(rec.r);
    // The file starts with the UTF-8 byte order mark. The header gains a first column for the name
    // passed as the last argument of fromModel, every line ends in CRLF including the last, and
    // the rows stay newest first.
    const QByteArray expected =
        QByteArray("\xEF\xBB\xBF")
        + QStringLiteral(
              "Dziecko;Nr;Polecenie;Pokazane o;Zakończenie;Podpowiedź;Czas do rozwiązania [s];Przeciągnięcia\r\n"
              "Ola;24;Połóż NA WIĘKSZYM pudełku.;2026-12-16 09:30:09;w toku;;;0\r\n"
              "Ola;24;Połóż NA WIĘKSZYM pudełku.;2026-12-16 09:30:00;rozwiązane, powtórzone (@);bez "
              "podpowiedzi;10;1\r\n")
              .toUtf8();
    EXPECT_EQ(ResultsCsv::fromModel(list, ResultsListModel::ExportRole, QStringLiteral("Ola")), expected);
}

// --- the window, through the real program --------------------------------------

namespace {
class ResultsWindow : public ::testing::Test
{
protected:
    ResultsWindow()
    {
        // No automatic hints: a hint shows only when "?" is pressed.
        program.change([](Settings &s) {
            // Turns off the automatic hint for all 42 exercises.
            for (int n = 1; n <= 42; ++n)
                s.exercise(n).Hint = false;
        });
        // One second per reading: presentation to solution is exactly 1 s.
        main().results().setClock([this] { return kStart.addSecs(ticks++); });
    }
    // Clears the save-dialog handler because the handlers set in tests capture locals by reference
    // and must not outlive them.
    ~ResultsWindow() override { SaveDialogSeam::setHandler({}); }
    TFOperacje &main() const { return program.main(); }
    TFParametry &settings() const { return program.settings(); }
    // An ASSERT here returns from this helper only; the test goes on after a failed click.
    void click(QPushButton *b)
    {
        // Refuses to click a hidden button, which a user could never reach.
        ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Drives the ball along a planned route with real events, checks that the program counts it as
    // solved, then asks the main window to show the forward key now so that a following click
    // finds it visible.
    void solve(BallPlanner::Goal goal)
    {
        BallPlanner planner(main());
        const auto route = planner.route(goal);
        ASSERT_TRUE(route.has_value());
        BallPlanner::drive(main(), *route, true);
        ASSERT_TRUE(program.solved());
        main().showForwardKeyNow();
    }
    // Events are processed after show and after the click so the settings window is laid out and
    // the results window has opened before it is searched for.
    TFWyniki *openResults()
    {
        // As the main window's link opens it: with the settings in force.
        settings().setSettings(main().AppliedSettings());
        settings().show();
        QApplication::processEvents();
        click(settings().BWyniki);
        QApplication::processEvents();
        // A window closed before is deleted later; the open one is visible.
        for (TFWyniki *w : settings().findChildren<TFWyniki *>())
            if (w->isVisible())
                return w;
        // Callers assert that the result is not null.
        return nullptr;
    }
    // Collects the display texts of every column of row r.
    static QStringList row(const QAbstractItemModel *m, int r)
    {
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->index(r, c).data().toString();
        return out;
    }

    RunningProgram program;
    // Counts clock readings, one second each.
    int ticks = 0;
};
} // namespace

TEST_F(ResultsWindow, ListsWhatTheChildDidWithRealDragsAndClicks)
{
    // Solved without a hint, by a real drag.
    program.present(1);
    // With each reading a second, exercise 1 is shown at 09:30:00 and solved at 09:30:01, so its
    // row reads 1 s.
    solve(BallPlanner::Goal::Warm);
    click(main().BForward);
    // Solved after "?", released on the paw; then "@".
    program.present(26);
    click(main().BHint);
    solve(BallPlanner::Goal::Paw);
    // "@" marks exercise 26 as solved and repeated, and the presentation that follows opens a new
    // entry for 26.
    click(main().BAgain);
    // The same exercise again, skipped with "X".
    program.present(26);
    click(main().BPomin);
    // Exercise 33 is left open, so it heads the list as running.
    program.present(33);

    TFWyniki *w = openResults();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Wyniki"));
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->LPodsumowanie->text(),
              QStringLiteral("Pokazane ćwiczenia: 4. Rozwiązane bez podpowiedzi: 1, z podpowiedzią: 1. Pominięte: 1. "
                             "Przerwane: 0. W toku: 1."));
    const QAbstractItemModel *list = w->TVLista->model();
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(row(list, 0), QStringList({"33", "Połóż NA podłodze.", "09:30:05", "w toku", "", "", "0"}));
    EXPECT_EQ(row(list, 1), QStringList({"26", "Połóż NA półce.", "09:30:04", "pominięte (X)", "", "", "0"}));
    EXPECT_EQ(row(list, 2),
              QStringList({"26", "Połóż NA półce.", "09:30:02", "rozwiązane, powtórzone (@)", "klawisz ?", "1", "1"}));
    EXPECT_EQ(row(list, 3),
              QStringList({"1", "Połóż NA stole.", "09:30:00", "rozwiązane", "bez podpowiedzi", "1", "1"}));
    const QAbstractItemModel *groups = w->TVGrupy->model();
    // Rows 0, 2 and 3 are the table, shelf and floor groups. The shelf shows 26 twice: once
    // solved, once skipped.
    EXPECT_EQ(row(groups, 0), QStringList({"1", "1", "0"}));
    EXPECT_EQ(row(groups, 2), QStringList({"2", "1", "1"}));
    EXPECT_EQ(row(groups, 3), QStringList({"1", "0", "0"}));

    // Closed, then "ZAMKNIJ" with nothing changed in the middle of exercise
    // 33: it goes on, neither restarted nor counted as interrupted.
    click(w->BZamknij);
    QApplication::processEvents();
    click(settings().BOK);
    // The main window's scenario timer stays off after the settings window closes.
    EXPECT_FALSE(MainWindowProbe(main()).scenarioTimer()->isActive());
    // Still four entries and the last still open, so closing without a change starts nothing new.
    ASSERT_EQ(main().results().entries().size(), 4u);
    EXPECT_EQ(main().results().entries().back().ending, SessionResults::Ending::Open);
    // "ZAMKNIJ" with a key switch changed: it restarts.
    w = openResults();
    ASSERT_NE(w, nullptr);
    click(w->BZamknij);
    QApplication::processEvents();
    // Toggling a key switch changes a setting, so OK restarts exercise 33. presentNow then shows
    // it again at 09:30:06, and the earlier entry ends as interrupted.
    QTest::mouseClick(settings().CBPominAllow, Qt::LeftButton);
    click(settings().BOK);
    main().presentNow();
    w = openResults();
    ASSERT_NE(w, nullptr);
    list = w->TVLista->model();
    ASSERT_EQ(list->rowCount(), 5);
    EXPECT_EQ(row(list, 0).mid(0, 4), QStringList({"33", "Połóż NA podłodze.", "09:30:06", "w toku"}));
    EXPECT_EQ(row(list, 1).mid(0, 4), QStringList({"33", "Połóż NA podłodze.", "09:30:05", "przerwane (ZAMKNIJ)"}));

    // While the window is open the cycle goes on behind it, and the window follows.
    main().results().dragStarted();
    EXPECT_EQ(w->TVLista->model()->index(0, ResultsListModel::Drags).data().toString(), QStringLiteral("1"));
    click(w->BZamknij);
}

TEST_F(ResultsWindow, TheListTakesTheFocusAndScrollsWithTheKeys)
{
    // Skips exercises 1 through 40 so that the list has more rows than the window can show.
    for (int i = 0; i < 40; ++i) {
        program.present(1 + i % 42);
        click(main().BPomin);
    }
    TFWyniki *w = openResults();
    ASSERT_NE(w, nullptr);
    QTableView *list = w->TVLista;
    // Opening the window puts the keyboard focus on the list.
    EXPECT_EQ(QApplication::focusWidget(), list);
    QScrollBar *bar = list->verticalScrollBar();
    // A precondition of the test: without a scroll range the key checks below would prove nothing.
    ASSERT_GT(bar->maximum(), 0) << "the list must be longer than the window for this test";
    ASSERT_EQ(bar->value(), 0);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    // Ctrl+End and Ctrl+Home move to the last and first rows, and the scroll bar follows to its
    // ends.
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    // Tab reaches the group table and the buttons, and comes back.
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list);
    click(w->BZamknij);
}

TEST_F(ResultsWindow, SavesTheListAsUtf8CsvFromADialogInDocuments)
{
    program.present(27);
    click(main().BPomin);
    program.present(23);
    TFWyniki *w = openResults();
    ASSERT_NE(w, nullptr);

    QString offered;
    // The name holds a non-ASCII letter and a space, so the write must handle such a path.
    const QString path = program.folder.path() + QStringLiteral("/wyniki ząb.csv");
    // Stands in for the user: records the suggested name and answers with path as if it had been
    // chosen.
    SaveDialogSeam::setHandler([&](const QString &suggested) {
        offered = suggested;
        return path;
    });
    click(w->BZapiszWyniki);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(QFileInfo(offered).absolutePath(), documents);
    EXPECT_TRUE(offered.endsWith(QStringLiteral(".csv")));
    // A successful save shows exactly one message.
    ASSERT_EQ(program.messages.shown.size(), 1u);
    EXPECT_EQ(program.messages.shown[0].caption, QStringLiteral("Informacja"));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text ends with CRLF, so splitting it leaves an empty fourth part after the header and
    // the two rows.
    ASSERT_EQ(lines.size(), 4) << text.toStdString(); // header, two rows, nothing after the last line end
    // The newest row, 23, comes first. Only the prefix is checked because the time depends on
    // clock readings.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Dziecko;23;Połóż NA DUŻYM pudełku.;2026-12-16 ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Dziecko;27;Połóż NA ŚRODKU półki.;2026-12-16 ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";pominięte (X);;;0")));
    EXPECT_EQ(lines[3], QString());

    // Cancelled: nothing written, nothing said.
    QFile::remove(path);
    // An empty answer is how the handler signals that the dialog was cancelled.
    SaveDialogSeam::setHandler([](const QString &) { return QString(); });
    click(w->BZapiszWyniki);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(program.messages.shown.size(), 1u);
}

TEST_F(ResultsWindow, FailedWriteWarnsInPolishAndLeavesNothingBehind)
{
    program.present(5);
    TFWyniki *w = openResults();
    ASSERT_NE(w, nullptr);
    // Places no one can write to, root included.
    const QString dir = program.folder.path();
    QFile regular(dir + QStringLiteral("/plik"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.close();
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("katalog.csv")));
    QStringList targets = {dir + QStringLiteral("/plik/wyniki.csv"), dir + QStringLiteral("/katalog.csv"),
                           dir + QStringLiteral("/brak/wyniki.csv")};
    // Files that are no regular files: never replaced by one, never written.
    const QByteArray fifo = QFile::encodeName(dir + QStringLiteral("/potok.csv"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0666), 0);
    // The symlink target is relative, so it resolves inside dir to the FIFO.
    ASSERT_EQ(::symlink("potok.csv", QFile::encodeName(dir + QStringLiteral("/łącze.csv")).constData()), 0);
    targets << QFile::decodeName(fifo) << dir + QStringLiteral("/łącze.csv");
    // A device like /dev/full (1, 7), made here; only root can make one.
    const QByteArray device = QFile::encodeName(dir + QStringLiteral("/urządzenie.csv"));
    // Without privilege mknod fails, and the device case is simply left out.
    const bool haveDevice = ::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    if (haveDevice)
        targets << QFile::decodeName(device);
    // Uses lstat so a symlink reports its own type rather than its target's; a missing path gives
    // 0.
    auto kind = [](const QByteArray &path) {
        struct stat st {
        };
        return ::lstat(path.constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
    };
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        // The listing includes hidden entries, so a temporary file left behind by a failed write
        // would show up in the comparison.
        const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        program.messages.shown.clear();
        // Captures target by reference, which stays valid for the single click in this iteration.
        SaveDialogSeam::setHandler([&](const QString &) { return target; });
        click(w->BZapiszWyniki);
        ASSERT_EQ(program.messages.shown.size(), 1u);
        EXPECT_EQ(program.messages.shown[0].kind, MessageSeam::Kind::Warning);
        EXPECT_EQ(program.messages.shown[0].caption, QStringLiteral("Uwaga"));
        EXPECT_TRUE(
            program.messages.shown[0].text.startsWith(QStringLiteral("Nie udało się zapisać wyników do pliku\r\n")));
        // The directory lists exactly as before the click.
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        // After every attempt each target keeps its kind, and the regular file stays empty.
        EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/plik")).isFile());
        EXPECT_EQ(QFileInfo(dir + QStringLiteral("/plik")).size(), 0);
        EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/katalog.csv")).isDir());
        EXPECT_EQ(kind(fifo), S_IFIFO);
        EXPECT_EQ(kind(QFile::encodeName(dir + QStringLiteral("/łącze.csv"))), S_IFLNK);
        if (haveDevice) {
            EXPECT_EQ(kind(device), S_IFCHR);
        }
    }
}

// --- where the button stands --------------------------------------------------

class ResultsButton : public ::testing::TestWithParam<QSize>
{
};

TEST_P(ResultsButton, StandsInFreeRoomOfTheSettingsWindowOnScreen)
{
    const QSize screen = GetParam();
    // Its name recorded, the MessageRecorder has no further use here.
    MessageRecorder messages;
    // Builds the windows for a screen of the given size.
    ProgramWindows windows(screen);
    TFParametry &s = windows.settings();
    s.show();
    QApplication::processEvents();
    const QPushButton *b = s.BWyniki;
    ASSERT_TRUE(b->isVisible());
    EXPECT_EQ(b->text(), QStringLiteral("Wyniki"));
    // A width below the size hint would cut the caption.
    EXPECT_GE(b->width(), b->sizeHint().width()) << "caption cut";
    EXPECT_GE(b->height(), 20);
    EXPECT_TRUE(s.rect().contains(b->geometry()));
    // Overlaps no other control (the two frames are drawn lines around areas).
    for (QWidget *other : s.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden widgets and the two frames are skipped.
        if (other == b || !other->isVisible() || other == s.SRamkaDuza || other == s.SRamkaMala)
            continue;
        EXPECT_FALSE(b->geometry().intersects(other->geometry()))
            << other->metaObject()->className() << " " << other->objectName().toStdString() << " at " << other->x()
            << "," << other->y();
    }
    // On the screen even where the settings window is wider than the screen.
    EXPECT_LE(s.x() + b->x() + b->width(), screen.width());
    s.hide();
}

// Three common screen sizes; each test is named like "1024x768".
INSTANTIATE_TEST_SUITE_P(Results, ResultsButton,
                         ::testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

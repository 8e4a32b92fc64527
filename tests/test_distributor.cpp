// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise distributor: the lottery built from the rows, the weighted
// draw with its one redraw, and when the settings window's changes reach it.
#include "app/UOperacje.h"
#include "components/Random.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "settings/uframecwiczenia.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class Distributor : public ::testing::Test
{
protected:
    MessageRecorder messages;
    ProgramWindows windows{QSize(1366, 768)};
    // After the main window's own seeding from the clock: the same draws on
    // every run, so the shares below are the same figures each time.
    Distributor() { Random::seed(20261216u); }
    TRozdzielacz &d() { return *windows.main().Rozdzielacz; }
    TFParametry &settings() { return windows.settings(); }
    TOpisEx &row(int n) { return *d().Rows[std::size_t(n)]; }
    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Opens the settings window and leaves only the given exercises included,
    // each at the given frequency, by clicking the controls.
    void includeOnly(std::initializer_list<std::pair<int, int>> exercises)
    {
        settings().show();
        click(settings().cbIncludeAll); // checked by the showing: now all off
        for (auto [n, f] : exercises) {
            click(row(n).cbInclude);
            setFrequency(n, f);
        }
    }
    void setFrequency(int n, int f)
    {
        while (row(n).Frequency() > f)
            click(row(n).BFreqDown);
        while (row(n).Frequency() < f)
            click(row(n).BFreqUp);
    }
    // Share of draws that repeat the exercise before, and of draws of n.
    std::pair<double, double> drawStatistics(int draws, int n)
    {
        int repeats = 0, hits = 0;
        int previous = d().GetCurrent();
        for (int i = 0; i < draws; ++i) {
            const int e = d().Next();
            repeats += e == previous;
            hits += e == n;
            previous = e;
        }
        return {double(repeats) / draws, double(hits) / draws};
    }
};
} // namespace

TEST_F(Distributor, DefaultLotteryHoldsEveryExerciseFiveTimesInOrder)
{
    ASSERT_EQ(d().LotteryCount, 210);
    for (int n = 1; n <= 42; ++n)
        for (int k = 5 * n - 4; k <= 5 * n; ++k)
            ASSERT_EQ(d().Lottery[std::size_t(k)], n) << "entry " << k;
    // The main window drew the first exercise from 18.
    EXPECT_EQ(d().Previous, 18);
    EXPECT_GE(d().GetCurrent(), 1);
    EXPECT_LE(d().GetCurrent(), 42);
}

TEST_F(Distributor, LotteryFollowsIncludeFlagsAndFrequenciesInAscendingOrder)
{
    includeOnly({{5, 1}, {2, 3}});
    click(settings().BOK);
    ASSERT_EQ(d().LotteryCount, 4);
    EXPECT_EQ(d().Lottery[1], 2);
    EXPECT_EQ(d().Lottery[2], 2);
    EXPECT_EQ(d().Lottery[3], 2);
    EXPECT_EQ(d().Lottery[4], 5);
}

TEST_F(Distributor, OnlyExerciseSevenAtFrequencyOneIsAlwaysDrawn)
{
    includeOnly({{7, 1}});
    click(settings().BOK);
    ASSERT_EQ(d().LotteryCount, 1);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(d().Next(), 7);
}

TEST_F(Distributor, TwoExercisesAtFrequencyOneRepeatOnceInFour)
{
    includeOnly({{3, 1}, {11, 1}});
    click(settings().BOK);
    // p^2 = 1/4; 20000 draws give a standard deviation of about 0.003.
    const auto [repeats, share] = drawStatistics(20000, 3);
    EXPECT_NEAR(repeats, 0.25, 0.03);
    EXPECT_NEAR(share, 0.5, 0.03);
}

TEST_F(Distributor, RaisedFrequencyCountsOnlyAfterOk)
{
    includeOnly({{1, 1}, {2, 1}});
    click(settings().BOK);
    ASSERT_EQ(d().LotteryCount, 2);

    settings().show();
    setFrequency(1, 9);
    ASSERT_EQ(row(1).edFreq->text(), QStringLiteral("9"));
    EXPECT_EQ(d().LotteryCount, 2);
    EXPECT_NEAR(drawStatistics(20000, 1).second, 0.5, 0.03);

    click(settings().BOK);
    EXPECT_EQ(d().LotteryCount, 10);
    // With p = 0.9 and one redraw, exercise 1 takes 0.99 / (0.99 + 0.19) of the draws.
    EXPECT_NEAR(drawStatistics(20000, 1).second, 0.99 / 1.18, 0.03);
}

TEST_F(Distributor, ExcludedCurrentExerciseIsReplacedAndNeverDrawnAgain)
{
    const int current = d().GetCurrent();
    const int other = current == 1 ? 2 : 1;
    includeOnly({{other, 5}});
    click(settings().BOK);
    EXPECT_EQ(d().Previous, current);
    EXPECT_EQ(d().GetCurrent(), other);
    EXPECT_EQ(windows.main().CurrentExercise, other);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(d().Next(), other);
}

// The rows' controls are made just after the room is first painted, so the
// child does not wait for them; anything that wants a row sooner gets the rows
// made there and then. Either way they are the rows the program always had.
namespace {
int rowControls(TFParametry &settings)
{
    return int(settings.FrCwiczenia->content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size());
}

class DistributorRows : public ::testing::Test
{
protected:
    ScratchFolder folder{true};
    MessageRecorder messages;
    ProgramWindows windows{QSize(1366, 768), false};
    TFOperacje &m = windows.main();
    // Shows the main window: the distributor and the first exercise's draw,
    // no rows yet. The scenario timer is stopped, so that nothing but the
    // paint and the test asks for a row.
    TRozdzielacz &show()
    {
        m.show();
        m.TScenario->stop();
        return *m.Rozdzielacz;
    }
};
} // namespace

TEST_F(DistributorRows, AreMadeOnceTheRoomIsPaintedAndLeaveTheDefaultLotteryAsItWas)
{
    TRozdzielacz &d = show();
    EXPECT_FALSE(d.RowsBuilt());
    EXPECT_EQ(rowControls(windows.settings()), 0);
    // Drawn from the lottery of the defaults, before any row exists.
    ASSERT_EQ(d.LotteryCount, 210);
    const auto lottery = d.Lottery;
    EXPECT_EQ(d.Previous, 18);

    ASSERT_TRUE(QTest::qWaitFor([&] { return d.RowsBuilt(); }, 5000));
    EXPECT_EQ(rowControls(windows.settings()), 42 * 8);
    d.BuildLottery();
    EXPECT_EQ(d.LotteryCount, 210);
    EXPECT_TRUE(d.Lottery == lottery);
}

TEST_F(DistributorRows, AskedForBeforeThePaintTheyAreMadeAtOnceAndOnlyOnce)
{
    TRozdzielacz &d = show();
    ASSERT_FALSE(d.RowsBuilt());
    // The settings window opened at once: its list is whole and as always.
    TFParametry &s = windows.settings();
    s.show();
    ASSERT_TRUE(d.RowsBuilt());
    TOpisEx *row12 = d.Rows[12];
    ASSERT_NE(row12, nullptr);
    EXPECT_TRUE(row12->cbInclude->isChecked() && row12->cbPodp->isChecked() && row12->cbGlos->isChecked()
                && row12->cbTekst->isChecked());
    EXPECT_EQ(row12->edFreq->text(), QStringLiteral("5"));
    EXPECT_TRUE(s.cbIncludeAll->isChecked() && s.cbUsrAll->isChecked());
    QTest::mouseClick(row12->BFreqUp, Qt::LeftButton);
    EXPECT_TRUE(s.BAnuluj->isEnabled());

    // The paint's own request finds them made and leaves them be.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(d.Rows[12], row12);
    EXPECT_EQ(row12->edFreq->text(), QStringLiteral("6"));
    EXPECT_EQ(rowControls(s), 42 * 8);
    QTest::mouseClick(s.BOK, Qt::LeftButton);
    EXPECT_EQ(d.LotteryCount, 211);
}

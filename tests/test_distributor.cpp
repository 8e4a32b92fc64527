// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise distributor: the lottery built from the exercise table, the
// weighted draw with its one redraw, the shares it gives in the long run, and
// when the settings window's changes reach it. Every draw is seeded.
#include "app/UOperacje.h"
#include "components/Random.h"
#include "core/Distributor.h"
#include "core/Settings.h"
#include "settings/UParametry.h"
#include "support/ExerciseList.h"
#include "support/Fixtures.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <numeric>

namespace {
// Only the given exercises included, each at the given weight.
TExerciseTable only(std::initializer_list<std::pair<int, int>> exercises)
{
    Settings s;
    for (int n = 1; n <= 42; ++n)
        s.exercise(n).Include = 0;
    for (auto [n, w] : exercises) {
        s.exercise(n).Include = 1;
        s.setWeight(n, w);
    }
    return s.exercises;
}

// Share of draws that repeat the exercise before, and of draws of each exercise.
struct Statistics {
    double repeats = 0;
    std::array<double, 43> share{};
};
Statistics draw(Distributor &d, int draws)
{
    Statistics s;
    int previous = d.GetCurrent();
    for (int i = 0; i < draws; ++i) {
        const int e = d.Next();
        s.repeats += e == previous;
        s.share[std::size_t(e)] += 1.0 / draws;
        previous = e;
    }
    s.repeats /= draws;
    return s;
}
} // namespace

TEST(Distributor, DefaultLotteryHoldsEveryExerciseFiveTimesInOrder)
{
    const Distributor d(Settings::defaultExercises(), 18);
    ASSERT_EQ(d.LotteryCount, 210);
    for (int n = 1; n <= 42; ++n)
        for (int k = 5 * n - 4; k <= 5 * n; ++k)
            ASSERT_EQ(d.Lottery[std::size_t(k)], n) << "entry " << k;
    EXPECT_EQ(d.GetCurrent(), 18);
}

TEST(Distributor, LotteryFollowsIncludeFlagsAndWeightsInAscendingOrder)
{
    const Distributor d(only({{5, 1}, {2, 3}, {42, 9}}));
    ASSERT_EQ(d.LotteryCount, 13);
    const std::vector<int> expected = {2, 2, 2, 5, 42, 42, 42, 42, 42, 42, 42, 42, 42};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(d.Lottery[k + 1], expected[k]) << "entry " << k + 1;
    // A record the program never writes counts as weight 1.
    TExerciseTable odd = only({{7, 4}});
    odd[6].FreqChar = '0';
    EXPECT_EQ(Distributor(odd).LotteryCount, 1);
}

TEST(Distributor, DrawsFollowTheOneRedrawRule)
{
    Random::seed(20261216u);
    struct Case {
        const char *what;
        TExerciseTable table;
        int exercise;   // the exercise whose share is checked
        double share;   // its share, worked out by hand
        double repeats; // the share of draws that repeat the one before
    };
    // Two at weight 1: each repeats with p^2 = 1/4. Weights 9 and 1: from
    // exercise 1 the next is 2 with 0.1 + 0.9 * 0.1 = 0.19, from 2 it is 1
    // with 0.9 + 0.1 * 0.9 = 0.99, so 1 has 0.99 / 1.18 of the draws; the
    // repeats are 0.839 * 0.81 + 0.161 * 0.01.
    const Case cases[] = {
        {"one exercise", only({{7, 1}}), 7, 1.0, 1.0},
        {"two at weight 1", only({{3, 1}, {11, 1}}), 3, 0.5, 0.25},
        {"9 against 1", only({{1, 9}, {2, 1}}), 1, 0.99 / 1.18, 0.99 / 1.18 * 0.81 + 0.19 / 1.18 * 0.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Distributor d(c.table, std::int16_t(c.exercise));
        // 20000 draws: a standard deviation of about 0.004.
        const Statistics s = draw(d, 20000);
        EXPECT_NEAR(s.share[std::size_t(c.exercise)], c.share, 0.02);
        EXPECT_NEAR(s.repeats, c.repeats, 0.02);
        EXPECT_NEAR(Distributor::shares(c.table)[std::size_t(c.exercise)], c.share, 1e-12);
    }
}

TEST(Distributor, SharesAreExactAndAddUpToTheWhole)
{
    struct Case {
        const char *what;
        TExerciseTable table;
        std::vector<std::pair<int, double>> shares;
    };
    const Case cases[] = {
        {"defaults", Settings::defaultExercises(), {{1, 1.0 / 42}, {42, 1.0 / 42}}},
        {"9 against 1", only({{1, 9}, {2, 1}}), {{1, 0.99 / 1.18}, {2, 0.19 / 1.18}, {3, 0.0}}},
        // w / (W + w) with W = 3: 1/4 and 2/5, out of 13/20.
        {"1 against 2", only({{4, 1}, {9, 2}}), {{4, 5.0 / 13}, {9, 8.0 / 13}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto shares = Distributor::shares(c.table);
        for (auto [n, share] : c.shares)
            EXPECT_NEAR(shares[std::size_t(n)], share, 1e-12) << n;
        EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0, 1e-12);
    }
    const auto none = Distributor::shares(only({}));
    EXPECT_EQ(std::accumulate(none.begin(), none.end(), 0.0), 0.0);
}

// The distributor of the running program: what the settings window hands over.
namespace {
class ProgramDistributor : public ::testing::Test
{
protected:
    MessageRecorder messages;
    ProgramWindows windows{QSize(1366, 768)};
    ProgramDistributor() { Random::seed(20261216u); }
    Distributor &d() { return *windows.main().Rozdzielacz; }
    TFParametry &w() { return windows.settings(); }
    void open()
    {
        w().setSettings(windows.main().AppliedSettings());
        w().show();
    }
};
} // namespace

TEST_F(ProgramDistributor, StartsFromTheDefaultsWithTheFirstDrawFromEighteen)
{
    EXPECT_EQ(d().LotteryCount, 210);
    EXPECT_EQ(d().Previous, 18);
    EXPECT_EQ(windows.main().currentExercise(), d().GetCurrent());
}

TEST_F(ProgramDistributor, RaisedWeightCountsOnlyAfterZamknij)
{
    open();
    for (int i = 0; i < 4; ++i)
        ExerciseList::clickPlus(w(), 1);
    ASSERT_EQ(ExerciseList::weight(w(), 1), 9);
    EXPECT_EQ(d().LotteryCount, 210);
    QTest::mouseClick(w().BOK, Qt::LeftButton);
    EXPECT_EQ(d().LotteryCount, 214);
    EXPECT_EQ(std::count(d().Lottery.begin(), d().Lottery.end(), 1), 9);
}

TEST_F(ProgramDistributor, ExcludedCurrentExerciseIsReplacedAndNeverDrawnAgain)
{
    const int current = d().GetCurrent();
    open();
    ExerciseList::clickBox(w(), current, ExerciseListModel::Include);
    QTest::mouseClick(w().BOK, Qt::LeftButton);
    EXPECT_EQ(d().Previous, current);
    EXPECT_NE(d().GetCurrent(), current);
    EXPECT_EQ(windows.main().currentExercise(), d().GetCurrent());
    for (int i = 0; i < 500; ++i)
        ASSERT_NE(d().Next(), current);
}

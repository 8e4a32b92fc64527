// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window through its real controls: the exercise list's cells,
// the layout beside the main window, the column boxes, the shares, "Anuluj",
// "Domyślne", the ball colour, the picture (also hostile picture files), the
// keyboard, and the ways out with what each hands to the main window.
#include "core/Catalogue.h"
#include "app/Program.h"
#include "app/UOperacje.h"
#include "core/SessionResults.h"
#include "components/PictureDialogSeam.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "settings/ExerciseListDelegate.h"
#include "settings/ExerciseListView.h"
#include "settings/SettingsFiles.h"
#include "settings/UParametry.h"
#include "support/ExerciseList.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtEndian>
#include <gtest/gtest.h>

using Col = ExerciseListModel::Column;
using ExerciseList::checked;
using ExerciseList::weight;

namespace {
void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

class SettingsWindow : public ::testing::Test
{
protected:
    explicit SettingsWindow(QSize screen = QSize(1366, 768)) : windows(screen)
    {
        // The main window's start-up warning about a missing "Zasoby" is not ours.
        QApplication::processEvents();
        messages.shown.clear();
    }
    MessageRecorder messages;
    ProgramWindows windows;
    TFOperacje &main() { return windows.main(); }
    TFParametry &w() { return windows.settings(); }
    // Opened as the main window's link opens it: with the settings in force.
    void open()
    {
        w().setSettings(main().AppliedSettings());
        w().show();
        QApplication::processEvents();
    }
    void box(int n, Col c) { ExerciseList::clickBox(w(), n, c); }
    void plus(int n) { ExerciseList::clickPlus(w(), n); }
    void minus(int n) { ExerciseList::clickMinus(w(), n); }
    void zamknij()
    {
        click(w().BOK);
        ASSERT_FALSE(w().isVisible());
    }
};
} // namespace

// --- the exercise list ---------------------------------------------------

struct RowCase {
    int n;
    QString prefix; // what stands before the command text
    bool bold;
    QString suffix;
};

TEST_F(SettingsWindow, RowsStandFortyPixelsApartWithTheirCaptionsAndParts)
{
    const RowCase cases[] = {
        {1, QStringLiteral("  1. "), true, QString()},
        {2, QStringLiteral("      2. "), false, QString()},
        {10, QStringLiteral("    10. "), false, QString()},
        {36, QStringLiteral("36. "), true, QStringLiteral(" (Obrazek)")},
        {38, QStringLiteral("    38. "), false, QStringLiteral(" (Lampa)")},
    };
    open();
    const ExerciseListView &v = *w().FrCwiczenia;
    const int top = v.cell(0, Col::Caption).y();
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.n);
        const QModelIndex caption = w().Exercises->index(c.n - 1, Col::Caption);
        EXPECT_EQ(caption.data().toString(), c.prefix + Catalogue::text(std::int16_t(c.n)) + c.suffix);
        EXPECT_EQ(caption.data(Qt::FontRole).value<QFont>().bold(), c.bold);
        const int T = top + 40 * (c.n - 1);
        // The columns where the rows' controls always stood: the caption from
        // 10, the boxes 60 apart from 310, "-" at 550, the digit, "+".
        EXPECT_EQ(v.cell(c.n - 1, Col::Caption), QRect(0, T, 310, 40));
        for (int col = Col::Include; col <= Col::Text; ++col)
            EXPECT_EQ(v.cell(c.n - 1, col).topLeft(), QPoint(310 + 60 * (col - Col::Include), T));
        EXPECT_EQ(v.minusButton(c.n - 1), QRect(550, T + 8, 22, 23));
        EXPECT_EQ(ExerciseListDelegate::digitRect(v.cell(c.n - 1, Col::Weight)), QRect(574, T + 8, 18, 24));
        EXPECT_EQ(v.plusButton(c.n - 1), QRect(595, T + 8, 22, 23));
        EXPECT_EQ(weight(w(), c.n), 5);
        for (int col = Col::Include; col <= Col::Text; ++col)
            EXPECT_TRUE(checked(w(), c.n, Col(col)));
    }
    // Rows 36 and 38 carry the same command; the suffix tells them apart.
    EXPECT_EQ(Catalogue::text(36), Catalogue::text(38));
    // No widget per row: the list is drawn.
    EXPECT_LT(v.viewport()->findChildren<QWidget *>().size(), 10);
}

TEST_F(SettingsWindow, WeightButtonsStayWithinOneToNineAndTheAverageBoxShowsWhetherAllAreFive)
{
    open();
    ASSERT_TRUE(w().cbUsrAll->isChecked());
    plus(4);
    EXPECT_EQ(weight(w(), 4), 6);
    EXPECT_FALSE(w().cbUsrAll->isChecked());
    EXPECT_TRUE(w().BAnuluj->isEnabled());
    minus(4);
    EXPECT_EQ(weight(w(), 4), 5);
    EXPECT_TRUE(w().cbUsrAll->isChecked()); // every weight is 5 again
    EXPECT_FALSE(w().BAnuluj->isEnabled()); // and nothing differs from the opening
    for (int i = 0; i < 12; ++i)
        plus(4);
    EXPECT_EQ(weight(w(), 4), 9);
    for (int i = 0; i < 12; ++i)
        minus(4);
    EXPECT_EQ(weight(w(), 4), 1);
    // Checking the average box sets every weight to 5; it cannot be unchecked
    // while they are all 5, and says so.
    plus(7);
    click(w().cbUsrAll);
    for (int n = 1; n <= 42; ++n)
        ASSERT_EQ(weight(w(), n), 5) << n;
    EXPECT_TRUE(w().cbUsrAll->isChecked());
    click(w().cbUsrAll);
    EXPECT_TRUE(w().cbUsrAll->isChecked());
    EXPECT_EQ(weight(w(), 7), 5);
    EXPECT_TRUE(w().cbUsrAll->toolTip().contains(QStringLiteral("jednakowo")));
}

TEST_F(SettingsWindow, ColumnBoxesAlwaysShowTheirColumnAndSetTheWholeColumn)
{
    open();
    const std::pair<Col, QCheckBox *> columns[] = {
        {Col::Include, w().cbIncludeAll},
        {Col::Hint, w().cbPodpAll},
        {Col::Voice, w().cbGlosAll},
        {Col::Text, w().cbTekstAll},
    };
    for (const auto &[column, columnBox] : columns) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(columnBox->isChecked());
        box(12, column);
        EXPECT_FALSE(columnBox->isChecked());
        EXPECT_TRUE(w().BAnuluj->isEnabled());
        for (int n = 1; n <= 42; ++n)
            ASSERT_EQ(checked(w(), n, column), n != 12) << n;
        // Checked again, the whole column is checked and so is its box.
        box(12, column);
        EXPECT_TRUE(columnBox->isChecked());
        // The column box itself sets all 42.
        click(columnBox);
        for (int n = 1; n <= 42; ++n)
            ASSERT_FALSE(checked(w(), n, column)) << n;
        click(columnBox);
        for (int n = 1; n <= 42; ++n)
            ASSERT_TRUE(checked(w(), n, column)) << n;
    }
    // "Anuluj" after a row's box: the row and its column box come back.
    box(20, Col::Include);
    ASSERT_FALSE(w().cbIncludeAll->isChecked());
    click(w().BAnuluj);
    EXPECT_TRUE(checked(w(), 20, Col::Include));
    EXPECT_TRUE(w().cbIncludeAll->isChecked());
}

TEST_F(SettingsWindow, SharesFollowTheDistributorsRule)
{
    open();
    click(w().cbIncludeAll);
    for (int n = 1; n <= 42; ++n)
        ASSERT_EQ(ExerciseList::share(w(), n), QString()) << n;
    box(3, Col::Include);
    box(9, Col::Include);
    EXPECT_EQ(ExerciseList::share(w(), 3), QStringLiteral("50 %"));
    // 9 against 1: the weight-1 exercise rarely follows itself, so the
    // weight-9 one gets 0.99 / 1.18 of the draws, not 90 %.
    for (int i = 0; i < 4; ++i)
        plus(3);
    for (int i = 0; i < 4; ++i)
        minus(9);
    EXPECT_EQ(ExerciseList::share(w(), 3), QStringLiteral("84 %"));
    EXPECT_EQ(ExerciseList::share(w(), 9), QStringLiteral("16 %"));
    EXPECT_EQ(ExerciseList::share(w(), 4), QString());
    // The note beside the weights says what they mean.
    EXPECT_EQ(w().LFreqNote->text(), QStringLiteral("jak często, w porównaniu z innymi"));
    EXPECT_TRUE(w().LFreqNote->isVisible());
    EXPECT_EQ(w().LShare->text(), QStringLiteral("Udział"));
}

// --- layout --------------------------------------------------------------

struct LayoutCase {
    QSize screen;
    int switchTop;
};

TEST(SettingsLayout, WindowStandsBesideTheMainWindowWithColumnBoxesOverTheRowsBoxes)
{
    MessageRecorder messages;
    for (const LayoutCase &c : {LayoutCase{QSize(1366, 768), 20}, LayoutCase{QSize(1920, 1080), 70}}) {
        SCOPED_TRACE(c.screen.height());
        ProgramWindows windows(c.screen);
        TFOperacje &m = windows.main();
        TFParametry &w = windows.settings();
        w.show();
        const int U = m.BallRadius();
        const int H = m.height();
        const int W = w.FrCwiczenia->neededWidth();
        const int winW = W + 2 * (W / 3);
        EXPECT_EQ(w.pos(), m.pos() + QPoint(3 * U, 10));
        EXPECT_EQ(w.size(), QSize(winW, H));
        const int frameH = H - 72 - H / 30;
        EXPECT_EQ(w.FrCwiczenia->geometry(), QRect(16, 72, W, frameH));
        EXPECT_EQ(w.SRamkaMala->geometry(), QRect(15, 70, W + 2, frameH + 4));
        EXPECT_EQ(w.SRamkaDuza->geometry(), QRect(2, 2, winW - 4, H - 4));
        // Each column box's indicator stands over the rows' boxes.
        const std::pair<QCheckBox *, Col> columns[] = {{w.cbIncludeAll, Col::Include},
                                                       {w.cbPodpAll, Col::Hint},
                                                       {w.cbGlosAll, Col::Voice},
                                                       {w.cbTekstAll, Col::Text}};
        for (const auto &[columnBox, col] : columns) {
            const QRect rowBox = w.FrCwiczenia->checkBox(0, col).translated(16, 0);
            QStyleOptionButton o;
            o.initFrom(columnBox);
            const QRect indicator = columnBox->style()
                                        ->subElementRect(QStyle::SE_CheckBoxIndicator, &o, columnBox)
                                        .translated(columnBox->pos());
            EXPECT_EQ(indicator.x(), rowBox.x());
            EXPECT_EQ(columnBox->y(), 40);
        }
        EXPECT_EQ(w.LCwiczyc->pos(), QPoint(w.cbIncludeAll->x() - w.LCwiczyc->width() / 2, 14));
        const int okH = frameH / 10;
        const int okL = 16 + W + 10;
        const QRect ok(okL, 72 + frameH - okH, winW - okL - 5, okH);
        EXPECT_EQ(w.BOK->geometry(), ok);
        const int halfW = ok.width() / 2 - 2;
        const int halfH = okH / 2;
        EXPECT_EQ(w.BZapisz->geometry(), QRect(okL, ok.y() - halfH - 5, halfW, halfH));
        EXPECT_EQ(w.BWczytaj->geometry(), QRect(okL + halfW + 4, ok.y() - halfH - 5, halfW, halfH));
        EXPECT_EQ(w.BAnuluj->geometry(), QRect(okL, ok.y() - 2 * (halfH + 5), halfW, halfH));
        EXPECT_EQ(w.BDefault->geometry(), QRect(okL + halfW + 4, ok.y() - 2 * (halfH + 5), halfW, halfH));
        EXPECT_EQ(w.CBPodpAllow->pos(), QPoint(okL + ok.width() / 4, c.switchTop));
        // The key switches two of their heights apart where the window has
        // room for the design's column and the switch access below it; on a
        // 768-pixel screen they close up to make room for it.
        const int pitch = w.CBAgainAllow->y() - w.CBPodpAllow->y();
        if (c.screen.height() >= 1080)
            EXPECT_EQ(pitch, 2 * w.CBPodpAllow->height());
        else
            EXPECT_GE(pitch, w.CBPodpAllow->height() + 2);
        EXPECT_EQ(w.CBReplayAllow->x(), w.CBPodpAllow->x());
        EXPECT_EQ(w.CBReplayAllow->y(), w.CBPodpAllow->y() + 3 * pitch);
        EXPECT_EQ(w.GBNagroda->pos(), QPoint(okL, w.CBReplayAllow->y() + pitch));
        if (c.screen.height() >= 1080) {
            EXPECT_EQ(w.GBPilka->geometry(), QRect(okL + 171, w.GBNagroda->y(), 161, 147));
            EXPECT_EQ(w.GBObrazek->geometry(), QRect(okL, w.GBNagroda->y() + 157, 336, 184));
        }
        // Switch access under the picture, as wide; nothing on the right-hand
        // side runs into the buttons below it.
        EXPECT_EQ(w.GBPrzelaczniki->x(), okL);
        EXPECT_EQ(w.GBPrzelaczniki->width(), w.GBObrazek->width());
        EXPECT_GT(w.GBPrzelaczniki->y(), w.GBObrazek->geometry().bottom());
        EXPECT_LT(w.GBPrzelaczniki->geometry().bottom(), w.BAnuluj->y());
    }
}

// --- Anuluj, Domyślne, ZAMKNIJ ---------------------------------------------

TEST_F(SettingsWindow, CancelBringsBackTheOpeningIncludingTheAppliedBallColour)
{
    // Black applied with "ZAMKNIJ": the ball is black.
    open();
    click(w().RBBlack);
    box(5, Col::Hint);
    zamknij();
    ASSERT_EQ(main().Pilka->brushColor(), clBlack);

    open();
    EXPECT_TRUE(w().RBBlack->isChecked());
    EXPECT_FALSE(w().BAnuluj->isEnabled());
    box(1, Col::Include);
    box(5, Col::Hint);
    minus(20);
    click(w().cbTekstAll);
    click(w().CBPominAllow);
    click(w().RBTada);
    click(w().RBRed);
    click(w().RBWidoczek);
    ASSERT_TRUE(w().BAnuluj->isEnabled());
    EXPECT_EQ(main().Pilka->brushColor(), clBlack) << "nothing reaches the room before ZAMKNIJ";

    click(w().BAnuluj);
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(checked(w(), n, Col::Include));
        ASSERT_EQ(checked(w(), n, Col::Hint), n != 5);
        ASSERT_TRUE(checked(w(), n, Col::Text));
        ASSERT_EQ(weight(w(), n), 5);
    }
    EXPECT_TRUE(w().CBPominAllow->isChecked());
    EXPECT_TRUE(w().RBNaprzemian->isChecked());
    EXPECT_TRUE(w().RBBlack->isChecked());
    EXPECT_TRUE(w().RBPiesek->isChecked());
    EXPECT_TRUE(w().cbTekstAll->isChecked());
    EXPECT_FALSE(w().cbPodpAll->isChecked());
    EXPECT_FALSE(w().BAnuluj->isEnabled());
    EXPECT_TRUE(w().isVisible());
    zamknij();
    EXPECT_EQ(main().Pilka->brushColor(), clBlack);
    EXPECT_EQ(main().BallBrushColor, clBlack);
}

TEST_F(SettingsWindow, EveryChangeEnablesCancelAndUndoingItDisablesIt)
{
    open();
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{w().CBPodpAllow, w().CBAgainAllow, w().CBPominAllow,
                                                  w().CBReplayAllow, w().RBOklaski, w().RBRed, w().RBWidoczek}) {
        SCOPED_TRACE(b->text().toStdString());
        ASSERT_FALSE(w().BAnuluj->isEnabled());
        click(b);
        EXPECT_TRUE(w().BAnuluj->isEnabled());
        click(w().BAnuluj);
    }
}

TEST_F(SettingsWindow, DefaultsRestoreEverythingThePictureToo)
{
    open();
    click(w().cbIncludeAll);
    box(8, Col::Include);
    click(w().cbGlosAll);
    plus(2);
    minus(3);
    click(w().CBAgainAllow);
    click(w().CBReplayAllow);
    click(w().RBNoReward);
    click(w().RBMaroon);
    click(w().RBWidoczek);

    click(w().BDefault);
    EXPECT_TRUE(w().settings() == Settings());
    for (int n = 1; n <= 42; ++n)
        ASSERT_EQ(weight(w(), n), 5) << n;
    for (QCheckBox *s : {w().CBPodpAllow, w().CBAgainAllow, w().CBPominAllow, w().CBReplayAllow, w().cbIncludeAll,
                         w().cbGlosAll, w().cbUsrAll})
        EXPECT_TRUE(s->isChecked());
    EXPECT_TRUE(w().RBNaprzemian->isChecked());
    EXPECT_TRUE(w().RBLime->isChecked());
    EXPECT_TRUE(w().RBPiesek->isChecked());
    // The same as at the opening: nothing to cancel.
    EXPECT_FALSE(w().BAnuluj->isEnabled());
}

TEST_F(SettingsWindow, ZamknijHandsTheSettingsOverOnceAndTheMainWindowAppliesThem)
{
    QSignalSpy applied(&w(), &TFParametry::settingsApplied);
    struct Case {
        QRadioButton *button;
        TColor brush, pen;
    };
    for (const Case &c : {Case{w().RBMaroon, clMaroon, clLime}, Case{w().RBRed, clRed, clLime},
                          Case{w().RBBlack, clBlack, clRed}, Case{w().RBLime, clLime, clRed}}) {
        SCOPED_TRACE(c.button->text().toStdString());
        open();
        click(c.button);
        zamknij();
        EXPECT_EQ(main().Pilka->brushColor(), c.brush);
        EXPECT_EQ(main().Pilka->penColor(), c.pen);
        EXPECT_EQ(main().BallBrushColor, c.brush);
        EXPECT_EQ(main().BallPenColor, c.pen);
    }
    ASSERT_EQ(applied.size(), 4);
    EXPECT_TRUE(applied.last().at(0).value<Settings>() == main().AppliedSettings());
}

// Switch access is off until chosen: the choice and the pace (only with one
// switch) are edited with the keys, undone by "Anuluj" and "Domyślne", and
// handed to the main window with "ZAMKNIJ".
TEST_F(SettingsWindow, SwitchAccessIsChosenWithItsPaceAndHandedOver)
{
    open();
    EXPECT_EQ(w().CmbPrzelaczniki->currentIndex(), 0);
    EXPECT_EQ(w().CmbPrzelaczniki->currentText(), QStringLiteral("wyłączone"));
    EXPECT_FALSE(w().edTempo->isEnabled());
    EXPECT_TRUE(w().GBPrzelaczniki->isVisible());
    w().CmbPrzelaczniki->setFocus();
    QTest::keyClick(w().CmbPrzelaczniki, Qt::Key_Down);
    EXPECT_EQ(w().settings().switchAccess, SwitchAccess::OneSwitch);
    EXPECT_TRUE(w().edTempo->isEnabled());
    EXPECT_TRUE(w().BAnuluj->isEnabled());
    // The pace: 2.0 s up by half a second per step, to a tenth of a second.
    w().edTempo->setFocus();
    QTest::keyClick(w().edTempo, Qt::Key_Up);
    EXPECT_EQ(w().settings().scanPaceMs, 2500);
    zamknij();
    EXPECT_EQ(main().AppliedSettings().switchAccess, SwitchAccess::OneSwitch);
    EXPECT_EQ(main().AppliedSettings().scanPaceMs, 2500);
    // Opened again it shows them; two switches, then "Anuluj" brings one back.
    open();
    EXPECT_EQ(w().CmbPrzelaczniki->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(w().edTempo->value(), 2.5);
    EXPECT_FALSE(w().BAnuluj->isEnabled());
    w().CmbPrzelaczniki->setFocus();
    QTest::keyClick(w().CmbPrzelaczniki, Qt::Key_Down);
    EXPECT_EQ(w().settings().switchAccess, SwitchAccess::TwoSwitches);
    EXPECT_FALSE(w().edTempo->isEnabled());
    click(w().BAnuluj);
    EXPECT_EQ(w().settings().switchAccess, SwitchAccess::OneSwitch);
    // "Domyślne": off again, at the usual pace.
    click(w().BDefault);
    EXPECT_EQ(w().settings().switchAccess, SwitchAccess::Off);
    EXPECT_EQ(w().settings().scanPaceMs, 2000);
    zamknij();
    EXPECT_EQ(main().AppliedSettings().switchAccess, SwitchAccess::Off);
}

TEST_F(SettingsWindow, ZamknijWithNothingChangedLetsTheExerciseGoOn)
{
    // An exercise on show, the child half way through it.
    main().holdPresentation();
    main().presentNow();
    const int shown = main().currentExercise();
    ASSERT_EQ(main().results().entries().size(), 1u);
    const QString caption = main().LExerc->Caption();
    open();
    zamknij();
    EXPECT_EQ(main().currentExercise(), shown);
    EXPECT_FALSE(main().ScenePending()) << "not started again";
    EXPECT_EQ(main().LExerc->Caption(), caption);
    ASSERT_EQ(main().results().entries().size(), 1u);
    EXPECT_EQ(main().results().entries()[0].ending, SessionResults::Ending::Open);
    // The ball colour alone changes the ball, not the exercise.
    open();
    click(w().RBRed);
    zamknij();
    EXPECT_EQ(main().Pilka->brushColor(), clRed);
    EXPECT_FALSE(main().ScenePending());
    EXPECT_EQ(main().results().entries()[0].ending, SessionResults::Ending::Open);
}

// --- the ways out ----------------------------------------------------------

TEST_F(SettingsWindow, StaysOpenHoweverItIsAskedToCloseAndEscapeCancels)
{
    open();
    box(3, Col::Voice);
    ASSERT_TRUE(w().BAnuluj->isEnabled());
    QTest::keyClick(&w(), Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(w().FrCwiczenia, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(w().close());
    w().reject();
    QApplication::processEvents();
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(checked(w(), 3, Col::Voice));
    // Escape, wherever the focus is, means "Anuluj".
    w().CBPominAllow->setFocus();
    QTest::keyClick(w().CBPominAllow, Qt::Key_Escape);
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(checked(w(), 3, Col::Voice));
    EXPECT_FALSE(w().BAnuluj->isEnabled());
    EXPECT_FALSE(w().windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w().windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(SettingsWindow, OkWithNothingIncludedWarnsAndStaysOpen)
{
    open();
    click(w().cbIncludeAll);
    const int lotteryBefore = main().Rozdzielacz->LotteryCount;
    click(w().BOK);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Warning);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Nie wybrano żadnego ćwiczenia z listy ćwiczeń.\r\n"
                                                     "                             Popraw!"));
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(main().Rozdzielacz->LotteryCount, lotteryBefore);
}

TEST_F(SettingsWindow, OkRunsModallyAndRestartsTheIncludedExercise)
{
    Distributor &d = *main().Rozdzielacz;
    const int current = d.GetCurrent();
    const int previous = d.Previous;
    main().BForward->show();
    main().BHint->show();
    QTimer::singleShot(0, &w(), [this] {
        plus(2);
        click(w().BOK);
    });
    // As the link opens it.
    main().LUstawieniaClick(main().LUstawienia);
    EXPECT_EQ(w().result(), QDialog::Accepted);
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(d.GetCurrent(), current); // BAgainClick: the same exercise
    EXPECT_EQ(d.Previous, previous);
    EXPECT_EQ(main().currentExercise(), current);
    EXPECT_EQ(d.LotteryCount, 211);
    EXPECT_TRUE(main().ScenePending());
    for (QPushButton *b : {main().BHint, main().BAgain, main().BReplay, main().BForward})
        EXPECT_TRUE(b->isHidden());
}

TEST_F(SettingsWindow, OkReplacesAnExcludedExercise)
{
    Distributor &d = *main().Rozdzielacz;
    const int current = d.GetCurrent();
    open();
    box(current, Col::Include);
    click(w().BOK);
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(d.Previous, current); // BForwardClick: Next was called
    EXPECT_NE(d.GetCurrent(), current);
    EXPECT_EQ(main().currentExercise(), d.GetCurrent());
    EXPECT_EQ(d.LotteryCount, 205);
    EXPECT_TRUE(main().ScenePending());
}

// --- the keyboard ------------------------------------------------------------

TEST_F(SettingsWindow, TabFollowsTheScreenAndTheListWorksWithKeys)
{
    open();
    ASSERT_EQ(w().focusWidget(), w().FrCwiczenia);
    // The list, its column boxes, the right-hand column top to bottom, the buttons.
    std::vector<QWidget *> order{w().FrCwiczenia};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == w().FrCwiczenia)
            break;
        order.push_back(QApplication::focusWidget());
    }
    auto at = [&](QWidget *x) { return std::find(order.begin(), order.end(), x) - order.begin(); };
    // A group of radio buttons is one stop: its first or its checked button.
    auto atGroup = [&](QGroupBox *g) {
        return std::find_if(order.begin(), order.end(), [g](QWidget *x) { return x->parentWidget() == g; })
               - order.begin();
    };
    EXPECT_LT(at(w().cbIncludeAll), at(w().CBPodpAllow));
    EXPECT_LT(at(w().CBPodpAllow), at(w().CBReplayAllow));
    EXPECT_LT(at(w().CBReplayAllow), atGroup(w().GBNagroda));
    EXPECT_LT(atGroup(w().GBNagroda), atGroup(w().GBPilka));
    EXPECT_LT(atGroup(w().GBPilka), atGroup(w().GBObrazek));
    EXPECT_LT(atGroup(w().GBObrazek), at(w().BZdjecie));
    EXPECT_LT(at(w().BZdjecie), at(w().BDefault));
    EXPECT_LT(at(w().BDefault), at(w().BZapisz));
    EXPECT_LT(at(w().BZapisz), at(w().BOK));
    EXPECT_LT(at(w().BOK), at(w().BWyniki));
    EXPECT_LT(at(w().BWyniki), at(w().BWlasnyGlos));
    EXPECT_LT(at(w().BWlasnyGlos), at(w().BDzieci));
    EXPECT_LT(at(w().BDzieci), std::ptrdiff_t(order.size()));
    EXPECT_EQ(at(w().cbIncludeAll), 1);

    // In the list: arrows move, Space toggles a box, "+" and "-" step a weight.
    w().FrCwiczenia->setFocus();
    ExerciseListView &v = *w().FrCwiczenia;
    v.setCurrentIndex(w().Exercises->index(0, Col::Include));
    QTest::keyClick(&v, Qt::Key_Down);
    QTest::keyClick(&v, Qt::Key_Right);
    QTest::keyClick(&v, Qt::Key_Space);
    EXPECT_FALSE(checked(w(), 2, Col::Hint));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&v, Qt::Key_Right);
    ASSERT_EQ(v.currentIndex().column(), Col::Weight);
    QTest::keyClick(&v, Qt::Key_Plus);
    QTest::keyClick(&v, Qt::Key_Plus);
    QTest::keyClick(&v, Qt::Key_Minus);
    EXPECT_EQ(weight(w(), 2), 6);
    // A click on "+" takes the focus there, and the keys go on from it.
    w().BOK->setFocus();
    plus(30);
    EXPECT_EQ(QApplication::focusWidget(), &v);
    EXPECT_EQ(v.currentIndex(), w().Exercises->index(29, Col::Weight));
    QTest::keyClick(&v, Qt::Key_Plus);
    EXPECT_EQ(weight(w(), 30), 7);
}

TEST_F(SettingsWindow, EnterPressesTheFocusedButtonOnly)
{
    open();
    click(w().RBRed);
    ASSERT_TRUE(w().BAnuluj->isEnabled());
    // Enter on the list or a check box presses nothing.
    for (QWidget *f : std::initializer_list<QWidget *>{w().FrCwiczenia, w().CBPominAllow, w().RBRed}) {
        f->setFocus();
        QTest::keyClick(f, Qt::Key_Return);
    }
    EXPECT_TRUE(w().RBRed->isChecked());
    EXPECT_TRUE(w().isVisible());
    // On a button, Enter presses it.
    w().BAnuluj->setFocus();
    QTest::keyClick(w().BAnuluj, Qt::Key_Return);
    EXPECT_TRUE(w().RBLime->isChecked());
    click(w().CBAgainAllow);
    w().BOK->setFocus();
    QTest::keyClick(w().BOK, Qt::Key_Enter);
    EXPECT_FALSE(w().isVisible());
    EXPECT_FALSE(main().AppliedSettings().switches.AgainAllowed);
}

// --- pictures ----------------------------------------------------------------

namespace {
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims the given size, with valid CRCs, and no pixels:
// 8 bits a channel, RGB, unless told otherwise.
QByteArray pngHeaderOnly(quint32 width, quint32 height, const QByteArray &depthAndColour = QByteArray("\x08\x02", 2))
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray chunk("IHDR");
    char be[4];
    qToBigEndian(width, be);
    chunk.append(be, 4);
    qToBigEndian(height, be);
    chunk.append(be, 4);
    chunk.append(depthAndColour);
    chunk.append("\x00\x00\x00", 3); // no interlace
    qToBigEndian(quint32(13), be);
    png.append(be, 4);
    png.append(chunk);
    qToBigEndian(crc32Of(chunk), be);
    png.append(be, 4);
    // An empty IDAT: the decoder reads the header up to the first IDAT, so the
    // size is known before it finds that there are no pixels.
    for (const char *name : {"IDAT", "IEND"}) {
        png.append(4, '\0');
        png.append(name);
        qToBigEndian(crc32Of(QByteArray(name)), be);
        png.append(be, 4);
    }
    return png;
}

QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

class Pictures : public SettingsWindow
{
protected:
    ScratchFolder folder{false};
    QString chosen;
    Pictures()
    {
        PictureDialogSeam::setHandler([this] { return chosen; });
    }
    ~Pictures() override { PictureDialogSeam::setHandler({}); }
    // "..." clicked, and the photo read (off the GUI thread) and applied.
    void choosePhoto()
    {
        click(w().BZdjecie);
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().BZdjecie->isEnabled(); }, 30000));
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(folder.path()).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QImage photo()
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        return img;
    }
};
} // namespace

TEST_F(Pictures, PictureButtonsPutTheirPictureIntoTheMainWindowWithZamknij)
{
    open();
    click(w().RBWidoczek);
    EXPECT_EQ(main().Image1->picture(), w().IPiesek->picture());
    zamknij();
    EXPECT_EQ(main().Image1->picture(), w().IWidoczek->picture());
    open();
    click(w().RBPiesek);
    zamknij();
    EXPECT_EQ(main().Image1->picture(), w().IPiesek->picture());
    EXPECT_FALSE(w().RBZdjecie->isEnabled());
}

TEST_F(Pictures, ChosenPhotoIsSelectedAndShownAtOnce)
{
    open();
    chosen = write(QStringLiteral("zdjecie.png"), encoded(photo(), "PNG"));
    choosePhoto();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w().RBZdjecie->isEnabled());
    EXPECT_TRUE(w().RBZdjecie->isChecked());
    EXPECT_TRUE(w().BAnuluj->isEnabled());
    EXPECT_EQ(w().IZdjecie->picture().pixelColor(5, 5), QColor(10, 200, 30));
    zamknij();
    EXPECT_EQ(main().Image1->picture(), w().IZdjecie->picture());
    // A second photo while the photo is chosen reaches the main window too.
    open();
    QImage second = photo();
    second.fill(Qt::blue);
    chosen = write(QStringLiteral("drugie.jpg"), encoded(second, "JPEG"));
    choosePhoto();
    zamknij();
    EXPECT_EQ(main().Image1->picture(), w().IZdjecie->picture());
    EXPECT_LT(main().Image1->picture().pixelColor(5, 5).red(), 20);
}

TEST_F(Pictures, CancelledDialogChangesNothing)
{
    open();
    chosen.clear();
    const QImage before = main().Image1->picture();
    choosePhoto();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(w().RBZdjecie->isEnabled());
    EXPECT_EQ(main().Image1->picture(), before);
}

TEST_F(Pictures, HostileFilesAreRefusedWithAnErrorAndChangeNothing)
{
    const QByteArray jpeg = encoded(photo().scaled(400, 300), "JPEG");
    QImage bmp(800, 300, QImage::Format_RGB888);
    bmp.fill(Qt::white);
    const QByteArray bmpBytes = encoded(bmp, "BMP");
    struct Case {
        const char *what;
        QString name;
        QByteArray bytes;
        QString says; // a part of the message, where it matters which
    };
    const Case cases[] = {
        {"text renamed", QStringLiteral("tekst.png"), QByteArray("To nie jest obrazek, tylko tekst.\n"), {}},
        {"truncated JPEG", QStringLiteral("obciety.jpg"), jpeg.left(jpeg.size() / 2), {}},
        {"60000 x 60000 PNG", QStringLiteral("olbrzym.png"), pngHeaderOnly(60000, 60000), QStringLiteral("za duży")},
        {"empty", QStringLiteral("pusty.png"), QByteArray(), {}},
        // Fewer pixels than the cap, but 16 bits a channel need more memory
        // than the decoder may take: too big, not unreadable.
        {"16-bit RGBA PNG of 6000 x 3000", QStringLiteral("szesnaście.png"),
         pngHeaderOnly(6000, 3000, QByteArray("\x10\x06", 2)), QStringLiteral("za duży (6000 × 3000 pikseli)")},
        // Its header promises more rows than the file holds: not shown black.
        {"BMP cut short", QStringLiteral("obcięty.bmp"), bmpBytes.left(bmpBytes.size() / 2),
         QStringLiteral("uszkodzony lub niepełny")},
    };
    open();
    const QImage placeholder = w().IZdjecie->picture();
    const QImage shown = main().Image1->picture();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        chosen = write(c.name, c.bytes);
        choosePhoto();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Error);
        EXPECT_FALSE(messages.shown[0].text.isEmpty());
        EXPECT_TRUE(messages.shown[0].text.contains(c.says)) << messages.shown[0].text.toStdString();
        EXPECT_FALSE(w().RBZdjecie->isEnabled());
        EXPECT_FALSE(w().RBZdjecie->isChecked());
        EXPECT_EQ(w().IZdjecie->picture(), placeholder);
        EXPECT_EQ(main().Image1->picture(), shown);
    }
}

TEST_F(Pictures, MissingFileIsReportedAsSuch)
{
    open();
    chosen = QDir(folder.path()).filePath(QStringLiteral("nie-ma.png"));
    choosePhoto();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Error);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Plik nie istnieje."));
    EXPECT_FALSE(w().RBZdjecie->isEnabled());
}

// A big photo is read off the GUI thread, decoded straight to the size it is
// shown at and kept only so.
TEST_F(Pictures, ABigPhotoIsReadOffTheWindowAndKeptAtTheSizeShown)
{
    open();
    QImage big(2400, 1600, QImage::Format_RGB32);
    big.fill(QColor(200, 30, 30));
    chosen = write(QStringLiteral("duże zdjęcie.jpg"), encoded(big, "JPEG"));
    click(w().BZdjecie);
    EXPECT_FALSE(w().RBZdjecie->isEnabled()) << "the photo was read while the window waited";
    EXPECT_FALSE(w().BZdjecie->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return w().BZdjecie->isEnabled(); }, 30000));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w().RBZdjecie->isChecked());
    const QSize kept = w().IZdjecie->picture().size();
    EXPECT_EQ(kept, QSize(400, 266));
    // The room takes the photo as read: the file is not read again.
    QFile::remove(chosen);
    zamknij();
    EXPECT_EQ(main().Image1->picture().size(), kept);
    EXPECT_GT(w().IZdjecie->picture().pixelColor(200, 130).red(), 180);
}

TEST_F(Pictures, NoKeyOpensThePictureDialogUnasked)
{
    int asked = 0;
    PictureDialogSeam::setHandler([&asked] {
        ++asked;
        return QString();
    });
    open();
    // The keys go to the exercise list first.
    EXPECT_EQ(w().focusWidget(), w().FrCwiczenia);
    const Settings before = w().settings();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(w().focusWidget(), key);
    // Enter wherever the focus stands but on a button: nothing is pressed by it.
    for (QWidget *f = w().nextInFocusChain(); f != &w(); f = f->nextInFocusChain()) {
        if (!f->isVisible() || !f->isEnabled() || !(f->focusPolicy() & Qt::TabFocus) || qobject_cast<QPushButton *>(f))
            continue;
        f->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(f, key);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(w().settings() == before);
    // The adult who does point at "..." still gets it from the keyboard.
    w().BZdjecie->setFocus();
    QTest::keyClick(w().BZdjecie, Qt::Key_Space);
    EXPECT_EQ(asked, 1);
}

// The dialog itself, as the adult sees it without the tests' handler.
TEST(PictureDialog, SpeaksPolishAndOpensInThePicturesFolder)
{
    const std::unique_ptr<QTranslator> polish(Program::installQtTranslations());
    ASSERT_TRUE(polish) << "Qt's Polish translations are missing (Debian package qt6-translations-l10n)";
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    // Without a Pictures folder the dialog opens at home, with one it opens there.
    EXPECT_EQ(QDir(PictureDialogSeam::startFolder()), QDir(home.path()));
    QDir(home.path()).mkdir(QStringLiteral("Pictures"));
    EXPECT_EQ(QDir(PictureDialogSeam::startFolder()), QDir(home.path() + QStringLiteral("/Pictures")));

    const std::unique_ptr<QFileDialog> dialog = PictureDialogSeam::makeDialog(nullptr);
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(QDir(dialog->directory()), QDir(home.path() + QStringLiteral("/Pictures")));
    const auto *box = dialog->findChild<QDialogButtonBox *>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->button(QDialogButtonBox::Open));
    EXPECT_EQ(box->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Otwórz"));
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    QStringList labels;
    for (const QLabel *l : dialog->findChildren<QLabel *>())
        if (l->isVisible())
            labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Szukaj w:"))) << labels.join(u'|').toStdString();
    for (const QString &english : {QStringLiteral("Look in:"), QStringLiteral("File &name:")})
        EXPECT_FALSE(labels.contains(english)) << english.toStdString();
    dialog->close();
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(Pictures, ThePhotoKeepsItsProportionsInTheRoomAndInTheThumbnail)
{
    // A circle in a picture twice as wide as high.
    QImage circle(300, 150, QImage::Format_RGB32);
    circle.fill(Qt::white);
    {
        QPainter p(&circle);
        p.setBrush(QColor(0, 0, 255));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(75, 0, 150, 150));
    }
    open();
    chosen = write(QStringLiteral("kolo.png"), encoded(circle, "PNG"));
    choosePhoto();
    zamknij();
    main().PObrazek->show();
    main().Image1->show();
    const QImage frame = main().PObrazek->grab().toImage();
    const QRect image = main().Image1->geometry();
    ASSERT_EQ(image.size(), QSize(90, 106));
    // Fitted: 90 x 45 in the middle of the 106 rows, the frame's colour
    // above and below; stretched, the circle would reach the top.
    const int midX = image.x() + 45;
    EXPECT_EQ(frame.pixelColor(midX, image.y() + 5), toQColor(clMaroon));
    EXPECT_EQ(frame.pixelColor(midX, image.bottom() - 5), toQColor(clMaroon));
    EXPECT_EQ(frame.pixelColor(midX, image.y() + 53), QColor(0, 0, 255));
    // The thumbnail: 40 x 20 in the middle of its 40 x 40.
    const QImage thumb = w().IZdjecie->grab().toImage();
    EXPECT_NE(thumb.pixelColor(20, 3), QColor(0, 0, 255));
    EXPECT_EQ(thumb.pixelColor(20, 20), QColor(0, 0, 255));
}

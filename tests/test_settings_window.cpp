// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window through its real controls: the exercise list's rows, the
// layout beside the main window, the column boxes, "Anuluj", "Domyślne", the
// ball colour, the picture (also hostile picture files), and the ways out.
#include "app/Catalogue.h"
#include "app/Program.h"
#include "app/UOperacje.h"
#include "components/PictureDialogSeam.h"
#include "components/TImage.h"
#include "settings/SettingsFiles.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "settings/uframecwiczenia.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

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
    TOpisEx &row(int n) { return *main().Rozdzielacz->Rows[std::size_t(n)]; }
    void open()
    {
        w().show();
        QApplication::processEvents();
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

TEST_F(SettingsWindow, RowsStandFortyPixelsApartWithTheirCaptions)
{
    const RowCase cases[] = {
        {1, QStringLiteral("  1. "), true, QString()},
        {2, QStringLiteral("      2. "), false, QString()},
        {10, QStringLiteral("    10. "), false, QString()},
        {36, QStringLiteral("36. "), true, QStringLiteral(" (Obrazek)")},
        {38, QStringLiteral("    38. "), false, QStringLiteral(" (Lampa)")},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.n);
        TOpisEx &r = row(c.n);
        const int T = 40 * c.n - 35;
        EXPECT_EQ(r.LNazwa->text(), c.prefix + Catalogue::text(std::int16_t(c.n)) + c.suffix);
        EXPECT_EQ(r.LNazwa->font().bold(), c.bold);
        EXPECT_EQ(r.LNazwa->geometry(), QRect(10, T, 300, 30));
        EXPECT_EQ(r.cbInclude->pos(), QPoint(310, T));
        EXPECT_EQ(r.cbPodp->pos(), QPoint(370, T));
        EXPECT_EQ(r.cbGlos->pos(), QPoint(430, T));
        EXPECT_EQ(r.cbTekst->pos(), QPoint(490, T));
        EXPECT_EQ(r.BFreqDown->geometry(), QRect(550, T + 3, 22, 23));
        EXPECT_EQ(r.edFreq->geometry(), QRect(574, T + 2, 18, 24));
        EXPECT_EQ(r.BFreqUp->geometry(), QRect(595, T + 3, 22, 23));
        EXPECT_EQ(r.edFreq->text(), QStringLiteral("5"));
        EXPECT_FALSE(r.edFreq->isEnabled());
        for (QCheckBox *b : {r.cbInclude, r.cbPodp, r.cbGlos, r.cbTekst})
            EXPECT_TRUE(b->isChecked());
    }
    // Rows 36 and 38 carry the same command; the suffix tells them apart.
    EXPECT_EQ(Catalogue::text(36), Catalogue::text(38));
}

TEST_F(SettingsWindow, FrequencyButtonsStayWithinOneToNineAndClearTheAverageBox)
{
    open();
    TOpisEx &r = row(4);
    ASSERT_TRUE(w().cbUsrAll->isChecked());
    click(r.BFreqUp);
    EXPECT_EQ(r.edFreq->text(), QStringLiteral("6"));
    EXPECT_FALSE(w().cbUsrAll->isChecked());
    EXPECT_TRUE(w().BAnuluj->isEnabled());
    click(r.BFreqDown);
    EXPECT_EQ(r.edFreq->text(), QStringLiteral("5"));
    EXPECT_FALSE(w().cbUsrAll->isChecked()); // nothing checks it again
    for (int i = 0; i < 12; ++i)
        click(r.BFreqUp);
    EXPECT_EQ(r.edFreq->text(), QStringLiteral("9"));
    for (int i = 0; i < 12; ++i)
        click(r.BFreqDown);
    EXPECT_EQ(r.edFreq->text(), QStringLiteral("1"));
    // Checking the average box sets every frequency to 5; unchecking leaves them.
    click(row(7).BFreqUp);
    click(w().cbUsrAll);
    for (int n = 1; n <= 42; ++n)
        ASSERT_EQ(row(n).edFreq->text(), QStringLiteral("5")) << n;
    click(row(7).BFreqUp);
    click(w().cbUsrAll); // checked again...
    click(w().cbUsrAll); // ...and unchecked: the rows stay as they are
    EXPECT_EQ(row(7).edFreq->text(), QStringLiteral("5"));
}

TEST_F(SettingsWindow, RowBoxesClearTheirColumnBoxOnlyAndColumnBoxesSetTheWholeColumn)
{
    open();
    // Each column: uncheck one row, its column box clears, the others stay.
    const std::pair<QCheckBox * TOpisEx::*, QCheckBox *> columns[] = {
        {&TOpisEx::cbInclude, w().cbIncludeAll},
        {&TOpisEx::cbPodp, w().cbPodpAll},
        {&TOpisEx::cbGlos, w().cbGlosAll},
        {&TOpisEx::cbTekst, w().cbTekstAll},
    };
    for (const auto &[field, columnBox] : columns) {
        ASSERT_TRUE(columnBox->isChecked());
        w().BAnuluj->setEnabled(false);
        click(row(12).*field);
        EXPECT_FALSE(columnBox->isChecked());
        EXPECT_TRUE(w().BAnuluj->isEnabled());
        for (int n = 1; n <= 42; ++n)
            ASSERT_EQ((row(n).*field)->isChecked(), n != 12) << n;
        // Checking it again enables Cancel and leaves the column box unchecked.
        w().BAnuluj->setEnabled(false);
        click(row(12).*field);
        EXPECT_TRUE(w().BAnuluj->isEnabled());
        EXPECT_FALSE(columnBox->isChecked());
        // The column box itself sets all 42.
        click(columnBox);
        ASSERT_TRUE(columnBox->isChecked());
        click(columnBox);
        for (int n = 1; n <= 42; ++n)
            ASSERT_FALSE((row(n).*field)->isChecked()) << n;
        click(columnBox);
        for (int n = 1; n <= 42; ++n)
            ASSERT_TRUE((row(n).*field)->isChecked()) << n;
    }
}

TEST_F(SettingsWindow, ShowingSynchronisesColumnBoxesWithoutTouchingRows)
{
    click(row(3).cbGlos); // unchecked while the window is hidden
    click(row(9).BFreqUp);
    open();
    EXPECT_TRUE(w().cbIncludeAll->isChecked());
    EXPECT_TRUE(w().cbPodpAll->isChecked());
    EXPECT_FALSE(w().cbGlosAll->isChecked());
    EXPECT_TRUE(w().cbTekstAll->isChecked());
    EXPECT_FALSE(w().cbUsrAll->isChecked());
    EXPECT_TRUE(row(4).cbGlos->isChecked());
    EXPECT_FALSE(row(3).cbGlos->isChecked());
    EXPECT_EQ(row(9).edFreq->text(), QStringLiteral("6"));
    EXPECT_FALSE(w().BAnuluj->isEnabled());
}

// --- layout --------------------------------------------------------------

struct LayoutCase {
    QSize screen;
    int switchTop;
};

TEST(SettingsLayout, WindowStandsBesideTheMainWindowWithControlsOverTheFirstRow)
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
        EXPECT_EQ(w.pos(), m.pos() + QPoint(3 * U, 10));
        EXPECT_EQ(w.size(), QSize(1101, H));
        const int frameH = H - 72 - H / 30;
        EXPECT_EQ(w.FrCwiczenia->geometry(), QRect(16, 72, 661, frameH));
        EXPECT_EQ(w.SRamkaMala->geometry(), QRect(15, 70, 663, frameH + 4));
        EXPECT_EQ(w.SRamkaDuza->geometry(), QRect(2, 2, 1097, H - 4));
        EXPECT_EQ(w.cbIncludeAll->pos(), QPoint(326, 40));
        EXPECT_EQ(w.cbPodpAll->pos(), QPoint(386, 40));
        EXPECT_EQ(w.cbGlosAll->pos(), QPoint(446, 40));
        EXPECT_EQ(w.cbTekstAll->pos(), QPoint(506, 40));
        EXPECT_EQ(w.cbUsrAll->pos(), QPoint(590, 40));
        EXPECT_EQ(w.LCwiczyc->pos(), QPoint(326 - w.LCwiczyc->width() / 2, 14));
        EXPECT_EQ(w.LFreq->pos(), QPoint(590 - w.LFreq->width() / 3, 14));
        const int okH = frameH / 10;
        const QRect ok(687, 72 + frameH - okH, 1101 - 687 - 5, okH);
        EXPECT_EQ(w.BOK->geometry(), ok);
        const int halfW = ok.width() / 2 - 2;
        const int halfH = okH / 2;
        EXPECT_EQ(w.BZapisz->geometry(), QRect(687, ok.y() - halfH - 5, halfW, halfH));
        EXPECT_EQ(w.BWczytaj->geometry(), QRect(687 + halfW + 4, ok.y() - halfH - 5, halfW, halfH));
        EXPECT_EQ(w.BAnuluj->geometry(), QRect(687, ok.y() - 2 * (halfH + 5), halfW, halfH));
        EXPECT_EQ(w.BDefault->geometry(), QRect(687 + halfW + 4, ok.y() - 2 * (halfH + 5), halfW, halfH));
        EXPECT_EQ(w.CBPodpAllow->pos(), QPoint(687 + ok.width() / 4, c.switchTop));
        EXPECT_EQ(w.CBAgainAllow->y(), c.switchTop + 2 * w.CBPodpAllow->height());
        EXPECT_EQ(w.CBReplayAllow->x(), w.CBPodpAllow->x());
        EXPECT_EQ(w.GBNagroda->pos(), QPoint(687, w.CBReplayAllow->y() + 2 * w.CBReplayAllow->height()));
        EXPECT_EQ(w.GBPilka->geometry(), QRect(687 + 171, w.GBNagroda->y(), 161, 147));
        EXPECT_EQ(w.GBObrazek->geometry(), QRect(687, w.GBNagroda->y() + 157, 336, 184));
        // Nothing on the right-hand side runs into the buttons below it.
        EXPECT_LT(w.GBObrazek->geometry().bottom(), w.BAnuluj->y());
    }
}

// --- Cancel, Defaults, ball colour ---------------------------------------

TEST_F(SettingsWindow, CancelRestoresTheStateOfTheShowingAndMakesTheBallGreen)
{
    click(row(5).cbPodp); // a state that differs from the defaults
    open();
    EXPECT_FALSE(w().BAnuluj->isEnabled());
    click(row(1).cbInclude);
    click(row(5).cbPodp);
    click(row(20).BFreqDown);
    click(w().cbTekstAll);
    click(w().CBPominAllow);
    click(w().RBTada);
    click(w().RBBlack);
    ASSERT_EQ(main().Pilka->brushColor(), clBlack);
    ASSERT_TRUE(w().BAnuluj->isEnabled());

    click(w().BAnuluj);
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(row(n).cbInclude->isChecked());
        ASSERT_EQ(row(n).cbPodp->isChecked(), n != 5);
        ASSERT_TRUE(row(n).cbTekst->isChecked());
        ASSERT_EQ(row(n).edFreq->text(), QStringLiteral("5"));
    }
    EXPECT_TRUE(w().CBPominAllow->isChecked());
    EXPECT_TRUE(w().RBNaprzemian->isChecked());
    EXPECT_FALSE(w().RBTada->isChecked());
    EXPECT_TRUE(w().RBLime->isChecked());
    EXPECT_EQ(main().Pilka->brushColor(), clLime);
    EXPECT_EQ(main().BallBrushColor, clLime);
    EXPECT_FALSE(w().BAnuluj->isEnabled());
    EXPECT_TRUE(w().isVisible());
    // The column boxes are not synchronised again.
    EXPECT_FALSE(w().cbTekstAll->isChecked());
}

TEST_F(SettingsWindow, KeySwitchesEnableCancelButRewardColourAndPictureDoNot)
{
    open();
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{w().RBOklaski, w().RBRed, w().RBWidoczek})
        click(b);
    EXPECT_FALSE(w().BAnuluj->isEnabled());
    for (QCheckBox *s : {w().CBPodpAllow, w().CBAgainAllow, w().CBPominAllow, w().CBReplayAllow}) {
        w().BAnuluj->setEnabled(false);
        click(s);
        EXPECT_TRUE(w().BAnuluj->isEnabled()) << s->text().toStdString();
    }
}

TEST_F(SettingsWindow, DefaultsRestoreEverythingButThePicture)
{
    open();
    click(w().cbIncludeAll);
    click(row(8).cbInclude);
    click(w().cbGlosAll);
    click(row(2).BFreqUp);
    click(row(3).BFreqDown);
    click(w().CBAgainAllow);
    click(w().CBReplayAllow);
    click(w().RBNoReward);
    click(w().RBMaroon);
    click(w().RBWidoczek);

    click(w().BDefault);
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE(n);
        TOpisEx &r = row(n);
        ASSERT_TRUE(r.cbInclude->isChecked() && r.cbPodp->isChecked() && r.cbGlos->isChecked()
                    && r.cbTekst->isChecked());
        ASSERT_EQ(r.edFreq->text(), QStringLiteral("5"));
    }
    for (QCheckBox *s : {w().CBPodpAllow, w().CBAgainAllow, w().CBPominAllow, w().CBReplayAllow})
        EXPECT_TRUE(s->isChecked());
    EXPECT_TRUE(w().RBNaprzemian->isChecked());
    EXPECT_TRUE(w().RBLime->isChecked());
    EXPECT_EQ(main().Pilka->brushColor(), clLime);
    EXPECT_TRUE(w().RBWidoczek->isChecked());
    EXPECT_EQ(main().Image1->picture(), w().IWidoczek->picture());
}

TEST_F(SettingsWindow, BallColourButtonsColourTheBallAtOnce)
{
    open();
    struct Case {
        QRadioButton *button;
        TColor brush, pen;
    };
    for (const Case &c : {Case{w().RBMaroon, clMaroon, clLime}, Case{w().RBRed, clRed, clLime},
                          Case{w().RBBlack, clBlack, clRed}, Case{w().RBLime, clLime, clRed}}) {
        SCOPED_TRACE(c.button->text().toStdString());
        click(c.button);
        EXPECT_EQ(main().Pilka->brushColor(), c.brush);
        EXPECT_EQ(main().Pilka->penColor(), c.pen);
        EXPECT_EQ(main().BallBrushColor, c.brush);
        EXPECT_EQ(main().BallPenColor, c.pen);
    }
}

// --- the ways out ----------------------------------------------------------

TEST_F(SettingsWindow, StaysOpenHoweverItIsAskedToClose)
{
    open();
    QTest::keyClick(&w(), Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(row(1).cbInclude, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(&w(), Qt::Key_Escape);
    EXPECT_FALSE(w().close());
    w().reject();
    QApplication::processEvents();
    EXPECT_TRUE(w().isVisible());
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
    TRozdzielacz &d = *main().Rozdzielacz;
    const int current = d.GetCurrent();
    const int previous = d.Previous;
    main().BForward->show();
    main().BHint->show();
    QTimer::singleShot(0, &w(), [this] {
        click(row(2).BFreqUp);
        click(w().BOK);
    });
    EXPECT_EQ(w().exec(), QDialog::Accepted);
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(d.GetCurrent(), current); // BAgainClick: the same exercise
    EXPECT_EQ(d.Previous, previous);
    EXPECT_EQ(main().CurrentExercise, current);
    EXPECT_EQ(d.LotteryCount, 211);
    EXPECT_TRUE(main().TScenario->isActive());
    for (QPushButton *b : {main().BHint, main().BAgain, main().BReplay, main().BForward})
        EXPECT_TRUE(b->isHidden());
}

TEST_F(SettingsWindow, OkReplacesAnExcludedExercise)
{
    TRozdzielacz &d = *main().Rozdzielacz;
    const int current = d.GetCurrent();
    open();
    click(row(current).cbInclude);
    click(w().BOK);
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(d.Previous, current); // BForwardClick: Next was called
    EXPECT_NE(d.GetCurrent(), current);
    EXPECT_EQ(main().CurrentExercise, d.GetCurrent());
    EXPECT_EQ(d.LotteryCount, 205);
    EXPECT_TRUE(main().TScenario->isActive());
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

// A PNG whose header claims the given size, with valid CRCs, and no pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray chunk("IHDR");
    char be[4];
    qToBigEndian(width, be);
    chunk.append(be, 4);
    qToBigEndian(height, be);
    chunk.append(be, 4);
    chunk.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace
    qToBigEndian(quint32(13), be);
    png.append(be, 4);
    png.append(chunk);
    qToBigEndian(crc32Of(chunk), be);
    png.append(be, 4);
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

TEST_F(Pictures, PictureButtonsPutTheirPictureIntoTheMainWindow)
{
    open();
    click(w().RBWidoczek);
    EXPECT_EQ(main().Image1->picture(), w().IWidoczek->picture());
    click(w().RBPiesek);
    EXPECT_EQ(main().Image1->picture(), w().IPiesek->picture());
    EXPECT_FALSE(w().RBZdjecie->isEnabled());
}

TEST_F(Pictures, ChosenPhotoIsSelectedAndShownAtOnce)
{
    open();
    chosen = write(QStringLiteral("zdjecie.png"), encoded(photo(), "PNG"));
    click(w().BZdjecie);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(w().RBZdjecie->isEnabled());
    EXPECT_TRUE(w().RBZdjecie->isChecked());
    EXPECT_EQ(w().IZdjecie->picture().pixelColor(5, 5), QColor(10, 200, 30));
    EXPECT_EQ(main().Image1->picture(), w().IZdjecie->picture());
    // A second photo while the photo is chosen reaches the main window too.
    QImage second = photo();
    second.fill(Qt::blue);
    chosen = write(QStringLiteral("drugie.jpg"), encoded(second, "JPEG"));
    click(w().BZdjecie);
    EXPECT_EQ(main().Image1->picture(), w().IZdjecie->picture());
    EXPECT_LT(main().Image1->picture().pixelColor(5, 5).red(), 20);
}

TEST_F(Pictures, CancelledDialogChangesNothing)
{
    open();
    chosen.clear();
    const QImage before = main().Image1->picture();
    click(w().BZdjecie);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(w().RBZdjecie->isEnabled());
    EXPECT_EQ(main().Image1->picture(), before);
}

TEST_F(Pictures, HostileFilesAreRefusedWithAnErrorAndChangeNothing)
{
    const QByteArray jpeg = encoded(photo().scaled(400, 300), "JPEG");
    struct Case {
        const char *what;
        QString name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text renamed", QStringLiteral("tekst.png"), QByteArray("To nie jest obrazek, tylko tekst.\n")},
        {"truncated JPEG", QStringLiteral("obciety.jpg"), jpeg.left(jpeg.size() / 2)},
        {"60000 x 60000 PNG", QStringLiteral("olbrzym.png"), pngHeaderOnly(60000, 60000)},
        {"empty", QStringLiteral("pusty.png"), QByteArray()},
    };
    open();
    const QImage placeholder = w().IZdjecie->picture();
    const QImage shown = main().Image1->picture();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        chosen = write(c.name, c.bytes);
        click(w().BZdjecie);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Error);
        EXPECT_FALSE(messages.shown[0].text.isEmpty());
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
    click(w().BZdjecie);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Error);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("File does not exist."));
    EXPECT_FALSE(w().RBZdjecie->isEnabled());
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
    TExerciseTable rows{};
    SettingsFiles::RowsToTable(main().Rozdzielacz->Rows, rows);
    TSwitchesRecord switches{};
    w().SwitchesToRecord(switches);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(w().focusWidget(), key);
    // Enter wherever the focus stands: no button is pressed by it.
    for (QWidget *f = w().nextInFocusChain(); f != &w(); f = f->nextInFocusChain()) {
        if (!f->isVisible() || !f->isEnabled() || !(f->focusPolicy() & Qt::TabFocus))
            continue;
        f->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(f, key);
    }
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(w().isVisible());
    TExerciseTable rowsAfter{};
    SettingsFiles::RowsToTable(main().Rozdzielacz->Rows, rowsAfter);
    EXPECT_EQ(std::memcmp(&rows, &rowsAfter, sizeof rows), 0);
    TSwitchesRecord switchesAfter{};
    w().SwitchesToRecord(switchesAfter);
    EXPECT_EQ(std::memcmp(&switches, &switchesAfter, sizeof switches), 0);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program entry builds it: its size on the usual
// screens, its controls, the child's keys, the floor, the links and the
// warning about a missing resources folder.
#include "support/Fixtures.h"

#include "app/UOperacje.h"
#include "support/MainWindowProbe.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tstol.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// The exact text the missing-resources test expects, with its "\r\n" line breaks kept as they are.
const QString kWarning = QStringLiteral("Nie można uzyskać dostępu do Zasobów.\r\n"
                                        "Możliwe, że program nie został rozpakowany do osobnego katalogu. "
                                        "Dźwięk nie będzie odtwarzany.\r\n"
                                        "Rozpakuj program.");

// One screen size and what the main window must look like on it; panel is the top-left corner of
// the five keys, and the test places each key at a fixed offset from it.
struct ScreenCase {
    QSize screen;
    QSize client;
    QPoint panel; // the keys' panel: ">>>" across its top, "@" "<)" and "?" "X" below
};

// Lets GoogleTest name each case by its screen size, such as 1366x768, in its output.
void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.screen.width() << "x" << c.screen.height(); }

class MainWindowScreens : public ::testing::TestWithParam<ScreenCase>
{
};
} // namespace

// The keys form a 120 x 184 block: ">>>" is 120 x 56 on top, then two rows of 56 x 56 keys at 64
// and 128 down, with 8-pixel gaps (56 + 8 + 56 + 8 + 56 = 184).
TEST_P(MainWindowScreens, ClientSizeAndTheChildsKeys)
{
    const ScreenCase &c = GetParam();
    // With true the scratch folder holds the resources; only the warning test passes false, so no
    // warning comes up here.
    ScratchFolder folder(true);
    // Builds the program's windows as the entry builds them, sized for the given screen.
    ProgramWindows w(c.screen);
    TFOperacje &m = w.main();
    EXPECT_EQ(m.size(), c.client);
    EXPECT_EQ(m.minimumSize(), c.client); // not resizable
    EXPECT_EQ(m.maximumSize(), c.client);

    EXPECT_EQ(m.BForward->geometry(), QRect(c.panel, QSize(120, 56)));
    EXPECT_EQ(m.BAgain->geometry(), QRect(c.panel + QPoint(0, 64), QSize(56, 56)));
    EXPECT_EQ(m.BReplay->geometry(), QRect(c.panel + QPoint(64, 64), QSize(56, 56)));
    EXPECT_EQ(m.BHint->geometry(), QRect(c.panel + QPoint(0, 128), QSize(56, 56)));
    EXPECT_EQ(m.BPomin->geometry(), QRect(c.panel + QPoint(64, 128), QSize(56, 56)));
}

// In every case the panel's left edge is the client width less 128 (120 for the panel, 8 for the
// gap), and its top is the bottom row less 183, because the 184 rows include both ends: 574 - 183
// = 391; one screen row less gives client 690 and top 390.
INSTANTIATE_TEST_SUITE_P(Screens, MainWindowScreens,
                         ::testing::Values(
                             // The panel 120 x 184 stands 8 pixels off the right wall; under it,
                             // below the R kept solid around it, 2R + R/2 + 1 rows above the
                             // floor's top row (H - 4). 1366 x 768: W 1297, floor 687, R 32:
                             // bottom 687 - 64 - 16 - 32 - 1 = 574, top 391, left 1297 - 128.
                             ScreenCase{{1366, 768}, {1297, 691}, {1169, 391}},
                             ScreenCase{{1366, 767}, {1297, 690}, {1169, 390}},
                             // R 24: bottom 687 - 48 - 12 - 24 - 1 = 602.
                             ScreenCase{{1024, 768}, {972, 691}, {844, 419}},
                             // R 36: bottom 917 - 72 - 18 - 36 - 1 = 790.
                             ScreenCase{{1280, 1024}, {1216, 921}, {1088, 607}},
                             // R 46: bottom 968 - 92 - 23 - 46 - 1 = 806.
                             ScreenCase{{1920, 1080}, {1824, 972}, {1696, 623}}));

// Checked on the 1366 x 768 screen, where R is 32.
TEST(MainWindow, ControlsAsDesigned)
{
    ScratchFolder folder(true);
    ProgramWindows w({1366, 768});
    TFOperacje &m = w.main();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Zirbel"));
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The window stands 10 pixels below the screen's top.
    EXPECT_EQ(m.y(), 10);

    // The ball: lime with a red outline, 2R wide, standing in its box.
    EXPECT_TRUE(m.Pilka->isVisible());
    EXPECT_EQ(m.Pilka->shape(), TShapeType::stCircle);
    EXPECT_EQ(m.Pilka->brushColor(), clLime);
    EXPECT_EQ(m.Pilka->penColor(), clRed);
    EXPECT_EQ(m.Pilka->cursor().shape(), Qt::PointingHandCursor);
    // 2R with R 32 on this screen gives 64 x 64.
    EXPECT_EQ(m.Pilka->size(), QSize(64, 64));
    // The window also keeps the ball's colours and pen style in its own fields, and these must
    // match the shape's own.
    EXPECT_EQ(m.BallBrushColor, clLime);
    EXPECT_EQ(m.BallPenColor, clRed);
    EXPECT_EQ(m.BallPenStyle, TPenStyle::psSolid);

    EXPECT_TRUE(m.LExerc->isVisible());
    EXPECT_EQ(m.LExerc->pos(), QPoint(423, 29));
    EXPECT_EQ(m.LExerc->Caption(), QStringLiteral("Czekaj..."));

    // The expected font of each control; name labels a failed check, and sizes are in pixels, so
    // pixelSize is compared rather than a point size.
    struct Font {
        const QWidget *control;
        const char *name;
        QString family;
        int px;
        bool bold, italic;
    } fonts[] = {
        {m.LExerc, "LExerc", QStringLiteral("Arial Black"), 20, true, true},
        {m.BForward, "BForward", QStringLiteral("Arial"), 30, false, false},
        {m.BAgain, "BAgain", QStringLiteral("Arial"), 19, false, false},
        {m.BHint, "BHint", QStringLiteral("Arial"), 19, true, false},
        {m.BReplay, "BReplay", QStringLiteral("Arial"), 19, true, false},
        {m.LUstawienia, "LUstawienia", QStringLiteral("Arial Narrow"), 15, false, false},
        {m.LOProgramie, "LOProgramie", QStringLiteral("Arial Narrow"), 15, false, false},
    };
    // Each mismatch carries the control's name, so one run reports every wrong font instead of
    // stopping at the first.
    for (const Font &f : fonts) {
        EXPECT_EQ(f.control->font().family(), f.family) << f.name;
        EXPECT_EQ(f.control->font().pixelSize(), f.px) << f.name;
        EXPECT_EQ(f.control->font().bold(), f.bold) << f.name;
        EXPECT_EQ(f.control->font().italic(), f.italic) << f.name;
    }
    EXPECT_EQ(m.BPomin->font(), m.font()); // the default font

    struct Key {
        const QPushButton *button;
        QString caption, hint;
    } keys[] = {
        {m.BForward, QStringLiteral(">>>"), QStringLiteral("następne ćwiczenie")},
        {m.BAgain, QStringLiteral("@"), QStringLiteral("powtórz ćwiczenie")},
        {m.BHint, QStringLiteral("?"), QStringLiteral("pokaż/ukryj podpowiedź")},
        {m.BPomin, QStringLiteral("X"), QStringLiteral("pomiń")},
        {m.BReplay, QStringLiteral("<)"), QStringLiteral("odegraj polecenie")},
    };
    // Every key starts hidden, while the "Czekaj..." label is the only thing showing as the first
    // exercise is on its way.
    for (const Key &k : keys) {
        EXPECT_EQ(k.button->text(), k.caption);
        EXPECT_EQ(k.button->toolTip(), k.hint) << k.caption.toStdString();
        EXPECT_TRUE(k.button->isHidden()) << k.caption.toStdString();
    }

    // The picture, hidden until a picture exercise.
    EXPECT_TRUE(m.PObrazek->isHidden());
    // Image1 at (24, 16), 90 x 106, ends at x 114 and y 122, inside the 122 x 128 panel.
    EXPECT_EQ(m.PObrazek->geometry(), QRect(352, 280, 122, 128));
    EXPECT_EQ(m.PObrazek->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(m.Image1->parentWidget(), m.PObrazek);
    EXPECT_TRUE(m.Image1->isHidden());
    EXPECT_EQ(m.Image1->geometry(), QRect(24, 16, 90, 106));
    EXPECT_TRUE(m.Image1->stretch());
    // The picture is already loaded at start, although the panel stays hidden.
    EXPECT_FALSE(m.Image1->picture().isNull());
    EXPECT_TRUE(m.TsZaczep->isHidden());
    // The triangle covers x 376 to 440 and rows 216 to 280, so its last row is the picture panel's
    // first row and it lies within the panel's width of 352 to 473.
    EXPECT_EQ(m.TsZaczep->geometry(), QRect(376, 216, 65, 65));
    EXPECT_EQ(m.TsZaczep->shape(), TShapeType::stTriangle);
    EXPECT_EQ(m.TsZaczep->brushStyle(), TBrushStyle::bsClear);
    EXPECT_EQ(m.TsZaczep->cursor().shape(), Qt::PointingHandCursor);

    EXPECT_TRUE(m.LUstawienia->isVisible());
    EXPECT_EQ(m.LUstawienia->pos(), QPoint(7, 7));
    EXPECT_EQ(m.LUstawienia->Caption(), QStringLiteral("Ustawienia"));
    EXPECT_TRUE(m.LOProgramie->isVisible());
    EXPECT_EQ(m.LOProgramie->pos(), QPoint(184, 8));
    EXPECT_EQ(m.LOProgramie->Caption(), QStringLiteral("o programie"));

    // Only the presentation timer runs: the first exercise comes a second after showing.
    struct Timer {
        const QTimer *timer;
        const char *name;
        int interval;
        bool active;
    };
    // The probe gives the test the window's four timers by name.
    const MainWindowProbe probe(m);
    // Intervals are in milliseconds; each stopped timer already has its interval set.
    const Timer timers[] = {{probe.scenarioTimer(), "TScenario", 1000, true},
                            {probe.forwardTimer(), "TBForward", 1000, false},
                            {probe.lightOnTimer(), "TSwiatloON", 300, false},
                            {probe.lightOffTimer(), "TSwiatloOFF", 1500, false}};
    for (const Timer &t : timers) {
        EXPECT_EQ(t.timer->interval(), t.interval) << t.name;
        EXPECT_EQ(t.timer->isActive(), t.active) << t.name;
    }
}

// Checked on 1366 x 768, where the client is 1297 x 691.
TEST(MainWindow, FloorBlockAlongTheBottomAndTheTableLegs)
{
    ScratchFolder folder(true);
    ProgramWindows w({1366, 768});
    TFOperacje &m = w.main();
    // ASSERT, so a missing room or floor stops the test before the pointer is used.
    ASSERT_TRUE(m.room && m.room->Floor);
    const TKlocek *floor = m.room->Floor.get();
    // The block covers x -5 to 1301 and rows 687 to 706: 5 pixels past each side wall (the last
    // column is 1296) and 16 rows below the client's bottom row 690.
    EXPECT_EQ(floor->geometry(), QRect(-5, 687, 1307, 20));
    EXPECT_EQ(floor->brushColor(), clBlack);
    const SceneMap &map = m.room->map;
    // Both ends of the top row, a point on the bottom row outside the window, and one on the last
    // visible row must all be solid and held by the floor block.
    for (QPoint p : {QPoint(-5, 687), QPoint(1301, 687), QPoint(600, 706), QPoint(0, 690)}) {
        EXPECT_EQ(map.code(p.x(), p.y()), scSolid) << p.x() << "," << p.y();
        EXPECT_EQ(map.holder(p.x(), p.y()), floor) << p.x() << "," << p.y();
    }
    // The row just above the floor stays free.
    EXPECT_EQ(map.code(600, 686), scFree);

    // Converted to RGB32 so that every pixel reads back as an opaque colour and can compare equal
    // to black.
    const QImage img = m.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(1297, 691));
    const QColor black(Qt::black);
    // Only rows 687 to 690 of the floor are on screen; each is checked at the left wall, in the
    // middle and in the last column.
    for (int y = 687; y <= 690; ++y)
        for (int x : {0, 600, 1296})
            EXPECT_EQ(img.pixelColor(x, y), black) << x << "," << y;
    EXPECT_NE(img.pixelColor(600, 686), black);
    // The legs: (405, 450) -> (324, 687) and (891, 450) -> (972, 687), 8 pixels wide.
    for (QPoint on : {QPoint(388, 500), QPoint(337, 650), QPoint(908, 500), QPoint(959, 650)})
        EXPECT_EQ(img.pixelColor(on), black) << on.x() << "," << on.y();
    // Each point lies 13 to 32 pixels inward of its leg's centre line, past the 4-pixel
    // half-width, so a leg drawn wider or an area filled between the legs would fail here.
    for (QPoint off : {QPoint(420, 500), QPoint(350, 650), QPoint(893, 500), QPoint(946, 650)})
        EXPECT_NE(img.pixelColor(off), black) << off.x() << "," << off.y();
}

TEST(MainWindow, MissingResourcesAreReportedOnceAfterShowing)
{
    // false: the scratch folder has no resources.
    ScratchFolder folder(false);
    MessageRecorder messages;
    // Built with false and then shown by the test itself, so the messages can be checked right at
    // the moment of showing.
    ProgramWindows w({1366, 768}, false);
    w.main().show();
    EXPECT_TRUE(messages.shown.empty()); // not before the window is on screen
    // The warning arrives only once queued events run, which is why nothing was recorded right
    // after show.
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Warning);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(messages.shown[0].text, kWarning);
    // The room is built and the first exercise is on its way all the same.
    EXPECT_EQ(w.main().LExerc->Caption(), QStringLiteral("Czekaj..."));
    // The exercise is still pending in spite of the warning.
    EXPECT_TRUE(w.main().ScenePending());

    // A second showing must not repeat the warning.
    w.main().hide();
    w.main().show();
    QApplication::processEvents();
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(MainWindow, NoWarningWithResources)
{
    ScratchFolder folder(true);
    MessageRecorder messages;
    ProgramWindows w({1366, 768});
    // Lets any queued warning arrive before checking that none came.
    QApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty());
}

TEST(MainWindow, LinksTurnLimeUnderThePointer)
{
    ScratchFolder folder(true);
    ProgramWindows w({1366, 768});
    TFOperacje &m = w.main();
    // The link colours are compared as plain RGB values.
    const QColor lime(0, 255, 0), yellow(255, 255, 0);
    for (TLabel *link : {m.LUstawienia, m.LOProgramie}) {
        // Each round starts with the pointer in the window's middle, away from both links, so the
        // next move onto the link counts as entering it.
        QTest::mouseMove(&m, QPoint(600, 300));
        QTest::mouseMove(link, QPoint(3, 3));
        // The label must fill its own background for the palette's Window colour to show.
        EXPECT_TRUE(link->autoFillBackground());
        EXPECT_EQ(link->palette().color(QPalette::Window), lime);
        QTest::mouseMove(&m, QPoint(600, 300));
        // Leaving the link restores the window's default background.
        EXPECT_EQ(link->palette().color(QPalette::Window), m.DefaultBackground);
    }
    // While the room's light is on, leaving gives the yellow of the window.
    MainWindowProbe(m).lightOnNow();
    QTest::mouseMove(m.LUstawienia, QPoint(3, 3));
    EXPECT_EQ(m.LUstawienia->palette().color(QPalette::Window), lime);
    QTest::mouseMove(&m, QPoint(600, 300));
    // With the light on, leaving gives yellow in place of DefaultBackground.
    EXPECT_EQ(m.LUstawienia->palette().color(QPalette::Window), yellow);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: where it opens, what it shows, and how its link opens
// the help for parents and teachers inside the program; the help page
// itself; and how a browser is started (the address in place of the
// template's first "%s").
#include "about/HelpWindow.h"
#include "about/uoprogramie.h"
#include "app/UOperacje.h"
#include "components/BrowserSeam.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "kiosk/KioskGuard.h"
#include "kiosk/ScreenOptions.h"
#include "settings/UParametry.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

// Each case pairs the browser's parameter template with the argument list the launch must get. The
// address takes the place of the first "%s" only, and a template with no "%s" gets the address as
// the first argument, before its own words. For example, "-url=%s --title %s" gives "-url=" joined
// to the address, then "--title", and the second "%s" stays as it is.
TEST(BrowserLaunch, AddressTakesThePlaceOfTheFirstPlaceholderOnly)
{
    // The address holds a space and a "%s" of its own, so the cases also show that it stays a
    // single argument and that its own "%s" is never filled in a second time.
    const QString a = QStringLiteral("https://example.org/a b?x=%s");
    struct Case {
        QString parameters;
        QStringList arguments;
    };
    const Case cases[] = {
        {QStringLiteral("%s"), {a}},
        {QString(), {a}},
        {QStringLiteral("--new-window"), {a, QStringLiteral("--new-window")}},
        {QStringLiteral("--new-window %s"), {QStringLiteral("--new-window"), a}},
        {QStringLiteral("-url=%s --title %s"),
         {QStringLiteral("-url=") + a, QStringLiteral("--title"), QStringLiteral("%s")}},
        {QStringLiteral("%s%s"), {a + QStringLiteral("%s")}},
    };
    for (const Case &c : cases) {
        // Names the template in any failure, since every case checks the same two values.
        SCOPED_TRACE(c.parameters.toStdString());
        const BrowserSeam::Launch l = BrowserSeam::launchFor({QStringLiteral("browser"), c.parameters}, a);
        EXPECT_EQ(l.program, QStringLiteral("browser"));
        EXPECT_EQ(l.arguments, c.arguments);
    }
}

// With the template "%s", the first test shows the desktop opener gets the address as its only
// argument.
TEST(BrowserLaunch, DefaultBrowserIsTheDesktopOpener)
{
    const BrowserSeam::Browser b = BrowserSeam::defaultBrowser();
    EXPECT_EQ(b.program, QStringLiteral("xdg-open"));
    EXPECT_EQ(b.parameters, QStringLiteral("%s"));
}

namespace {
// Brings up the program's windows on a 1366 by 768 screen, and routes browser launches into the
// launched list instead of starting a process, so a test can check that no browser was asked for.
class AboutWindow : public ::testing::Test
{
protected:
    MessageRecorder messages;
    // The switches are remembered in the folder the program runs in.
    ScratchFolder folder{true};
    ProgramWindows windows{QSize(1366, 768)};
    std::vector<BrowserSeam::Launch> launched;
    AboutWindow()
    {
        // The handler holds this fixture's own list, so the destructor puts back an empty handler
        // before the list is destroyed.
        BrowserSeam::setHandler([this](const BrowserSeam::Launch &l) { launched.push_back(l); });
    }
    ~AboutWindow() override { BrowserSeam::setHandler({}); }
    TFOprogramie &about() { return windows.about(); }
};
} // namespace

// The about window is moved away from its expected place first, so the check shows that opening it
// sets its position.
TEST_F(AboutWindow, OpensModallyTenPixelsFromTheMainWindowAndClosesWithItsButton)
{
    windows.main().move(57, 33);
    about().move(500, 400);
    QPoint seen;
    // exec() blocks, so the position is read and the close button clicked from a zero-delay timer
    // that runs inside exec's own event loop; the click ends exec.
    QTimer::singleShot(0, &about(), [&] {
        seen = about().pos();
        QTest::mouseClick(about().Button1, Qt::LeftButton);
    });
    about().exec();
    // With the main window at (57, 33), the about window must be at (67, 43).
    EXPECT_EQ(seen, windows.main().pos() + QPoint(10, 10));
    EXPECT_FALSE(about().isVisible());
}

TEST_F(AboutWindow, ShowsItsTextLogoAndRedUnderlinedHelpLink)
{
    about().show();
    EXPECT_EQ(about().windowTitle(), QStringLiteral("O programie"));
    EXPECT_EQ(about().size(), QSize(810, 656));
    EXPECT_EQ(about().Memo1->geometry(), QRect(16, 8, 784, 432));
    EXPECT_TRUE(about().Memo1->isReadOnly());
    const QString text = about().Memo1->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("na, pod, nad, przed, za, obok, lewa, prawa, ...")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.0")));
    // The licence by name, and where the recordings come from.
    EXPECT_TRUE(text.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(text.contains(QStringLiteral("syntezą mowy podczas budowania programu")));
    EXPECT_FALSE(text.contains(QStringLiteral("opisane przy bazie")));
    // The text is nine blocks separated by blank lines.
    EXPECT_EQ(text.split(QStringLiteral("\n\n")).size(), 9);
    EXPECT_FALSE(about().Image1->picture().isNull());
    EXPECT_EQ(about().LWebLink1->text(), QStringLiteral("Pomoc"));
    EXPECT_TRUE(about().LWebLink1->font().underline());
    EXPECT_EQ(about().LWebLink1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(about().Button1->text(), QStringLiteral("Zamknij"));
    EXPECT_TRUE(about().Button1->font().bold());
    EXPECT_EQ(about().Button1->font().pixelSize(), 16);
}

// The logo and the link must each open the help as a child of the about window, and the about
// window stays open behind it.
TEST_F(AboutWindow, LogoAndLinkBothOpenTheHelpInsideTheProgramAndNoBrowser)
{
    about().show();
    for (QWidget *link : {static_cast<QWidget *>(about().Image1), static_cast<QWidget *>(about().LWebLink1)}) {
        QTest::mouseClick(link, Qt::LeftButton);
        auto *help = about().findChild<HelpWindow *>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Pomoc"));
        EXPECT_TRUE(help->Browser->toPlainText().contains(QStringLiteral("Tryb kiosku")));
        QTest::mouseClick(help->BZamknij, Qt::LeftButton);
        // QTRY_VERIFY runs the event loop until no help child is left, so the next pass does not
        // find the window that was just closed.
        QTRY_VERIFY(about().findChild<HelpWindow *>() == nullptr);
    }
    // No click may ask the browser handler for a launch.
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(about().isVisible());
}

TEST_F(AboutWindow, InTheKioskModeTheHelpOffersNoBrowser)
{
    // Outside the kiosk mode the button comes with an installed page.
    windows.guard().setKiosk(true);
    auto *help = HelpWindow::openFor(&about());
    EXPECT_FALSE(help->BPrzegladarka->isVisible());
    EXPECT_FALSE(help->Browser->openExternalLinks());
    help->close();
}

TEST_F(AboutWindow, F1InTheSettingsWindowOpensTheHelpAndItsButtonTheScreenSwitches)
{
    TFParametry &s = windows.settings();
    s.show();
    // F1 is handled only when the settings window is the active window, so the test makes it
    // active and stops if that did not happen.
    QApplication::setActiveWindow(&s);
    ASSERT_EQ(QApplication::activeWindow(), &s);
    QTest::keyClick(&s, Qt::Key_F1);
    auto *help = s.findChild<HelpWindow *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->close();

    QPushButton *button = nullptr;
    // The button is found by its text, and if more than one matches, the last one is kept.
    for (QPushButton *b : s.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Ekran i dostęp"))
            button = b;
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    auto *options = s.findChild<ScreenOptions *>();
    ASSERT_NE(options, nullptr);
    QTest::mouseClick(options->CBGate, Qt::LeftButton);
    // The gate switch takes effect in the running guard and is also written out, as reading the
    // settings back shows.
    EXPECT_TRUE(windows.guard().settings().gate);
    EXPECT_TRUE(KioskSettings::load().gate);
    QTest::mouseClick(options->CBKiosk, Qt::LeftButton);
    EXPECT_TRUE(KioskSettings::load().kiosk);
    // The kiosk mode holds the whole screen and the gate on.
    EXPECT_TRUE(options->CBFullScreen->isChecked());
    EXPECT_FALSE(options->CBFullScreen->isEnabled());
    EXPECT_FALSE(options->CBGate->isEnabled());
    EXPECT_EQ(windows.main().size(), windows.main().ScreenSize);
    // Switching the kiosk mode off gives the main window back its windowed size, and the saved
    // settings are compared as a whole.
    QTest::mouseClick(options->CBKiosk, Qt::LeftButton);
    EXPECT_EQ(windows.main().size(), windows.main().WindowedClientSize());
    EXPECT_EQ(KioskSettings::load(), (KioskSettings{false, false, true}));
    s.BOKClick();
}

namespace {
QString helpPage()
{
    QFile f(QStringLiteral(":/help/pomoc.html"));
    // The help window is built before the resource is opened, so that the built-in page is there
    // to read. If it can't be opened, an empty string is returned, and the caller's check on
    // emptiness catches that.
    HelpWindow w(nullptr); // makes sure the built-in copy is there
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}
} // namespace

TEST(HelpPage, PolishPageOnEveryTopicWhoseLinksStayInsideIt)
{
    const QString page = helpPage();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"pl\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // One section per topic the adult needs.
    for (const char *topic :
         {"czego-uczy", "przygotowanie", "ustawienia", "wyniki", "dzieci", "wlasny-glos", "kiosk", "klawiatura"})
        EXPECT_TRUE(page.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(topic)))) << topic;
    for (const char *words : {"F11", "--kiosk", "Wpisz liczbę", "3 sekundy", "Alt", "F1", "przełącznik"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(words))) << words;
    // Every link leads to a section of the page; nothing leads out.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (const auto &m : href.globalMatch(page)) {
        ++links;
        const QString target = m.captured(1);
        // ASSERT stops the test at the first link that leaves the page, before its id is looked
        // up.
        ASSERT_TRUE(target.startsWith(QLatin1Char('#'))) << target.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("id=\"%1\"").arg(target.mid(1)))) << target.toStdString();
    }
    EXPECT_GE(links, 7);
    // Searching the whole text, and not just the links, means an address in plain text fails too.
    EXPECT_FALSE(page.contains(QStringLiteral("http")));
    EXPECT_FALSE(page.contains(QStringLiteral("example.org")));
}

TEST(HelpPage, FoundBesideTheProgramOrInTheInstalledTreeAndTheSameAsTheBuiltInCopy)
{
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("lib/zirbel"));
    ASSERT_TRUE(QDir().mkpath(program));
    // A program folder with no share folder and no page beside it gives an empty path.
    EXPECT_EQ(HelpWindow::installedFile(program), QString());
    // The installed tree: <prefix>/libexec/zirbel/zirbel and <prefix>/share/zirbel/pomoc.html.
    const QString libexec = root.filePath(QStringLiteral("usr/libexec/zirbel"));
    const QString share = root.filePath(QStringLiteral("usr/share/zirbel"));
    ASSERT_TRUE(QDir().mkpath(libexec) && QDir().mkpath(share));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/help/pomoc.html"), share + QStringLiteral("/pomoc.html")));
    // The expected path is the canonical one, so any links in the temporary folder's path are
    // resolved before the two are compared.
    EXPECT_EQ(HelpWindow::installedFile(libexec), QFileInfo(share + QStringLiteral("/pomoc.html")).canonicalFilePath());
    // A build folder has it beside the program, the same page.
    const QString build = qEnvironmentVariable("ZIRBEL_BUILD_DIR");
    const QString beside = HelpWindow::installedFile(build);
    ASSERT_FALSE(beside.isEmpty());
    QFile f(beside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), helpPage());
}

TEST(NoPlaceholderAddress, NeitherTheProgramNorItsPackagingNamesOne)
{
    const QString source = qEnvironmentVariable("ZIRBEL_SOURCE_DIR");
    // The packaging file's name holds "org.example.zirbel", which is not the text searched for, so
    // only the files' contents count.
    for (const char *file : {"packaging/org.example.zirbel.metainfo.xml.in", "packaging/copyright",
                             "cmake/Install.cmake", "CMakeLists.txt", "about/uoprogramie.cpp", "help/pomoc.html"}) {
        QFile f(source + QLatin1Char('/') + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QByteArray text = f.readAll();
        EXPECT_FALSE(text.contains("example.org")) << file;
    }
}

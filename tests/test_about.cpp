// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: where it opens, what it shows, and how its link starts
// the browser (the address in place of the template's first "%s").
#include "about/uoprogramie.h"
#include "app/UOperacje.h"
#include "components/BrowserSeam.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "support/Fixtures.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(BrowserLaunch, AddressTakesThePlaceOfTheFirstPlaceholderOnly)
{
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
        SCOPED_TRACE(c.parameters.toStdString());
        const BrowserSeam::Launch l = BrowserSeam::launchFor({QStringLiteral("browser"), c.parameters}, a);
        EXPECT_EQ(l.program, QStringLiteral("browser"));
        EXPECT_EQ(l.arguments, c.arguments);
    }
}

TEST(BrowserLaunch, DefaultBrowserIsTheDesktopOpener)
{
    const BrowserSeam::Browser b = BrowserSeam::defaultBrowser();
    EXPECT_EQ(b.program, QStringLiteral("xdg-open"));
    EXPECT_EQ(b.parameters, QStringLiteral("%s"));
}

namespace {
class AboutWindow : public ::testing::Test
{
protected:
    MessageRecorder messages;
    ProgramWindows windows{QSize(1366, 768)};
    std::vector<BrowserSeam::Launch> launched;
    AboutWindow()
    {
        BrowserSeam::setHandler([this](const BrowserSeam::Launch &l) { launched.push_back(l); });
    }
    ~AboutWindow() override { BrowserSeam::setHandler({}); }
    TFOprogramie &about() { return windows.about(); }
};
} // namespace

TEST_F(AboutWindow, OpensModallyTenPixelsFromTheMainWindowAndClosesWithItsButton)
{
    windows.main().move(57, 33);
    about().move(500, 400);
    QPoint seen;
    QTimer::singleShot(0, &about(), [&] {
        seen = about().pos();
        QTest::mouseClick(about().Button1, Qt::LeftButton);
    });
    about().exec();
    EXPECT_EQ(seen, windows.main().pos() + QPoint(10, 10));
    EXPECT_FALSE(about().isVisible());
}

TEST_F(AboutWindow, ShowsItsTextLogoAndRedUnderlinedAddress)
{
    about().show();
    EXPECT_EQ(about().windowTitle(), QStringLiteral("o programie..."));
    EXPECT_EQ(about().size(), QSize(810, 656));
    EXPECT_EQ(about().Memo1->geometry(), QRect(16, 8, 784, 432));
    EXPECT_TRUE(about().Memo1->isReadOnly());
    const QString text = about().Memo1->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("na, pod, nad, przed, za, obok, lewa, prawa, ...")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.0")));
    EXPECT_EQ(text.split(QStringLiteral("\n\n")).size(), 8);
    EXPECT_FALSE(about().Image1->picture().isNull());
    EXPECT_EQ(about().LWebLink1->text(), QStringLiteral(ZIRBEL_WEBSITE));
    EXPECT_TRUE(about().LWebLink1->font().underline());
    EXPECT_EQ(about().LWebLink1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(about().Button1->text(), QStringLiteral("Zamknij"));
    EXPECT_TRUE(about().Button1->font().bold());
    EXPECT_EQ(about().Button1->font().pixelSize(), 16);
}

TEST_F(AboutWindow, LogoAndAddressBothOpenTheSiteWithoutAShell)
{
    about().show();
    QTest::mouseClick(about().Image1, Qt::LeftButton);
    QTest::mouseClick(about().LWebLink1, Qt::LeftButton);
    ASSERT_EQ(launched.size(), 2u);
    for (const BrowserSeam::Launch &l : launched) {
        EXPECT_EQ(l.program, QStringLiteral("xdg-open"));
        EXPECT_EQ(l.arguments, QStringList{QStringLiteral(ZIRBEL_WEBSITE)});
    }
    EXPECT_TRUE(about().isVisible());
}

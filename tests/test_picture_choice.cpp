// SPDX-License-Identifier: GPL-3.0-or-later
// The photo chosen with "..." when the chosen name is no regular file: a
// FIFO, a device, a folder. Each is refused with the error box at once, never
// waited on, and nothing changes.
#include "app/UOperacje.h"
#include "components/PictureDialogSeam.h"
#include "components/TImage.h"
#include "settings/UParametry.h"
#include "support/FifoRescue.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
class PictureChoice : public ::testing::Test
{
protected:
    ScratchFolder folder{false};
    MessageRecorder messages;
    ProgramWindows windows{QSize(1366, 768)};
    QString chosen;
    TFParametry &w() { return windows.settings(); }
    PictureChoice()
    {
        // Every dialog request answers with the current value of chosen, so each case only sets
        // that field before clicking; the destructor resets the handler so nothing calls a lambda
        // that holds this destroyed fixture.
        PictureDialogSeam::setHandler([this] { return chosen; });
    }
    ~PictureChoice() override { PictureDialogSeam::setHandler({}); }
    void SetUp() override
    {
        w().show();
        QApplication::processEvents();
        // Drops any boxes shown while the window was opening, so the tests count only what their
        // own clicks produce.
        messages.shown.clear();
    }
    QString inFolder(const char *name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }
};
} // namespace

TEST_F(PictureChoice, ANameThatIsNoRegularFileIsRefusedAtOnce)
{
    const QString fifo = inFolder("zdjecie.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QDir().mkdir(inFolder("katalog.jpg")));
    const struct {
        const char *what;
        QString path;
    } cases[] = {
        {"FIFO", fifo},
        {"device", QStringLiteral("/dev/zero")},
        {"folder", inFolder("katalog.jpg")},
    };
    // Snapshots of both pictures taken before any case runs, so each case can check that neither
    // picture changed.
    const QImage placeholder = w().IZdjecie->picture();
    const QImage shown = windows.main().Image1->picture();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the size check below counts exactly one error box per refused
        // name.
        messages.shown.clear();
        chosen = c.path;
        FifoRescue rescue({fifo});
        QTest::mouseClick(w().BZdjecie, Qt::LeftButton);
        // Polls for up to 30000 ms until BZdjecie is enabled; if it never is, the case fails here
        // rather than hanging the suite.
        ASSERT_TRUE(QTest::qWaitFor([this] { return w().BZdjecie->isEnabled(); }, 30000));
        ASSERT_FALSE(rescue.finish()) << "the picture was waited on";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, MessageSeam::Kind::Error);
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Nie można wczytać obrazka: ")))
            << messages.shown[0].text.toStdString();
        // After a refusal the radio button is expected to stay disabled.
        EXPECT_FALSE(w().RBZdjecie->isEnabled());
        EXPECT_EQ(w().IZdjecie->picture(), placeholder);
        EXPECT_EQ(windows.main().Image1->picture(), shown);
    }
}

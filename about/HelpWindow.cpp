// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/HelpWindow.h"

#include "components/BrowserSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Each window reads this once in its constructor, so changing it affects only help windows made
// afterwards.
bool g_browserAllowed = true;
const QString kFileName = QStringLiteral("pomoc.html");
} // namespace

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in a file-scope function.
// Both the constructor and page() call it before any qrc path is used.
static void initHelpResource() { Q_INIT_RESOURCE(help); }

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    initHelpResource();
    setWindowTitle(QStringLiteral("Pomoc"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);

    Browser = new QTextBrowser(this);
    // Only the page's own anchors; nothing opens outside the program.
    Browser->setOpenExternalLinks(false);
    Browser->setOpenLinks(true);
    // The source URL is also the base for the page's relative links. Because links are followed
    // inside the browser, clicking one moves within the help.
    Browser->setSource(page());
    BPrzegladarka = new QPushButton(QStringLiteral("Otwórz w przeglądarce"), this);
    BPrzegladarka->setToolTip(QStringLiteral("ta sama pomoc w przeglądarce internetowej"));
    const QString file = installedFile(QCoreApplication::applicationDirPath());
    // The built-in qrc copy cannot be handed to an outside browser, so the button shows only when
    // an installed file exists and the browser is allowed. The lambda keeps its own copy of that
    // path.
    BPrzegladarka->setVisible(g_browserAllowed && !file.isEmpty());
    connect(BPrzegladarka, &QPushButton::clicked, this,
            [file] { BrowserSeam::open(QUrl::fromLocalFile(file).toString()); });
    BZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    BZamknij->setDefault(true);
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton *b : {BPrzegladarka, BZamknij})
        b->setMinimumHeight(36);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BPrzegladarka);
    buttons->addStretch();
    buttons->addWidget(BZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Browser);
    layout->addLayout(buttons);

    // As large as reads well, and never larger than the screen.
    QSize size(860, 700);
    // The parent's screen is preferred, else the primary one; with neither, the fixed size stays.
    // Example: an available area of 1280×720 gives 1152×648, so the window opens at 860×648.
    if (const QScreen *s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(s->availableSize() * 9 / 10);
    resize(size);
}

HelpWindow *HelpWindow::openFor(QWidget *parent)
{
    auto *w = new HelpWindow(parent);
    // open() shows the window-modal dialog and returns at once. With WA_DeleteOnClose, the
    // returned pointer dangles once the window has been closed.
    w->open();
    return w;
}

QString HelpWindow::installedFile(const QString &programDir)
{
    const QDir dir(programDir);
    // The file beside the program wins over the build-time relative path. The canonical path
    // resolves links and dot segments.
    for (const QString &candidate : {kFileName, QStringLiteral(ZIRBEL_HELP_FROM_PROGRAM)}) {
        const QFileInfo f(dir.filePath(candidate));
        if (f.isFile() && f.isReadable())
            return f.canonicalFilePath();
    }
    return {};
}

QUrl HelpWindow::page()
{
    const QString file = installedFile(QCoreApplication::applicationDirPath());
    if (!file.isEmpty())
        return QUrl::fromLocalFile(file);
    initHelpResource();
    return QUrl(QStringLiteral("qrc:/help/pomoc.html"));
}

void HelpWindow::setBrowserAllowed(bool allowed) { g_browserAllowed = allowed; }

bool HelpWindow::browserAllowed() { return g_browserAllowed; }

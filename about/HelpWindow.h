// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Pomoc": the help for parents and teachers, a Polish HTML page installed
// with the program, shown inside the program so that it works offline and
// leads nowhere else. Its links move only within the page. Outside the kiosk
// mode a button opens the installed file in the default browser as well.
// When the installed file cannot be found (a build not installed), the copy
// built into the program is shown.
#include <QDialog>
#include <QString>
#include <QUrl>

class QPushButton;
class QTextBrowser;

class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent);

    QTextBrowser *Browser = nullptr;
    QPushButton *BPrzegladarka = nullptr;
    QPushButton *BZamknij = nullptr;

    // Opens a help window over `parent` without waiting for it; it is
    // deleted when closed.
    static HelpWindow *openFor(QWidget *parent);

    // The installed page found from the folder the program runs from:
    // beside it (a build folder) or in the installed tree's share/zirbel.
    // Empty when there is none.
    static QString installedFile(const QString &programDir);
    // The page shown: the installed file, or the built-in copy.
    static QUrl page();

    // Whether the browser button is offered (not in the kiosk mode).
    static void setBrowserAllowed(bool allowed);
    static bool browserAllowed();
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Zirbel: the program entry. Creates the main window, the settings window and
// the about window, in this order, and runs the event loop.
#include "app/Program.h"
#include "app/UOperacje.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zirbel"));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zirbel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.zirbel")));
    Program::installQtTranslations();
    // Started from the desktop's menu, a refusal on standard error would go
    // unseen: the launcher asks the program to say it instead of starting.
    if (const QString refusal = Program::launcherRefusal(); !refusal.isEmpty()) {
        Program::showRefusal(refusal);
        return 1;
    }
    Program program;
    program.main().show();
    return app.exec();
}

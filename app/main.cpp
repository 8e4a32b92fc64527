// SPDX-License-Identifier: GPL-3.0-or-later
// Zirbel: the program entry. Creates the main window, the settings window and
// the about window, in this order, and runs the event loop.
#include "app/Program.h"
#include "app/UOperacje.h"
#include "kiosk/CommandLine.h"
#include "kiosk/KioskGuard.h"
#include "kiosk/ScreenOptions.h"

#include "app/ScreenScale.h"
#include "history/ChildChooser.h"
#include "history/History.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A dense screen left at a scale of 1: start again, scaled.
    if (const QScreen *screen = QGuiApplication::primaryScreen();
        screen && ScreenScale::restartWanted(screen->size())) {
        ScreenScale::markRestarted(ScreenScale::factorFor(screen->size()));
        execv("/proc/self/exe", argv);
    }
    QApplication::setApplicationName(QStringLiteral("Zirbel"));
    QApplication::setApplicationVersion(QStringLiteral(ZIRBEL_VERSION));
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
    const CommandLine options = CommandLine::parse(QApplication::arguments());
    if (!options.error.isEmpty() || options.printAndEnd) {
        const QString text = options.error.isEmpty() ? options.text : options.error + QLatin1Char('\n');
        std::fputs(text.toLocal8Bit().constData(), options.error.isEmpty() ? stdout : stderr);
        return options.error.isEmpty() ? 0 : 2;
    }
    // The sound server (PulseAudio, PipeWire) runs for the user logged in to
    // the desktop, and root's programs do not reach it.
    if (::geteuid() == 0)
        std::fputs("zirbel: started as root: the sound server of the desktop belongs to the user logged in,\n"
                   "so the program may stay silent. Start it as that user instead.\n",
                   stderr);
    Program program;
    // The whole screen, the kiosk mode and the adult's gate, as remembered
    // and as the command line asks for this run.
    KioskGuard guard(program.main(), KioskSettings::load(), options.fullScreen, options.kiosk);
    ScreenOptions::attachTo(program.settings(), guard);
    // One child starts straight into the room; of several, the child taps
    // their own picture first.
    const auto children = program.history().children();
    std::unique_ptr<ChildChooser> chooser;
    if (children.size() > 1) {
        chooser = std::make_unique<ChildChooser>(children);
        QObject::connect(chooser.get(), &ChildChooser::chosen, [&program](qint64 id) { program.start(id); });
        chooser->show();
    } else {
        program.start(children.front().id);
    }
    return app.exec();
}

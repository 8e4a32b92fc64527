// Zirbel: the program entry. Creates the main window, the settings window and
// the about window, in this order, and runs the event loop.
#include "about/uoprogramie.h"
#include "app/UOperacje.h"
#include "settings/UParametry.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zirbel"));
    // Lets desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zirbel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.zirbel")));
    TFOperacje FOperacje;
    TFParametry FParametry(&FOperacje, &FOperacje);
    TFOprogramie FOprogramie(&FOperacje, &FOperacje);
    FOperacje.setWindows(&FParametry, &FOprogramie);
    FOperacje.show();
    return app.exec();
}

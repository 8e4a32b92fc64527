// Zirbel: the program entry. Creates the main window, the settings window and
// the about window, in this order, and runs the event loop.
#include "about/uoprogramie.h"
#include "app/UOperacje.h"
#include "settings/UParametry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zirbel"));
    TFOperacje FOperacje;
    TFParametry FParametry(&FOperacje, &FOperacje);
    TFOprogramie FOprogramie(&FOperacje, &FOperacje);
    FOperacje.setWindows(&FParametry, &FOprogramie);
    FOperacje.show();
    return app.exec();
}

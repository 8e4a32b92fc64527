// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the start-up benchmark: the least a Qt Widgets program
// does to put a window on the screen. It is sized and placed like Zirbel's
// main window (95 % x 90 % of the screen, 10 pixels below its top) and fills
// itself with the window colour, so the two windows cost the X server the same.
// With --label it also shows one line of text, which makes Qt set up its fonts
// (fontconfig) as every program with text has to.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    window.setFixedSize(screen.width() * 95 / 100, screen.height() * 9 / 10);
    window.move((screen.width() - window.width()) / 2, 10);
    if (QCoreApplication::arguments().contains(QStringLiteral("--label")))
        (new QLabel(QStringLiteral("Czekaj..."), &window))->move(423, 29);
    window.show();
    return app.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

// Builds a CommandLine from the given arguments. An unknown option or any positional argument
// fills only `error` and returns at once, so fullScreen and kiosk then stay false.
CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zirbel: dziecko uczy się słów mówiących, gdzie coś jest."));
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"), QStringLiteral("Pokój na całym ekranie."));
    const QCommandLineOption kiosk(QStringLiteral("kiosk"),
                                   QStringLiteral("Tryb kiosku: cały ekran, a ustawienia, „o programie” i zamknięcie "
                                                  "programu tylko przez bramkę dla dorosłych."));
    // Help and version are plain options rather than Qt's built-in ones, so parse() only reports
    // them through isSet and printing or ending is left to the caller.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Ten opis."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Wersja programu."));
    parser.addOptions({fullScreen, kiosk, help, version});

    CommandLine c;
    // parse() prints nothing and never exits the program on failure; it only keeps the message,
    // which goes back in `error`.
    if (!parser.parse(arguments)) {
        c.error = parser.errorText();
        return c;
    }
    // The program takes no positional argument at all: "zirbel plik" gives "Nieznany argument:
    // plik".
    if (!parser.positionalArguments().isEmpty()) {
        c.error = QStringLiteral("Nieznany argument: ") + parser.positionalArguments().first();
        return c;
    }
    c.fullScreen = parser.isSet(fullScreen);
    c.kiosk = parser.isSet(kiosk);
    // When both are given, help wins over version; fullScreen and kiosk are recorded either way.
    if (parser.isSet(help)) {
        c.printAndEnd = true;
        c.text = parser.helpText();
    } else if (parser.isSet(version)) {
        c.printAndEnd = true;
        c.text = QStringLiteral("Zirbel ") + QCoreApplication::applicationVersion() + QLatin1Char('\n');
    }
    return c;
}

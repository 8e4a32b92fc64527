// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: "--fullscreen" and "--kiosk" for the run they
// are given to, and the usual "--help" and "--version", described in Polish.
#include <QString>
#include <QStringList>

class CommandLine
{
public:
    bool fullScreen = false;
    bool kiosk = false;
    // "--help" or "--version": print `text` and end.
    bool printAndEnd = false;
    QString text;
    // An option the program does not know: say `error` and end.
    QString error;

    // arguments: as the program got them, its own name first.
    static CommandLine parse(const QStringList &arguments);
};

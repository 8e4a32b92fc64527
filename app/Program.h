// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's three windows, made in the order they need each other: the
// main window first (the application's main window), then the settings window
// and the about window, which the main window opens from its two links. The
// program entry, the tests and the benchmarks all build the program here.
#include <QString>
#include <memory>

class QTranslator;
class TFOperacje;
class TFOprogramie;
class TFParametry;

class Program
{
public:
    Program();
    ~Program();

    TFOperacje &main() const { return *m_main; }
    TFParametry &settings() const { return *m_settings; }
    TFOprogramie &about() const { return *m_about; }

    // Qt's own texts (the file dialog, the buttons of message boxes, the menus
    // of edit fields) in Polish like the rest of the program, from Debian's
    // qt6-translations-l10n. The translator is installed and returned, owned
    // by the application; nothing when the translations are not installed, and
    // those texts then stay English.
    static QTranslator *installQtTranslations();

    // What the launcher asks the program to say instead of starting (it could
    // not prepare the user's folder), or nothing for a normal start.
    static QString launcherRefusal();
    // Says it in a warning box, as every failure the user must know of.
    static void showRefusal(const QString &reason);

private:
    // Destroyed in the reverse order: the adult's windows before the main
    // window, which is their parent.
    std::unique_ptr<TFOperacje> m_main;
    std::unique_ptr<TFParametry> m_settings;
    std::unique_ptr<TFOprogramie> m_about;
};

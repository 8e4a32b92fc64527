// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's three windows, made in the order they need each other: the
// main window first (the application's main window), then the settings window
// and the about window, which the main window opens from its two links. The
// windows know nothing of each other's insides: each tells what happened
// through its signals, and the program connects them here. The program entry,
// the tests and the benchmarks all build the program here.
#include <QString>
#include <memory>

class ItemPlacement;
class History;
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
    // Taps, keys and switches for placing the item.
    ItemPlacement &placement() const { return *m_placement; }
    History &history() const { return *m_history; }

    // The child plays: the main window shows, with the child's own settings
    // when any were kept.
    void start(qint64 child);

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
    // Every connection between the windows, made in one place.
    void connectWindows();

    // Destroyed in the reverse order: the adult's windows before the main
    // window, which is their parent.
    std::unique_ptr<TFOperacje> m_main;
    std::unique_ptr<TFParametry> m_settings;
    std::unique_ptr<TFOprogramie> m_about;
    std::unique_ptr<ItemPlacement> m_placement;
    // Goes first: it writes the exercise on screen as the program closes.
    std::unique_ptr<History> m_history;
};

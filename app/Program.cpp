// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "about/uoprogramie.h"
#include "app/ItemPlacement.h"
#include "app/UOperacje.h"
#include "components/MessageSeam.h"
#include "core/SessionResults.h"
#include "history/History.h"
#include "results/UWyniki.h"
#include "settings/ChildSettings.h"
#include "settings/ChildrenDialog.h"
#include "settings/UParametry.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

Program::Program()
    : m_main(std::make_unique<TFOperacje>()), m_settings(std::make_unique<TFParametry>(m_main.get(), m_main.get())),
      m_about(std::make_unique<TFOprogramie>(m_main.get(), m_main.get())),
      m_placement(std::make_unique<ItemPlacement>(*m_main))
{
    const History::Clock clock = History::clockFromEnvironment();
    m_main->results().setClock(clock);
    m_history = std::make_unique<History>(m_main->results(), m_main.get(), clock);
    connectWindows();
}

void Program::start(qint64 child)
{
    m_history->chooseChild(child);
    m_main->show();
    if (const auto kept = m_history->childSettings())
        if (const auto settings = ChildSettings::restore(*kept))
            m_main->applySettings(*settings);
}

void Program::connectWindows()
{
    TFOperacje *main = m_main.get();
    TFParametry *settings = m_settings.get();
    History *history = m_history.get();
    // The main window's links open the adult's windows; the settings window
    // opens on a copy of the settings in force.
    QObject::connect(main, &TFOperacje::settingsRequested, settings, [main, settings] {
        settings->setSettings(main->AppliedSettings());
        settings->exec();
    });
    QObject::connect(main, &TFOperacje::aboutRequested, m_about.get(), &QDialog::exec);
    // The settings window is placed by the room's measure.
    QObject::connect(main, &TFOperacje::roomBuilt, settings,
                     [main, settings] { settings->setBallRadius(main->BallRadius()); });
    // "ZAMKNIJ" hands the edited settings back whole; the main window applies
    // them (and the results note the closing when the exercise starts over),
    // and they are kept as the playing child's.
    QObject::connect(settings, &TFParametry::settingsApplied, main, &TFOperacje::applySettings);
    QObject::connect(settings, &TFParametry::settingsApplied, history,
                     [history](const Settings &s) { history->saveSettings(ChildSettings::capture(s)); });
    QObject::connect(settings, &TFParametry::resultsRequested, settings,
                     [main, settings, history] { TFWyniki::openFor(main->results(), history, settings); });
    QObject::connect(settings, &TFParametry::childrenRequested, settings,
                     [settings, history] { ChildrenDialog::openFor(*history, settings); });
}

Program::~Program() = default;

QTranslator *Program::installQtTranslations()
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

QString Program::launcherRefusal() { return qEnvironmentVariable("ZIRBEL_REFUSAL"); }

void Program::showRefusal(const QString &reason)
{
    MessageSeam::warning(nullptr,
                         MessageSeam::lines({QStringLiteral("Program Zirbel nie może się uruchomić."), reason}));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include "about/uoprogramie.h"
#include "app/UOperacje.h"
#include "components/MessageSeam.h"
#include "settings/UParametry.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

Program::Program()
    : m_main(std::make_unique<TFOperacje>()), m_settings(std::make_unique<TFParametry>(m_main.get(), m_main.get())),
      m_about(std::make_unique<TFOprogramie>(m_main.get(), m_main.get()))
{
    m_main->setWindows(m_settings.get(), m_about.get());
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

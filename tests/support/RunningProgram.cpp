// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RunningProgram.h"

#include "app/Catalogue.h"
#include "app/UOperacje.h"
#include "components/Random.h"
#include "settings/u_trozdzielacz.h"

#include <QFile>
#include <QTimer>
#include <stdexcept>

namespace {
void touch(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot create " + path.toStdString());
    f.write("RIFF");
}
} // namespace

RunningProgram::RunningProgram(QSize screen) : folder(true)
{
    for (int t = 1; t <= 142; ++t)
        if (t <= 42 || t >= 101)
            touch(Catalogue::recordingPath(Catalogue::text(std::int16_t(t))));
    touch(QStringLiteral("Zasoby/oklaski.wav"));
    touch(QStringLiteral("Zasoby/tada.wav"));
    windows = std::make_unique<ProgramWindows>(screen);
    main().TScenario->stop();
    // The same scenes on every run, so that a failure can be seen again.
    Random::seed(20261216);
}

RunningProgram::~RunningProgram() = default;

TOpisEx &RunningProgram::row(int n) const { return *main().Rozdzielacz->Rows[std::size_t(n)]; }

void RunningProgram::present(int n)
{
    main().Rozdzielacz->Current = std::int16_t(n);
    main().CurrentExercise = std::int16_t(n);
    main().TScenarioTimer();
}

bool RunningProgram::solved() const { return main().TBForward->isActive(); }

std::vector<QString> RunningProgram::playedPaths() const
{
    std::vector<QString> out;
    for (const auto &p : sound.played)
        out.push_back(p.path);
    return out;
}

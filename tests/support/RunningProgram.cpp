// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RunningProgram.h"

#include "core/Catalogue.h"
#include "app/UOperacje.h"
#include "components/Random.h"

#include <QFile>
#include <QTimer>
#include <stdexcept>

namespace {
// Creates or truncates the file and writes only a RIFF tag; the file needs to exist, not to play.
// Throws if the file cannot be created.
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
    // Texts 1 to 42 and 101 to 142 get a recording, skipping 43 to 100: 84 files in all.
    for (int t = 1; t <= 142; ++t)
        if (t <= 42 || t >= 101)
            touch(Catalogue::generatedRecordingPath(Catalogue::text(std::int16_t(t))));
    touch(QStringLiteral("Zasoby/oklaski.wav"));
    touch(QStringLiteral("Zasoby/tada.wav"));
    // Members are built in declaration order, so the scratch folder is current and the recorders
    // are installed before the windows exist.
    windows = std::make_unique<ProgramWindows>(screen);
    main().holdPresentation();
    // The same scenes on every run, so that a failure can be seen again.
    Random::seed(20261216);
}

// Members go in reverse order: windows first, then the recorders, and last the folder, which
// restores the old directory.
RunningProgram::~RunningProgram() = default;

void RunningProgram::change(const std::function<void(Settings &)> &edit) const { changeSettings(main(), edit); }

void RunningProgram::present(int n) { main().presentExercise(std::int16_t(n)); }

// Solved means the window is waiting for the forward key.
bool RunningProgram::solved() const { return main().forwardKeyPending(); }

// The paths in playing order, without their timings.
std::vector<QString> RunningProgram::playedPaths() const
{
    std::vector<QString> out;
    for (const auto &p : sound.played)
        out.push_back(p.path);
    return out;
}

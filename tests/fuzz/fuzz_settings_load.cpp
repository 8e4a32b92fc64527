// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: arbitrary bytes as the two settings files, loaded through
// the settings window's "Wczytaj z dysku". Afterwards the window must show
// settings a user could have set: every frequency one digit "1".."9" and
// exactly one reward chosen.
//
// Input: byte 0 holds flags (bit 0: no first file, bit 1: no second file;
// bits 2-5 move the split around the first file's 252 bytes); the rest is
// split into the two files.
#include "about/uoprogramie.h"
#include "app/UOperacje.h"
#include "components/MessageSeam.h"
#include "components/ScreenSeam.h"
#include "settings/SettingsFiles.h"
#include "settings/UParametry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
struct Program {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TFOperacje> main;
    std::unique_ptr<TFParametry> settings;
    std::unique_ptr<TFOprogramie> about;
};

Program &program()
{
    static Program *p = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_settings_load";
        static char *argv[] = {name, nullptr};
        auto *pr = new Program;
        pr->app = std::make_unique<QApplication>(argc, argv);
        pr->dir = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(pr->dir->path());
        QDir().mkdir(QStringLiteral("Zasoby"));
        MessageSeam::setHandler([](const MessageSeam::Shown &) {});
        ScreenSeam::setOverride(QSize(1366, 768));
        pr->main = std::make_unique<TFOperacje>();
        pr->settings = std::make_unique<TFParametry>(pr->main.get(), pr->main.get());
        pr->about = std::make_unique<TFOprogramie>(pr->main.get(), pr->main.get());
        pr->main->show();
        pr->settings->show();
        return pr;
    }();
    return *p;
}

void put(const QString &path, const QByteArray &bytes, bool present)
{
    QFile::remove(path);
    if (!present)
        return;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
} // namespace

// Fontconfig keeps a cache for the whole run that it never frees; not ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Program &p = program();
    if (size < 1)
        return 0;
    const std::uint8_t flags = data[0];
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype split = std::min<qsizetype>(252 + ((flags >> 2) & 0x0f) - 8, rest.size());
    put(SettingsFiles::tablePath(), rest.left(split), !(flags & 1));
    put(SettingsFiles::switchesPath(), rest.mid(split), !(flags & 2));

    p.settings->BWczytajClick();

    const TFParametry &s = *p.settings;
    const Settings now = s.settings();
    for (int n = 1; n <= 42; ++n) {
        const TExerciseRecord &r = now.exercise(n);
        if (r.FreqLength != 1 || r.FreqChar < '1' || r.FreqChar > '9')
            std::abort();
    }
    const int rewards = s.RBOklaski->isChecked() + s.RBTada->isChecked() + s.RBNaprzemian->isChecked()
                        + s.RBNoReward->isChecked();
    if (rewards != 1)
        std::abort();
    return 0;
}

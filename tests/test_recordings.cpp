// The program's own recordings in <build>/Zasoby: the list they are made from
// matches the catalogue, and every command, statement and reward sound is
// there as a real, audible wave file.
#include "app/Catalogue.h"
#include "sound/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// From the environment CTest sets; failing that, from where the tests run
// (<build>/tests) and where this file lies (<source>/tests).
QString sourceDir()
{
    const QString env = qEnvironmentVariable("ZIRBEL_SOURCE_DIR");
    return env.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/..") : env;
}
QString buildDir()
{
    const QString env = qEnvironmentVariable("ZIRBEL_BUILD_DIR");
    return env.isEmpty() ? QDir::currentPath() + QStringLiteral("/..") : env;
}
QString resourcesDir() { return buildDir() + QStringLiteral("/Zasoby"); }

// Every text the program speaks: the distinct commands, then the statements.
QStringList catalogueTexts()
{
    QStringList texts;
    for (int n = 1; n <= 42; ++n) {
        const QString command = Catalogue::text(std::int16_t(n));
        if (!texts.contains(command))
            texts << command;
    }
    for (int n = 101; n <= 142; ++n)
        texts << Catalogue::text(std::int16_t(n));
    return texts;
}

TEST(RecordingList, IsTheCataloguesTextsExactly)
{
    QFile f(sourceDir() + QStringLiteral("/tools/recordings.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    QStringList listed = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected = catalogueTexts();
    EXPECT_EQ(expected.size(), 82);
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size()) << "duplicates in the list";
    listed.sort();
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(listed, sorted);
}

struct Loudness {
    double rms = 0;
    double peak = 0;
};

Loudness loudness(const std::vector<std::int16_t> &s)
{
    Loudness l;
    double sum = 0;
    for (std::int16_t v : s) {
        sum += double(v) * v;
        l.peak = std::max(l.peak, std::abs(double(v)) / 32768.0);
    }
    if (!s.empty())
        l.rms = std::sqrt(sum / double(s.size())) / 32768.0;
    return l;
}

void expectAudibleWave(const QString &path, qint64 minMs, qint64 maxMs)
{
    SCOPED_TRACE(path.toStdString());
    ASSERT_TRUE(QFile::exists(path));
    const std::optional<WaveFile> w = WaveFile::open(path);
    ASSERT_TRUE(w) << "no RIFF/WAVE file";
    EXPECT_TRUE(w->isPlayablePcm());
    EXPECT_EQ(w->bitsPerSample, 16);
    EXPECT_TRUE(w->sampleRate == 22050 || w->sampleRate == 44100) << w->sampleRate;
    EXPECT_GT(w->dataBytes, 0u);
    EXPECT_GE(w->durationMs(), minMs);
    EXPECT_LE(w->durationMs(), maxMs);
    const Loudness l = loudness(w->samples16());
    EXPECT_GT(l.rms, 0.03) << "silence";
    EXPECT_GT(l.peak, 0.3);
}

TEST(Recordings, EveryTextHasItsSpokenRecording)
{
    const QStringList texts = catalogueTexts();
    for (const QString &text : texts)
        expectAudibleWave(resourcesDir() + QLatin1Char('/') + text + QStringLiteral("wav"), 700, 8000);
}

TEST(Recordings, TheProgramFindsThemByTheCataloguesNames)
{
    // The path the players are given, resolved from the build folder.
    for (int n : {1, 21, 36, 38, 42, 101, 110, 136, 138, 142}) {
        const QString path = buildDir() + QLatin1Char('/')
            + QDir::fromNativeSeparators(Catalogue::recordingPath(Catalogue::text(std::int16_t(n))));
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}

TEST(Recordings, LongerTextsTakeLongerToSay)
{
    const auto ms = [](const QString &text) {
        const auto w = WaveFile::open(resourcesDir() + QLatin1Char('/') + text + QStringLiteral("wav"));
        return w ? w->durationMs() : 0;
    };
    EXPECT_GT(ms(QStringLiteral("Piłka leży NA LEWYM BRZEGU stołu.")), ms(QStringLiteral("Połóż NA stole.")));
}

TEST(Recordings, BothRewardSoundsArePresent)
{
    expectAudibleWave(resourcesDir() + QStringLiteral("/oklaski.wav"), 1500, 3000);
    expectAudibleWave(resourcesDir() + QStringLiteral("/tada.wav"), 1000, 2500);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own recordings in <build>/Zasoby: the list they are made from
// matches the catalogue, and every command, statement and reward sound is
// there as a real, audible wave file.
#include "app/Catalogue.h"
#include "sound/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// From the environment, when set; failing that, the build folder is the
// parent of where the tests run (<build>/tests) and the source folder the one
// the build folder was configured from.
QString buildDir()
{
    const QString env = qEnvironmentVariable("ZIRBEL_BUILD_DIR");
    return env.isEmpty() ? QDir::currentPath() + QStringLiteral("/..") : env;
}
QString sourceDir()
{
    const QString env = qEnvironmentVariable("ZIRBEL_SOURCE_DIR");
    if (!env.isEmpty())
        return env;
    QFile cache(buildDir() + QStringLiteral("/CMakeCache.txt"));
    if (cache.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        while (!cache.atEnd()) {
            const QByteArray line = cache.readLine().trimmed();
            if (line.startsWith(key))
                return QString::fromUtf8(line.mid(key.size()));
        }
    }
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/..");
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

// What each command prints, or its error: run a few at a time, as each
// spends most of its time loading espeak-ng's Polish dictionary.
QStringList outputsOf(const std::vector<std::pair<QString, QStringList>> &commands)
{
    QStringList out;
    constexpr std::size_t batch = 8;
    for (std::size_t first = 0; first < commands.size(); first += batch) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (std::size_t i = first; i < std::min(commands.size(), first + batch); ++i) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(commands[i].first, commands[i].second);
        }
        for (const auto &p : running) {
            if (!p->waitForFinished(30000) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                out << QStringLiteral("<failed: ") + QString::fromUtf8(p->readAllStandardError()) + QLatin1Char('>');
            else
                out << QString::fromUtf8(p->readAllStandardOutput());
        }
    }
    return out;
}

// The sounds alone: stress marks, pauses and word breaks vary with emphasis
// and pace, and a consonant at the end of a word is voiced or not by what
// follows it ("nad stołem" against "nad" before a pause); the letters a word
// is made of do not change. Spelling a word adds whole vowels ("en-a").
QString soundsOnly(QString phonemeText)
{
    static const QRegularExpression marks(QStringLiteral("[',_!:#=\\s]"));
    phonemeText.remove(marks);
    const std::pair<QChar, QChar> voicing[] = {{u'b', u'p'}, {u'd', u't'}, {u'g', u'k'},
                                               {u'v', u'f'}, {u'z', u's'}, {u'Z', u'S'}};
    for (auto [voiced, voiceless] : voicing)
        phonemeText.replace(voiced, voiceless);
    return phonemeText;
}

TEST(RecordingVoice, SaysEveryTextInWordsNeverLetterByLetter)
{
    // espeak-ng reads a short word in capitals as an abbreviation ("NA" as
    // "en-a"); in lower case it is always read as a word. What the generator
    // makes espeak-ng say must sound like the text in lower case.
    const QString script = sourceDir() + QStringLiteral("/tools/speak.sh");
    const QStringList texts = catalogueTexts();
    std::vector<std::pair<QString, QStringList>> commands;
    for (const QString &text : texts) {
        commands.push_back({QStringLiteral("bash"), {script, QStringLiteral("--phonemes"), text}});
        commands.push_back({QStringLiteral("espeak-ng"),
                            {QStringLiteral("-v"), QStringLiteral("pl"), QStringLiteral("-x"), QStringLiteral("-q"),
                             QStringLiteral("--"), text.toLower()}});
    }
    const QStringList said = outputsOf(commands);
    int spelled = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const QString &generator = said[2 * i], &words = said[2 * i + 1];
        if (soundsOnly(generator) != soundsOnly(words)) {
            ++spelled;
            ADD_FAILURE() << texts[i].toStdString() << "\n  generator: " << generator.trimmed().toStdString()
                          << "\n  as words:  " << words.trimmed().toStdString();
        }
    }
    EXPECT_EQ(spelled, 0) << "of " << texts.size() << " texts";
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

// The longest quiet stretch between the first and the last sound: 10 ms
// windows quieter than 3 % of the loudest window (the closure of a "p" counts
// as quiet too).
qint64 longestPauseMs(const WaveFile &w)
{
    const std::vector<std::int16_t> s = w.samples16();
    const std::size_t window = std::size_t(w.sampleRate / 100) * w.channels;
    std::vector<double> rms;
    for (std::size_t at = 0; window > 0 && at + window <= s.size(); at += window)
        rms.push_back(loudness({s.begin() + std::ptrdiff_t(at), s.begin() + std::ptrdiff_t(at + window)}).rms);
    const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
    const auto heard = [&](double r) { return r > 0.03 * loudest; };
    const auto first = std::find_if(rms.begin(), rms.end(), heard);
    const auto last = std::find_if(rms.rbegin(), rms.rend(), heard).base();
    qint64 longest = 0, run = 0;
    for (auto it = first; it < last; ++it) {
        run = heard(*it) ? 0 : run + 10;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(Recordings, TheTaughtPhraseFlowsWithoutLongBreaks)
{
    // Stressing the phrase may add a short break before it, as a teacher
    // makes one; a break of a quarter second would cut the sentence apart.
    for (const QString &text : catalogueTexts()) {
        const auto w = WaveFile::open(resourcesDir() + QLatin1Char('/') + text + QStringLiteral("wav"));
        ASSERT_TRUE(w) << text.toStdString();
        EXPECT_LT(longestPauseMs(*w), 250) << text.toStdString();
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

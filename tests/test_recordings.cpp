// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own recordings in <build>/Zasoby: the list they are made from
// matches the catalogue, and every command, statement and reward sound is
// there as a real, audible wave file, said the way a small child follows:
// the taught phrase higher and slower than the word before it, every file
// as loud as the others, no long silence after the words, and the same bytes
// on every build.
#include "core/Catalogue.h"
#include "sound/Loudness.h"
#include "sound/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>

#ifdef ZIRBEL_HAVE_ESPEAK_NG_LIBRARY
#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {

// The recordings are made at build time only where espeak-ng and sox are
// installed; without them there is nothing to look at. Empty when all the
// tools are there, else what is missing.
std::string missingTools()
{
    std::string missing;
    for (const char *tool : {"bash", "espeak-ng", "sox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing += std::string(missing.empty() ? "" : ", ") + tool;
    return missing.empty() ? missing : missing + " not installed: the build makes no recordings";
}
#define SKIP_WITHOUT_RECORDING_TOOLS()                                                                                 \
    if (const std::string why = missingTools(); !why.empty())                                                          \
    GTEST_SKIP() << why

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
    SKIP_WITHOUT_RECORDING_TOOLS();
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

struct Level {
    double rms = 0;
    double peak = 0;
};

Level loudness(const std::vector<std::int16_t> &s)
{
    Level l;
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
    const Level l = loudness(w->samples16());
    EXPECT_GT(l.rms, 0.03) << "silence";
    EXPECT_GT(l.peak, 0.3);
}

TEST(Recordings, EveryTextHasItsSpokenRecording)
{
    SKIP_WITHOUT_RECORDING_TOOLS();
    const QStringList texts = catalogueTexts();
    for (const QString &text : texts)
        expectAudibleWave(resourcesDir() + QLatin1Char('/') + text + QStringLiteral("wav"), 700, 8000);
}

TEST(Recordings, TheProgramFindsThemByTheCataloguesNames)
{
    SKIP_WITHOUT_RECORDING_TOOLS();
    // The path the players are given, resolved from the build folder.
    for (int n : {1, 21, 36, 38, 42, 101, 110, 136, 138, 142}) {
        const QString path = buildDir() + QLatin1Char('/')
                             + QDir::fromNativeSeparators(
                                 Catalogue::generatedRecordingPath(Catalogue::text(std::int16_t(n))));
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
    SKIP_WITHOUT_RECORDING_TOOLS();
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
    SKIP_WITHOUT_RECORDING_TOOLS();
    const auto ms = [](const QString &text) {
        const auto w = WaveFile::open(resourcesDir() + QLatin1Char('/') + text + QStringLiteral("wav"));
        return w ? w->durationMs() : 0;
    };
    EXPECT_GT(ms(QStringLiteral("Piłka leży NA LEWYM BRZEGU stołu.")), ms(QStringLiteral("Połóż NA stole.")));
}

TEST(Recordings, BothRewardSoundsArePresent)
{
    SKIP_WITHOUT_RECORDING_TOOLS();
    expectAudibleWave(resourcesDir() + QStringLiteral("/oklaski.wav"), 1500, 3000);
    expectAudibleWave(resourcesDir() + QStringLiteral("/tada.wav"), 1000, 2500);
}

// What tools/voice.conf sets, by name.
QMap<QString, QString> voiceSettings()
{
    QMap<QString, QString> conf;
    QFile f(sourceDir() + QStringLiteral("/tools/voice.conf"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (!line.startsWith(QLatin1Char('#')) && eq > 0)
                conf[line.left(eq)] = line.mid(eq + 1);
        }
    return conf;
}

std::optional<WaveFile> recording(const QString &text)
{
    return WaveFile::open(resourcesDir() + QLatin1Char('/') + text + QStringLiteral("wav"));
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

TEST(RecordingLoudness, EveryRecordingAndRewardIsAsLoudAsTheOthers)
{
    SKIP_WITHOUT_RECORDING_TOOLS();
    // The meter itself: a 997 Hz sine of amplitude 0.5 measures -9.03 LUFS
    // (-6.02 dB below full scale, -3.01 for one channel's sine).
    for (int rate : {22050, 44100, 48000}) {
        std::vector<std::int16_t> sine(std::size_t(rate) * 3);
        for (std::size_t i = 0; i < sine.size(); ++i)
            sine[i] = std::int16_t(std::lround(16384 * std::sin(2 * std::numbers::pi * 997 * double(i) / rate)));
        EXPECT_NEAR(Loudness::integratedLufs(sine, rate), -9.03, 0.05) << rate;
    }

    const double target = voiceSettings().value(QStringLiteral("loudness")).toDouble();
    ASSERT_LT(target, -10) << "no loudness in voice.conf";
    // The own-voice recorder brings the adult's recordings to the same level.
    EXPECT_EQ(target, Loudness::TargetLufs);
    QStringList files;
    for (const QString &text : catalogueTexts())
        files << text + QStringLiteral("wav");
    files << QStringLiteral("oklaski.wav") << QStringLiteral("tada.wav");
    std::vector<double> levels;
    for (const QString &name : files) {
        const auto w = WaveFile::open(resourcesDir() + QLatin1Char('/') + name);
        ASSERT_TRUE(w && w->channels == 1 && w->bitsPerSample == 16) << name.toStdString();
        const std::vector<std::int16_t> s = w->samples16();
        const double level = Loudness::integratedLufs(s, int(w->sampleRate));
        levels.push_back(level);
        EXPECT_NEAR(level, target, 0.5) << name.toStdString();
        // Made louder without being cut off at full scale.
        const auto [low, high] = std::minmax_element(s.begin(), s.end());
        EXPECT_LT(std::max(-int(*low), int(*high)), 32440) << name.toStdString() << " clips";
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    std::cout << "loudness of " << levels.size() << " files: " << *quietest << " to " << *loudest << " LUFS\n";
}

// Each text's recording: the silence before the first word is a short lead,
// the one after the last word a short tail.
TEST(Recordings, StartAndEndCloseToTheWords)
{
    SKIP_WITHOUT_RECORDING_TOOLS();
    std::vector<double> tails;
    for (const QString &text : catalogueTexts()) {
        const auto w = recording(text);
        ASSERT_TRUE(w) << text.toStdString();
        const std::vector<std::int16_t> s = w->samples16();
        const auto heard = [](std::int16_t v) { return std::abs(int(v)) > 330; }; // 1 % of full scale
        const auto first = std::find_if(s.begin(), s.end(), heard);
        ASSERT_NE(first, s.end()) << text.toStdString();
        const double lead = double(first - s.begin()) / w->sampleRate;
        const double tail = double(std::find_if(s.rbegin(), s.rend(), heard) - s.rbegin()) / w->sampleRate;
        tails.push_back(tail);
        EXPECT_LE(lead, 0.1) << text.toStdString();
        EXPECT_GE(tail, 0.15) << text.toStdString() << ": the last word is cut";
        EXPECT_LE(tail, 0.35) << text.toStdString();
    }
    std::cout << "silence after the words: median " << median(tails) << " s\n";
}

TEST(Recordings, EveryBuildMakesTheSameBytes)
{
    SKIP_WITHOUT_RECORDING_TOOLS();
    // Made anew, each must equal what the build made before.
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    const QString tools = sourceDir() + QStringLiteral("/tools/");
    std::vector<std::pair<QString, QStringList>> commands;
    const QStringList texts{QStringLiteral("Połóż NA LEWYM BRZEGU stołu."), QStringLiteral("Piłka leży W pudełku.")};
    for (const QString &text : texts)
        commands.push_back({QStringLiteral("bash"),
                            {tools + QStringLiteral("speak.sh"), text, fresh.filePath(text + QStringLiteral("wav"))}});
    for (const QString &reward : {QStringLiteral("oklaski"), QStringLiteral("tada")})
        commands.push_back(
            {QStringLiteral("bash"),
             {tools + QStringLiteral("make_reward.sh"), reward, fresh.filePath(reward + QStringLiteral(".wav"))}});
    for (const QString &out : outputsOf(commands))
        EXPECT_FALSE(out.startsWith(QStringLiteral("<failed"))) << out.toStdString();
    const auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const QString &name : QDir(fresh.path()).entryList(QDir::Files)) {
        const QByteArray made = bytes(fresh.filePath(name));
        EXPECT_FALSE(made.isEmpty()) << name.toStdString();
        EXPECT_TRUE(made == bytes(resourcesDir() + QLatin1Char('/') + name)) << name.toStdString() << " differs";
    }
    EXPECT_EQ(QDir(fresh.path()).entryList(QDir::Files).size(), 4);
}

#ifdef ZIRBEL_HAVE_ESPEAK_NG_LIBRARY
// Fundamental frequency (Hz) of the voiced 10 ms steps between two samples:
// normalised autocorrelation of a 40 ms window over periods from 1/600 to
// 1/100 s. A step is voiced where the best period matches to 0.75 or better
// and the window is not near silence; the shortest period matching within
// 95 % of the best is taken, so a period twice too long (an octave too low)
// never wins.
std::vector<double> pitches(const std::vector<std::int16_t> &s, int rate, std::size_t from, std::size_t to)
{
    const std::size_t window = std::size_t(rate) * 4 / 100, hop = std::size_t(rate) / 100;
    const std::size_t shortest = std::size_t(rate / 600), longest = std::size_t(rate / 100);
    std::vector<double> out;
    std::vector<double> r(longest + 1);
    for (std::size_t at = from; at + window + longest <= std::min(to, s.size()); at += hop) {
        double energy = 0;
        for (std::size_t i = 0; i < window; ++i)
            energy += double(s[at + i]) * s[at + i];
        if (std::sqrt(energy / double(window)) < 0.02 * 32768)
            continue;
        double best = 0;
        for (std::size_t lag = shortest; lag <= longest; ++lag) {
            double xy = 0, yy = 0;
            for (std::size_t i = 0; i < window; ++i) {
                xy += double(s[at + i]) * s[at + i + lag];
                yy += double(s[at + i + lag]) * s[at + i + lag];
            }
            r[lag] = yy > 0 ? xy / std::sqrt(energy * yy) : 0;
            best = std::max(best, r[lag]);
        }
        if (best < 0.75)
            continue;
        for (std::size_t lag = shortest; lag <= longest; ++lag)
            // A peak, not the slope up to one.
            if (r[lag] >= 0.95 * best && (lag == longest || r[lag] >= r[lag + 1])) {
                out.push_back(double(rate) / double(lag));
                break;
            }
    }
    return out;
}

// One text spoken by espeak-ng's library with the voice of voice.conf: the
// samples and the sample at which each word starts.
struct Spoken {
    std::vector<std::int16_t> samples;
    std::vector<std::size_t> wordStarts;
    int rate = 0;
};

// espeak-ng's library keeps some of a text's markup for the next text, so
// each text is spoken in a process of its own, as the command line does.
// The child writes the rate, the samples and the word starts to a pipe.
std::vector<int> g_words;
std::vector<std::int16_t> g_samples;
int collect(short *wav, int n, espeak_EVENT *events)
{
    if (wav && n > 0)
        g_samples.insert(g_samples.end(), wav, wav + n);
    for (; events && events->type != espeakEVENT_LIST_TERMINATED; ++events)
        if (events->type == espeakEVENT_WORD)
            g_words.push_back(events->audio_position);
    return 0;
}

[[noreturn]] void speakAndExit(const QByteArray &text, bool ssml, const QMap<QString, QString> &conf, int out)
{
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0);
    espeak_SetSynthCallback(collect);
    espeak_SetVoiceByName(conf.value(QStringLiteral("voice")).toUtf8().constData());
    espeak_SetParameter(espeakRATE, conf.value(QStringLiteral("rate")).toInt(), 0);
    espeak_SetParameter(espeakPITCH, conf.value(QStringLiteral("pitch")).toInt(), 0);
    espeak_SetParameter(espeakWORDGAP, conf.value(QStringLiteral("word_gap")).toInt(), 0);
    espeak_Synth(text.constData(), std::size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8 | (ssml ? espeakSSML : 0), nullptr, nullptr);
    espeak_Synchronize();
    const auto put = [out](const void *data, std::size_t size) {
        for (auto *p = static_cast<const char *>(data); size > 0;) {
            const ssize_t n = ::write(out, p, size);
            if (n <= 0)
                ::_exit(1);
            p += n;
            size -= std::size_t(n);
        }
    };
    const std::uint64_t counts[] = {std::uint64_t(rate), g_samples.size(), g_words.size()};
    put(counts, sizeof counts);
    put(g_samples.data(), g_samples.size() * sizeof(std::int16_t));
    put(g_words.data(), g_words.size() * sizeof(int));
    ::_exit(0);
}

// Speaks the texts (SSML or plain), several at once.
std::vector<Spoken> speak(const std::vector<std::pair<QByteArray, bool>> &texts)
{
    const QMap<QString, QString> conf = voiceSettings();
    std::vector<Spoken> spoken(texts.size());
    constexpr std::size_t batch = 8;
    for (std::size_t first = 0; first < texts.size(); first += batch) {
        std::vector<std::pair<pid_t, int>> children;
        for (std::size_t i = first; i < std::min(texts.size(), first + batch); ++i) {
            int fds[2];
            if (::pipe(fds) != 0)
                return {};
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                speakAndExit(texts[i].first, texts[i].second, conf, fds[1]);
            }
            ::close(fds[1]);
            children.push_back({pid, fds[0]});
        }
        for (std::size_t c = 0; c < children.size(); ++c) {
            const auto [pid, in] = children[c];
            QByteArray got;
            char buffer[65536];
            for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
                got.append(buffer, n);
            ::close(in);
            int status = 0;
            ::waitpid(pid, &status, 0);
            std::uint64_t counts[3] = {};
            if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || got.size() < qsizetype(sizeof counts))
                continue;
            std::memcpy(counts, got.constData(), sizeof counts);
            if (std::uint64_t(got.size()) != sizeof counts + counts[1] * 2 + counts[2] * sizeof(int))
                continue;
            Spoken &s = spoken[first + c];
            s.rate = int(counts[0]);
            s.samples.resize(counts[1]);
            std::memcpy(s.samples.data(), got.constData() + sizeof counts, counts[1] * 2);
            std::vector<int> ms(counts[2]);
            std::memcpy(ms.data(), got.constData() + sizeof counts + counts[1] * 2, counts[2] * sizeof(int));
            for (int m : ms)
                s.wordStarts.push_back(std::size_t(m) * std::size_t(s.rate) / 1000);
        }
    }
    return spoken;
}

// Where the sound ends: the last sample above 1 % of the loudest.
std::size_t soundEnd(const std::vector<std::int16_t> &s)
{
    int peak = 1;
    for (std::int16_t v : s)
        peak = std::max(peak, std::abs(int(v)));
    const auto last = std::find_if(s.rbegin(), s.rend(), [&](std::int16_t v) { return std::abs(int(v)) * 100 > peak; });
    return std::size_t(s.rend() - last);
}

// The words of a text and which of them are the taught phrase: its words in
// capitals, with the word after a one-letter preposition ("W pudełku").
struct Phrase {
    int before = -1; // the word before the phrase
    int first = -1, last = -1;
};
Phrase taughtPhrase(const QStringList &words)
{
    Phrase p;
    for (int i = 0; i < words.size(); ++i) {
        const bool capitals = words[i] == words[i].toUpper() && words[i] != words[i].toLower();
        if (capitals && p.first < 0)
            p.first = i;
        if (capitals)
            p.last = i;
    }
    if (p.first >= 0 && p.first == p.last && words[p.first].size() == 1 && p.last + 1 < words.size())
        ++p.last;
    p.before = p.first - 1;
    return p;
}

TEST(RecordingVoice, TheTaughtPhraseIsHigherAndSlowerThanTheWordBeforeIt)
{
    SKIP_WITHOUT_RECORDING_TOOLS();
    // The generator's own markup for every text; the library, given the same
    // markup and voice, says the very samples of the recording (which the
    // test checks) and tells where each word starts.
    const QStringList texts = catalogueTexts();
    std::vector<std::pair<QString, QStringList>> commands;
    for (const QString &text : texts)
        commands.push_back({QStringLiteral("bash"),
                            {sourceDir() + QStringLiteral("/tools/speak.sh"), QStringLiteral("--markup"), text}});
    const QStringList markups = outputsOf(commands);
    std::vector<std::pair<QByteArray, bool>> toSay;
    for (int t = 0; t < texts.size(); ++t) {
        toSay.push_back({markups[t].trimmed().toUtf8(), true});
        toSay.push_back({texts[t].toLower().toUtf8(), false});
    }
    const std::vector<Spoken> said = speak(toSay);
    ASSERT_EQ(said.size(), toSay.size());

    std::vector<double> lifts, stretches;
    for (int t = 0; t < texts.size(); ++t) {
        const std::string name = texts[t].toStdString();
        SCOPED_TRACE(name);
        const QStringList words = texts[t].split(QLatin1Char(' '));
        const Phrase phrase = taughtPhrase(words);
        ASSERT_GE(phrase.before, 0);
        const Spoken &marked = said[std::size_t(2 * t)];
        const Spoken &plain = said[std::size_t(2 * t + 1)];
        ASSERT_GT(marked.rate, 0) << "espeak-ng's library did not speak the markup";
        ASSERT_GT(plain.rate, 0) << "espeak-ng's library did not speak the text";
        ASSERT_EQ(marked.wordStarts.size(), std::size_t(words.size()));
        ASSERT_EQ(plain.wordStarts.size(), std::size_t(words.size()));
        const auto w = recording(texts[t]);
        ASSERT_TRUE(w);
        ASSERT_EQ(int(w->sampleRate), marked.rate);
        const std::vector<std::int16_t> file = w->samples16();

        // The recording is the library's sound, trimmed and made louder:
        // align the two at their first loud sample and check they match.
        const auto onset = [](const std::vector<std::int16_t> &s) {
            int peak = 1;
            for (std::int16_t v : s)
                peak = std::max(peak, std::abs(int(v)));
            return std::ptrdiff_t(
                std::find_if(s.begin(), s.end(), [&](std::int16_t v) { return std::abs(int(v)) * 20 > peak; })
                - s.begin());
        };
        const auto match = [&](std::ptrdiff_t shift) {
            double xy = 0, xx = 0, yy = 0;
            for (std::size_t i = 0; i < marked.samples.size(); ++i) {
                const std::ptrdiff_t j = std::ptrdiff_t(i) + shift;
                if (j < 0 || j >= std::ptrdiff_t(file.size()))
                    continue;
                xy += double(marked.samples[i]) * file[std::size_t(j)];
                xx += double(marked.samples[i]) * marked.samples[i];
                yy += double(file[std::size_t(j)]) * file[std::size_t(j)];
            }
            return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
        };
        // The first loud sample may differ by a few samples where sox's
        // trimming met the start: the best match near it.
        std::ptrdiff_t shift = onset(file) - onset(marked.samples);
        double best = -1;
        for (std::ptrdiff_t d = -50, at = shift; d <= 50; ++d)
            if (const double m = match(at + d); m > best) {
                best = m;
                shift = at + d;
            }
        ASSERT_GT(best, 0.99) << "the recording is not what voice.conf and speak.sh say";

        const auto span = [&](const Spoken &s, int firstWord, int lastWord) {
            const std::size_t end = lastWord + 1 < words.size() ? s.wordStarts[std::size_t(lastWord + 1)]
                                                                : soundEnd(s.samples);
            return std::pair{s.wordStarts[std::size_t(firstWord)], end};
        };
        const auto inFile = [&](std::pair<std::size_t, std::size_t> s) {
            return std::pair{std::size_t(std::max<std::ptrdiff_t>(0, std::ptrdiff_t(s.first) + shift)),
                             std::size_t(std::max<std::ptrdiff_t>(0, std::ptrdiff_t(s.second) + shift))};
        };
        const auto [beforeFrom, beforeTo] = inFile(span(marked, phrase.before, phrase.before));
        const auto [phraseFrom, phraseTo] = inFile(span(marked, phrase.first, phrase.last));
        const std::vector<double> beforePitch = pitches(file, marked.rate, beforeFrom, beforeTo);
        const std::vector<double> phrasePitch = pitches(file, marked.rate, phraseFrom, phraseTo);
        ASSERT_GE(beforePitch.size(), 5u) << "too little voice to measure before the phrase";
        ASSERT_GE(phrasePitch.size(), 5u) << "too little voice to measure in the phrase";
        const double lift = 12 * std::log2(median(phrasePitch) / median(beforePitch));
        lifts.push_back(lift);
        EXPECT_GE(lift, 2.0) << "the phrase is " << lift << " semitones above the word before it ("
                             << median(beforePitch) << " Hz, then " << median(phrasePitch) << " Hz)";

        // Slower than the same words said plainly.
        const auto [plainFrom, plainTo] = span(plain, phrase.first, phrase.last);
        const double stretch = double(phraseTo - phraseFrom) / double(plainTo - plainFrom);
        stretches.push_back(stretch);
        EXPECT_GE(stretch, 1.1) << "the phrase takes " << stretch << " times as long as said plainly";
    }
    ASSERT_EQ(lifts.size(), std::size_t(texts.size()));
    std::cout << "pitch lift over the word before: lowest " << *std::min_element(lifts.begin(), lifts.end())
              << ", median " << median(lifts) << " semitones; phrase lengthened " << median(stretches)
              << " times (median), at least " << *std::min_element(stretches.begin(), stretches.end()) << "\n";
}
#else
TEST(RecordingVoice, TheTaughtPhraseIsHigherAndSlowerThanTheWordBeforeIt)
{
    GTEST_SKIP() << "built without espeak-ng's library (libespeak-ng-dev), which tells where each word starts";
}
#endif

} // namespace

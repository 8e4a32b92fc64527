// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's own voice: a microphone recording trimmed and levelled like the
// generated recordings (on generated signals), the recorder keeping the old
// file whatever goes wrong, the "Własny głos" dialog driven through its real
// widgets with a stand-in microphone, and the program playing the own
// recording in place of the generated one.
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "core/Catalogue.h"
#include "core/OwnVoice.h"
#include "settings/OwnVoiceDialog.h"
#include "settings/UParametry.h"
#include "sound/AudioInput.h"
#include "sound/Loudness.h"
#include "sound/VoiceRecorder.h"
#include "sound/VoiceTrim.h"
#include "sound/WaveFile.h"
#include "sound/u_odtwarzacz.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {
// Every sample count and duration in this file is taken at the recorder's own rate.
constexpr int kRate = VoiceRecorder::Rate;

// A voice-like sound: a 180 Hz tone with its harmonics, its loudness rising
// and falling four times a second like syllables, between stretches of the
// room's noise. Amplitudes are fractions of full scale.
struct Signal {
    // Durations in seconds; with the defaults a signal lasts 3 s, with 1.2 s of words in the
    // middle.
    double beforeS = 0.8, wordsS = 1.2, afterS = 1.0;
    double voice = 0.3;  // the voice's peak
    double noise = 0.0;  // the room's noise (RMS)
    double offset = 0.0; // the microphone's offset
};

// The same seed gives the same samples, so every run sees the same noise.
std::vector<std::int16_t> make(const Signal &s, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    // The sample counts are truncated, and the words start exactly at index before.
    const std::size_t before = std::size_t(s.beforeS * kRate), words = std::size_t(s.wordsS * kRate),
                      total = before + words + std::size_t(s.afterS * kRate);
    std::vector<std::int16_t> out(total);
    for (std::size_t i = 0; i < total; ++i) {
        // Noise and offset are added to every sample, words included, so the voice sits on the
        // same floor as the quiet around it.
        double v = s.noise * gauss(random) + s.offset;
        if (i >= before && i < before + words) {
            const double t = double(i - before) / kRate;
            // The envelope swings between 0.1 and 1.0 four times a second and is at its lowest,
            // 0.1, when t is 0, so the words start quietly.
            const double syllables = 0.55 - 0.45 * std::cos(2 * std::numbers::pi * 4 * t);
            double tone = 0;
            // Six harmonics in 180 Hz steps, harmonic h weighted 1/h.
            for (int h = 1; h <= 6; ++h)
                tone += std::sin(2 * std::numbers::pi * 180 * h * t) / h;
            v += s.voice * syllables * tone / 1.6;
        }
        // Scaled to 16 bits, rounded and clamped, so an overload saturates instead of wrapping:
        // 1.2 gives 39320, which is kept at 32767.
        out[i] = std::int16_t(std::clamp(std::lround(v * 32767), -32768L, 32767L));
    }
    return out;
}

// The loudest sample of a stretch (milliseconds), as a fraction of the
// loudest of all.
double loudestIn(const std::vector<std::int16_t> &s, double fromMs, double toMs)
{
    // Turns milliseconds into a position clamped to the vector, so a stretch that runs past either
    // end is cut to fit.
    const auto at = [&](double ms) {
        return s.begin() + std::ptrdiff_t(std::clamp(ms * kRate / 1000, 0.0, double(s.size())));
    };
    const auto peak = [](auto from, auto to) {
        // Starts at 1, so an empty stretch gives 1 and an all-zero signal never divides by zero.
        int p = 1;
        for (auto it = from; it < to; ++it)
            p = std::max(p, std::abs(int(*it)));
        return p;
    };
    // For example, a stretch peaking at 3000 in a take peaking at 30000 gives 0.1.
    return double(peak(at(fromMs), at(toMs))) / peak(s.begin(), s.end());
}

// name also labels the case in the test names, through the generator at the end of the suite.
struct TrimCase {
    const char *name;
    Signal signal;
};

class TrimmedAndLevelled : public ::testing::TestWithParam<TrimCase>
{
};
} // namespace

// Each signal goes through the same trimming and levelling, and the take that comes out is
// measured.
TEST_P(TrimmedAndLevelled, LikeTheGeneratedRecordings)
{
    const Signal s = GetParam().signal;
    const std::vector<std::int16_t> recorded = make(s);
    const VoiceTrim::Take take = VoiceTrim::prepare(recorded, kRate);
    // ASSERT, since a take that is not heard has no samples to measure.
    ASSERT_TRUE(take.heard);
    // The words whole, with the generated recordings' lead and tail.
    const double expectedMs = VoiceTrim::LeadMs + s.wordsS * 1000 + VoiceTrim::TailMs;
    const double lastsMs = double(take.samples.size()) * 1000 / kRate;
    EXPECT_NEAR(lastsMs, expectedMs, 30);
    // Quiet before the words and after them.
    EXPECT_LT(loudestIn(take.samples, 0, VoiceTrim::LeadMs - 10), 0.2);
    EXPECT_LT(loudestIn(take.samples, lastsMs - VoiceTrim::TailMs + 30, lastsMs), 0.2);
    // As loud as every generated recording, without a cut-off peak.
    EXPECT_NEAR(Loudness::integratedLufs(take.samples, kRate), Loudness::TargetLufs, 0.5);
    EXPECT_NEAR(take.lufs, Loudness::TargetLufs, 0.5);
    const auto [low, high] = std::minmax_element(take.samples.begin(), take.samples.end());
    // The largest magnitude in either direction stays at or under 32440.
    EXPECT_LE(std::max(-int(*low), int(*high)), 32440);
    // No offset left, and no click where the room's sound was cut.
    double mean = 0;
    for (std::int16_t v : take.samples)
        mean += v;
    // The mean of the take must stay under 20; in microphoneOffset the offset of 0.05 of full
    // scale is about 1638 before it is taken out.
    EXPECT_LT(std::abs(mean / double(take.samples.size())), 20);
    // The first and last samples are near zero, so playback starts and ends without a step.
    EXPECT_LT(std::abs(int(take.samples.front())), 50);
    EXPECT_LT(std::abs(int(take.samples.back())), 50);
}

// The cases cover a voice that needs much gain, one near full scale, loud noise, a DC offset,
// words with no lead and only 50 ms after, and a single word of 0.3 s.
INSTANTIATE_TEST_SUITE_P(Voice, TrimmedAndLevelled,
                         ::testing::Values(TrimCase{"quietVoice", {.voice = 0.02, .noise = 0.0005}},
                                           TrimCase{"loudVoice", {.voice = 0.95, .noise = 0.001}},
                                           TrimCase{"noisyRoom", {.voice = 0.3, .noise = 0.01}},
                                           TrimCase{"microphoneOffset", {.voice = 0.2, .noise = 0.002, .offset = 0.05}},
                                           TrimCase{"startedAtOnce",
                                                    {.beforeS = 0.0, .wordsS = 0.9, .afterS = 0.05, .voice = 0.3}},
                                           TrimCase{"oneShortWord", {.wordsS = 0.3, .voice = 0.3, .noise = 0.001}}),
                         [](const ::testing::TestParamInfo<TrimCase> &info) { return std::string(info.param.name); });

// None of these may count as heard, and a take that is not heard must carry no samples.
TEST(TrimmedAndLevelled, NoWordsNoRecording)
{
    const struct {
        const char *name;
        std::vector<std::int16_t> samples;
    } cases[] = {
        {"digital silence", std::vector<std::int16_t>(std::size_t(kRate) * 2, 0)},
        {"a muted microphone's hiss", make({.voice = 0, .noise = 0.0003})},
        {"a loud fan and nothing else", make({.voice = 0, .noise = 0.05})},
        {"a tap on the microphone", make({.wordsS = 0.04, .voice = 0.9, .noise = 0.001})},
        {"too short to measure", std::vector<std::int16_t>(20, 5000)},
    };
    // The cases are two seconds of zeros, noise alone at two levels, a 40 ms burst of loud voice,
    // and only 20 samples.
    for (const auto &c : cases) {
        const VoiceTrim::Take take = VoiceTrim::prepare(c.samples, kRate);
        EXPECT_FALSE(take.heard) << c.name;
        EXPECT_TRUE(take.samples.empty()) << c.name;
    }
}

// The knock is 40 samples alternating between +20000 and -20000, laid one second in, which puts it
// 0.2 s into the words.
TEST(TrimmedAndLevelled, APeakStopsTheGainShortOfCuttingIt)
{
    // A quiet voice with one loud knock in it: brought up only as far as the
    // knock allows, never clipped.
    std::vector<std::int16_t> s = make({.voice = 0.1, .noise = 0.0005});
    for (std::size_t i = 0; i < 40; ++i)
        s[std::size_t(kRate) + i] = std::int16_t(i % 2 ? 20000 : -20000);
    const VoiceTrim::Take take = VoiceTrim::prepare(s, kRate);
    ASSERT_TRUE(take.heard);
    const auto [low, high] = std::minmax_element(take.samples.begin(), take.samples.end());
    EXPECT_LE(std::max(-int(*low), int(*high)), 32440);
    // Held back by the knock, the take stays more than 2 below the target.
    EXPECT_LT(take.lufs, Loudness::TargetLufs - 2);
    // The gain is just what takes the knock from 20000 to 32440: 20 log10(1.622) ≈ 4.2 dB.
    EXPECT_NEAR(take.gainDb, 20 * std::log10(32440.0 / 20000), 0.1);
}

// A microphone that gives what the test says.
class FakeInput : public AudioInput
{
public:
    // What the next start returns; None lets recording run.
    Failure failure = Failure::None;
    // What stop hands back, but only if the microphone was running.
    std::vector<std::int16_t> samples;
    bool running = false;
    // Counts the calls to start.
    int starts = 0;

    // Checks that the recorder asks for its own rate, and runs only when no failure is set.
    Failure start(int rate) override
    {
        EXPECT_EQ(rate, kRate);
        ++starts;
        running = failure == Failure::None;
        return failure;
    }
    // A microphone that was not running, because start failed or fail was called, gives an empty
    // recording.
    std::vector<std::int16_t> stop() override
    {
        const bool was = running;
        running = false;
        return was ? samples : std::vector<std::int16_t>{};
    }
    // Stands in for a microphone lost during recording: it stops and reports Denied.
    void fail()
    {
        running = false;
        emit failed(Failure::Denied);
    }
};

namespace {
// A missing or unreadable file reads as empty, so the comparisons still work.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// One recorder and one path go through a good take, four failures and a target that cannot be
// written; after the first save, the file's bytes must never change.
TEST(VoiceRecorder, SavesOnlyAGoodRecordingAndKeepsTheOldOneOtherwise)
{
    ScratchFolder folder(true);
    FakeInput mic;
    VoiceRecorder recorder(mic);
    // The path of this text's own recording.
    const QString path = OwnVoice::path(QStringLiteral("Połóż NA stole."));

    mic.samples = make({.voice = 0.2, .noise = 0.001});
    // start and finish return an empty string on success and the message to show otherwise.
    ASSERT_EQ(recorder.start(), QString());
    EXPECT_TRUE(recorder.recording());
    ASSERT_EQ(recorder.finish(path), QString());
    // Finishing also stops the microphone.
    EXPECT_FALSE(mic.running);
    const std::optional<WaveFile> saved = WaveFile::open(path);
    ASSERT_TRUE(saved && saved->isPlayablePcm());
    EXPECT_EQ(saved->sampleRate, std::uint32_t(kRate));
    EXPECT_EQ(saved->channels, 1);
    EXPECT_NEAR(Loudness::integratedLufs(saved->samples16(), kRate), Loudness::TargetLufs, 0.5);
    // Kept so that later steps can show the file was left untouched.
    const QByteArray good = bytesOf(path);

    // Silence, no microphone, a refusing one, one that fails on the way:
    // the good recording stays as it was.
    mic.samples = make({.voice = 0, .noise = 0.0002});
    ASSERT_EQ(recorder.start(), QString());
    EXPECT_EQ(recorder.finish(path), VoiceRecorder::silentMessage());
    mic.failure = AudioInput::Failure::NoDevice;
    EXPECT_EQ(recorder.start(), VoiceRecorder::noMicrophoneMessage());
    // A refused start leaves the recorder idle.
    EXPECT_FALSE(recorder.recording());
    mic.failure = AudioInput::Failure::Denied;
    EXPECT_EQ(recorder.start(), VoiceRecorder::deniedMessage());
    mic.failure = AudioInput::Failure::None;
    mic.samples = make({.voice = 0.5});
    // Catches failures reported during recording, separately from what start returns.
    QSignalSpy failed(&recorder, &VoiceRecorder::failed);
    ASSERT_EQ(recorder.start(), QString());
    // A failure during recording is passed on as the denied message, and the recording ends.
    mic.fail();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), VoiceRecorder::deniedMessage());
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recorder.finish(path), QString()); // nothing to finish
    EXPECT_EQ(bytesOf(path), good);

    // Where it cannot be written: the message, and the old file.
    ASSERT_EQ(recorder.start(), QString());
    // A folder is made at the target path, so the file cannot be written there.
    QDir().mkpath(path + QStringLiteral(".d"));
    EXPECT_EQ(recorder.finish(path + QStringLiteral(".d")), VoiceRecorder::notSavedMessage());
    // The failed save leaves the folder as it was.
    EXPECT_TRUE(QFileInfo(path + QStringLiteral(".d")).isDir());
    EXPECT_EQ(bytesOf(path), good);
    // Every message tells the adult that the old recording stays.
    for (const QString &m : {VoiceRecorder::noMicrophoneMessage(), VoiceRecorder::deniedMessage(),
                             VoiceRecorder::silentMessage(), VoiceRecorder::notSavedMessage()})
        EXPECT_TRUE(m.endsWith(QStringLiteral("Zostaje dotychczasowe nagranie."))) << m.toStdString();
}

TEST(VoiceRecorder, StopsByItselfAtTheLongest)
{
    ScratchFolder folder(true);
    FakeInput mic;
    VoiceRecorder recorder(mic);
    // A limit of 50 ms, so the signal comes well inside the 5 s wait.
    recorder.setLongestMs(50);
    QSignalSpy longest(&recorder, &VoiceRecorder::reachedLongest);
    ASSERT_EQ(recorder.start(), QString());
    // wait runs the event loop until the signal arrives or 5000 ms pass.
    ASSERT_TRUE(longest.wait(5000));
    EXPECT_TRUE(recorder.recording()); // the owner finishes it
}

namespace {
// Members are built in declaration order, so the microphone exists before the dialog that is given
// its address, and outlives it; sound collects what is played.
struct DialogFixture {
    ScratchFolder folder{true};
    SoundRecorder sound;
    FakeInput mic;
    OwnVoiceDialog dialog{nullptr, &mic};

    // The dialog is shown and exposed first, so that clicks reach its real widgets.
    DialogFixture()
    {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The samples are set before the first click starts recording; the second click finishes it
    // and saves.
    void record(OwnVoiceDialog::Part &part, const Signal &signal)
    {
        mic.samples = make(signal);
        click(part.BNagraj);
        click(part.BNagraj);
    }
};
} // namespace

TEST(OwnVoiceDialog, RecordsHearsBackRecordsAgainAndGoesBackToTheProgramsVoice)
{
    DialogFixture f;
    OwnVoiceDialog &d = f.dialog;
    // Exercise 7, chosen in the list as the adult does.
    QTest::mouseClick(d.CBCwiczenie, Qt::LeftButton);
    d.CBCwiczenie->setCurrentIndex(6);
    ASSERT_EQ(d.exercise(), 7);
    // The statement of exercise n is text n + 100, here 107.
    const QString command = Catalogue::text(7), statement = Catalogue::text(107);
    // Both texts are shown inside quotation marks.
    EXPECT_EQ(d.Polecenie.LTekst->text(), QStringLiteral("„") + command + QStringLiteral("”"));
    EXPECT_EQ(d.Stwierdzenie.LTekst->text(), QStringLiteral("„") + statement + QStringLiteral("”"));
    EXPECT_EQ(d.Polecenie.LStan->text(), QStringLiteral("Teraz mówi: głos programu"));
    // With no own recording, the key to go back to the program's voice is disabled.
    EXPECT_FALSE(d.Polecenie.BGlosProgramu->isEnabled());

    // Recording: only its own key stays live.
    f.mic.samples = make({.voice = 0.2, .noise = 0.001});
    f.click(d.Polecenie.BNagraj);
    EXPECT_TRUE(f.mic.running);
    EXPECT_EQ(d.Polecenie.BNagraj->text(), QStringLiteral("Zakończ nagrywanie"));
    EXPECT_TRUE(d.LKomunikat->text().contains(command));
    // While recording, of these four only BZamknij stays enabled, so the dialog can still be
    // closed.
    for (QWidget *w : {static_cast<QWidget *>(d.Stwierdzenie.BNagraj), static_cast<QWidget *>(d.Polecenie.BPosluchaj),
                       static_cast<QWidget *>(d.CBCwiczenie), static_cast<QWidget *>(d.BZamknij)})
        EXPECT_EQ(w->isEnabled(), w == d.BZamknij) << w->metaObject()->className();
    // The second click finishes the recording and saves it.
    f.click(d.Polecenie.BNagraj);
    EXPECT_FALSE(f.mic.running);
    // Only the command's recording exists; the statement still has none.
    ASSERT_TRUE(OwnVoice::present(command));
    EXPECT_FALSE(OwnVoice::present(statement));
    EXPECT_EQ(d.Polecenie.LStan->text(), QStringLiteral("Teraz mówi: własne nagranie"));
    EXPECT_EQ(d.Polecenie.BNagraj->text(), QStringLiteral("Nagraj jeszcze raz"));
    EXPECT_TRUE(d.Polecenie.BGlosProgramu->isEnabled());
    EXPECT_TRUE(d.Stwierdzenie.BNagraj->isEnabled());
    EXPECT_TRUE(d.CBCwiczenie->isEnabled());

    // Heard back: what the program will play.
    f.click(d.Polecenie.BPosluchaj);
    // Played exactly once, from the own file.
    ASSERT_EQ(f.sound.played.size(), 1u);
    EXPECT_EQ(f.sound.played[0].path, OwnVoice::path(command));
    // The program resolves the same path, so what is heard here is what the program plays.
    EXPECT_EQ(Catalogue::recordingPath(command), OwnVoice::path(command));

    // Recorded again, louder: a new file, as loud as before.
    const QByteArray first = bytesOf(OwnVoice::path(command));
    // 1.5 s of words at a peak of 0.8.
    f.record(d.Polecenie, {.wordsS = 1.5, .voice = 0.8, .noise = 0.001});
    const QByteArray second = bytesOf(OwnVoice::path(command));
    // The new take replaces the file's bytes.
    EXPECT_NE(second, first);
    const auto w = WaveFile::open(OwnVoice::path(command));
    ASSERT_TRUE(w);
    // Levelled to the same target in spite of the louder voice.
    EXPECT_NEAR(Loudness::integratedLufs(w->samples16(), kRate), Loudness::TargetLufs, 0.5);

    // Another exercise shows its own state.
    d.CBCwiczenie->setCurrentIndex(0);
    EXPECT_EQ(d.Polecenie.LStan->text(), QStringLiteral("Teraz mówi: głos programu"));
    // Back to exercise 7, this time by number.
    d.chooseExercise(7);

    // Back to the program's voice.
    f.click(d.Polecenie.BGlosProgramu);
    EXPECT_FALSE(OwnVoice::present(command));
    EXPECT_EQ(d.Polecenie.LStan->text(), QStringLiteral("Teraz mówi: głos programu"));
    EXPECT_FALSE(d.Polecenie.BGlosProgramu->isEnabled());
    // The program falls back to the generated recording's path.
    EXPECT_EQ(Catalogue::recordingPath(command), Catalogue::generatedRecordingPath(command));
    // With no generated recording in this folder, listening says so.
    f.click(d.Polecenie.BPosluchaj);
    // The count stays at 1: nothing is played.
    EXPECT_EQ(f.sound.played.size(), 1u);
    EXPECT_EQ(d.LKomunikat->text(), QStringLiteral("Brak nagrania tego tekstu w folderze Zasoby."));
}

TEST(OwnVoiceDialog, AProblemIsToldInPolishAndThePreviousSoundStays)
{
    DialogFixture f;
    OwnVoiceDialog &d = f.dialog;
    // Exercise 3's statement is text 103.
    d.chooseExercise(3);
    const QString statement = Catalogue::text(103);
    // A good first recording, to be kept through all the failures below.
    f.record(d.Stwierdzenie, {.voice = 0.3});
    ASSERT_TRUE(OwnVoice::present(statement));
    const QByteArray kept = bytesOf(OwnVoice::path(statement));

    // Each case acts through the dialog and names the message it must show.
    struct Case {
        const char *name;
        std::function<void()> act;
        QString message;
    } cases[] = {
        {"silent", [&] { f.record(d.Stwierdzenie, {.voice = 0, .noise = 0.0003}); }, VoiceRecorder::silentMessage()},
        {"no microphone",
         [&] {
             // Set only for this click, so the later cases start with a working microphone.
             f.mic.failure = AudioInput::Failure::NoDevice;
             f.click(d.Stwierdzenie.BNagraj);
             f.mic.failure = AudioInput::Failure::None;
         },
         VoiceRecorder::noMicrophoneMessage()},
        {"denied",
         [&] {
             f.mic.failure = AudioInput::Failure::Denied;
             f.click(d.Stwierdzenie.BNagraj);
             f.mic.failure = AudioInput::Failure::None;
         },
         VoiceRecorder::deniedMessage()},
        {"lost while recording",
         [&] {
             // The microphone gives out after recording starts; FakeInput reports this as Denied,
             // hence the denied message.
             f.mic.samples = make({.voice = 0.3});
             f.click(d.Stwierdzenie.BNagraj);
             f.mic.fail();
         },
         VoiceRecorder::deniedMessage()},
    };
    // After each case the message is shown, the file is unchanged, the dialog is ready to record
    // again and the microphone is released.
    for (const Case &c : cases) {
        c.act();
        EXPECT_EQ(d.LKomunikat->text(), c.message) << c.name;
        EXPECT_FALSE(d.LKomunikat->isHidden()) << c.name;
        EXPECT_EQ(bytesOf(OwnVoice::path(statement)), kept) << c.name;
        // Ready for another try.
        EXPECT_EQ(d.Stwierdzenie.BNagraj->text(), QStringLiteral("Nagraj jeszcze raz")) << c.name;
        EXPECT_TRUE(d.Polecenie.BNagraj->isEnabled()) << c.name;
        EXPECT_FALSE(f.mic.running) << c.name;
    }

    // Closed while recording: the microphone is let go, nothing is kept.
    f.mic.samples = make({.voice = 0.9});
    f.click(d.Stwierdzenie.BNagraj);
    ASSERT_TRUE(f.mic.running);
    f.click(d.BZamknij);
    EXPECT_FALSE(f.mic.running);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(bytesOf(OwnVoice::path(statement)), kept);
}

TEST(OwnVoice, TheProgramPlaysTheOwnRecordingInPlaceOfTheGeneratedOne)
{
    // A running program whose played sounds are logged.
    RunningProgram loop;
    const QString command = Catalogue::text(5), statement = Catalogue::text(105);
    // The folder is made here, since no dialog created it.
    QDir().mkpath(OwnVoice::folder());
    // The samples are saved directly, without trimming.
    ASSERT_TRUE(WaveFile::save(OwnVoice::path(command), make({.voice = 0.3}), kRate));
    // The first sound of exercise 5 must come from the own file.
    loop.present(5);
    ASSERT_FALSE(loop.sound.played.empty());
    EXPECT_EQ(loop.sound.played.back().path, OwnVoice::path(command));
    // The replay key plays it too.
    QTest::mouseClick(loop.main().BReplay, Qt::LeftButton);
    EXPECT_EQ(loop.sound.played.back().path, OwnVoice::path(command));
    // The statement, not recorded, stays the program's.
    EXPECT_EQ(Catalogue::recordingPath(statement), Catalogue::generatedRecordingPath(statement));
    // Another exercise keeps the generated one.
    loop.present(6);
    EXPECT_EQ(loop.sound.played.back().path, Catalogue::generatedRecordingPath(Catalogue::text(6)));
}

TEST(OwnVoice, TheSettingsWindowOpensTheOwnVoiceWindow)
{
    RunningProgram program;
    // The running program's settings window.
    TFParametry &settings = program.settings();
    settings.show();
    QApplication::processEvents();
    ASSERT_FALSE(settings.BWlasnyGlos->isHidden());
    EXPECT_EQ(settings.BWlasnyGlos->text(), QStringLiteral("Własny głos"));
    // In the corner beside the children's key, clear of it.
    EXPECT_FALSE(settings.BWlasnyGlos->geometry().intersects(settings.BDzieci->geometry()));
    EXPECT_FALSE(settings.BWlasnyGlos->geometry().intersects(settings.BWyniki->geometry()));
    EXPECT_TRUE(settings.rect().contains(settings.BWlasnyGlos->geometry()));
    QTest::mouseClick(settings.BWlasnyGlos, Qt::LeftButton);
    OwnVoiceDialog *opened = nullptr;
    // The dialog is found among the settings window's children; if several are visible, the last
    // one found is taken.
    for (OwnVoiceDialog *d : settings.findChildren<OwnVoiceDialog *>())
        if (d->isVisible())
            opened = d;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Własny głos"));
    opened->close();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player: at once or after a delay in steps of 750 ms, only the last
// file given, silence for a missing file, nothing ever reported; and the wave
// check that keeps anything unplayable away from the platform.
#include "sound/QtSoundOutput.h"
#include "sound/WaveFile.h"
#include "sound/u_odtwarzacz.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QtEndian>
#include <gtest/gtest.h>

#include <QAudioFormat>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A wave file of PCM: a short square tone of 16-bit mono samples, or the
// header and sample size asked for (24-bit samples hold the 16-bit tone in
// their upper bytes). An extensible header names its format by a GUID whose
// first two bytes are given by formatTag.
struct WaveSpec {
    int samples = 2000;
    std::uint16_t formatTag = 1;
    std::uint16_t bits = 16;
    bool extensible = false;
    quint32 claimedDataBytes = 0; // 0: the true size
};

QByteArray waveBytes(const WaveSpec &w)
{
    const int bytes = w.bits / 8;
    QByteArray data(w.samples * bytes, '\0');
    for (int i = 0; i < w.samples; ++i) {
        const qint16 v = qint16((i % 20 < 10) ? 8000 : -8000);
        if (bytes >= 2)
            qToLittleEndian<qint16>(v, data.data() + bytes * i + bytes - 2);
    }
    QByteArray out;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const quint32 fmtSize = w.extensible ? 40 : 16;
    out.append("RIFF");
    u32(quint32(20 + fmtSize + data.size()));
    out.append("WAVEfmt ");
    u32(fmtSize);
    u16(w.extensible ? 0xFFFE : w.formatTag);
    u16(1);
    u32(22050);
    u32(22050 * bytes);
    u16(quint16(bytes));
    u16(w.bits);
    if (w.extensible) {
        u16(22);     // extension size
        u16(w.bits); // valid bits
        u32(4);      // speaker: front centre
        u16(w.formatTag);
        out.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    out.append("data");
    u32(w.claimedDataBytes ? w.claimedDataBytes : quint32(data.size()));
    out.append(data);
    return out;
}

QByteArray waveBytes(int samples, std::uint16_t formatTag = 1, std::uint16_t bits = 16)
{
    WaveSpec w;
    w.samples = samples;
    w.formatTag = formatTag;
    w.bits = bits;
    return waveBytes(w);
}

// The process's resident memory.
qint64 residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Fires the player's delay timer as its tick would.
void tick(TMediaPlayerSki &player)
{
    ASSERT_TRUE(player.Timer->isActive());
    QTimerEvent ev(player.Timer->timerId());
    QCoreApplication::sendEvent(player.Timer, &ev);
}

class SoundPlayer : public ::testing::Test
{
protected:
    SoundPlayer() : here(true)
    {
        for (const QString &name : {a, b, c})
            writeFile(name, waveBytes(2000));
    }
    QStringList paths() const
    {
        QStringList out;
        for (const auto &p : sounds.played)
            out << p.path;
        return out;
    }

    ScratchFolder here;
    MessageRecorder messages;
    SoundRecorder sounds;
    TMediaPlayerSki player;
    const QString a = QStringLiteral("Zasoby/Połóż NA stole.wav");
    const QString b = QStringLiteral("Zasoby/Piłka leży NA stole.wav");
    const QString c = QStringLiteral("Zasoby/oklaski.wav");
};

TEST_F(SoundPlayer, DelayZeroPlaysBeforeReturningUnderTheFilesOwnName)
{
    player.Play(a, 0);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].path, a);
    EXPECT_FALSE(player.Timer->isActive());
    // No copy of the sound is written anywhere near the player.
    EXPECT_EQ(QDir(QStringLiteral("Zasoby")).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(QDir(here.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(SoundPlayer, DelayCountsInStepsOf750Milliseconds)
{
    const std::pair<int, int> cases[] = {{1, 750}, {2, 1500}, {3, 2250}, {4, 3000}, {255, 191250}};
    for (auto [delay, ms] : cases) {
        TMediaPlayerSki p;
        p.Play(a, std::uint8_t(delay));
        EXPECT_TRUE(p.Timer->isActive()) << delay;
        EXPECT_EQ(p.Timer->interval(), ms) << delay;
        EXPECT_TRUE(sounds.played.empty()) << delay;
    }
}

TEST_F(SoundPlayer, TickPlaysThePendingFileOnceAndStopsTheTimer)
{
    player.Play(a, 1);
    tick(player);
    EXPECT_EQ(paths(), QStringList{a});
    EXPECT_FALSE(player.Timer->isActive());
}

TEST_F(SoundPlayer, TheRealTimerPlaysAfter750Milliseconds)
{
    // The one case that lets the timer run for real: its tick is wired to
    // playing. Qt may fire a coarse timer up to 5 % (37 ms) early.
    player.Play(a, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sounds.played.empty(); }, 5000));
    EXPECT_GE(sounds.played[0].atMs, 750 - 38);
    EXPECT_FALSE(player.Timer->isActive());
    EXPECT_EQ(paths(), QStringList{a});
}

TEST_F(SoundPlayer, PendingWaitRestartsOnlyWhenTheIntervalChanges)
{
    player.Play(a, 2);
    // Once the wait has run for a while (at least 150 ms by its own count)...
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Timer->remainingTime() <= 1500 - 150; }, 5000));
    // ...the same interval keeps it running from its start.
    player.Play(b, 2);
    EXPECT_LE(player.Timer->remainingTime(), 1500 - 150);
    QElapsedTimer sinceStart;
    sinceStart.start();
    player.Play(c, 3); // new interval: starts anew
    const int remaining = player.Timer->remainingTime();
    EXPECT_EQ(player.Timer->interval(), 2250);
    // However long a loaded machine kept this test from running meanwhile.
    EXPECT_GT(remaining, 2250 - 113 - 1 - int(sinceStart.elapsed()));
    tick(player);
    EXPECT_EQ(paths(), QStringList{c}) << "only the last file is played";
}

TEST_F(SoundPlayer, PlayNowOnTheSamePlayerEndsAPendingWait)
{
    player.Play(a, 3);
    player.Play(b, 0);
    EXPECT_EQ(paths(), QStringList{b});
    EXPECT_FALSE(player.Timer->isActive());
}

TEST_F(SoundPlayer, TwoPlayersWaitIndependently)
{
    TMediaPlayerSki reward;
    reward.Play(c, 1);
    player.Play(b, 3);
    tick(reward);
    EXPECT_TRUE(player.Timer->isActive());
    EXPECT_EQ(player.Timer->interval(), 2250);
    tick(player);
    EXPECT_EQ(paths(), (QStringList{c, b}));
}

TEST_F(SoundPlayer, MissingFileIsSilentAndEndsTheWait)
{
    const QString missing = QStringLiteral("Zasoby/Nie ma mnie.wav");
    player.Play(missing, 0);
    player.Play(missing, 2);
    tick(player);
    player.Play(QString(), 0);
    player.Play(QStringLiteral("Zasoby"), 0); // a folder is no file
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FALSE(player.Timer->isActive());
    EXPECT_TRUE(messages.shown.empty());
}

// An output that fails: the player swallows it and still ends its wait.
class ThrowingOutput : public SoundOutput
{
public:
    void play(const QString &) override { throw std::runtime_error("no sound"); }
};

TEST_F(SoundPlayer, AFailingOutputIsNeverReported)
{
    ThrowingOutput broken;
    SoundOutput::setInstance(&broken);
    player.Play(a, 1);
    EXPECT_NO_THROW(tick(player));
    EXPECT_FALSE(player.Timer->isActive());
    EXPECT_NO_THROW(player.Play(a, 0));
    EXPECT_TRUE(messages.shown.empty());
    SoundOutput::setInstance(&sounds);
}

// The gate in front of the real output.
TEST(WaveCheck, TellsPlayablePcmFromEverythingElse)
{
    ScratchFolder here(false);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool playable;
    };
    QByteArray noData = waveBytes(0);
    QByteArray truncated = waveBytes(2000).left(30);
    QByteArray notWave = waveBytes(100);
    notWave.replace(8, 4, "AVI ");
    const Case cases[] = {
        {"ton ąę.wav", waveBytes(2000), true},
        {"empty.wav", QByteArray(), false},
        {"text.wav", QByteArray("RIFF this is not a wave file at all"), false},
        {"truncated.wav", truncated, false},
        {"nodata.wav", noData, false},
        {"avi.wav", notWave, false},
        {"float.wav", waveBytes(100, 3, 32), false},
        {"adpcm.wav", waveBytes(100, 2), false},
        {"24bit.wav", waveBytes(2000, 1, 24), true},
        {"extensible pcm.wav", waveBytes(WaveSpec{2000, 1, 24, true, 0}), true},
        {"extensible float.wav", waveBytes(WaveSpec{2000, 3, 32, true, 0}), false},
        // A stream's header written before its length was known: it plays
        // what the file holds.
        {"open length.wav", waveBytes(WaveSpec{2000, 1, 16, false, 0xFFFFFFF0u}), true},
        // Nothing after the header but zeros, which read as empty chunks.
        {"zeros.wav", QByteArray("RIFF\xff\xff\xff\xffWAVE", 12) + QByteArray(4096, '\0'), false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        writeFile(name, c.bytes);
        const std::optional<WaveFile> w = WaveFile::open(name);
        EXPECT_EQ(w && w->isPlayablePcm(), c.playable) << c.name;
    }
    EXPECT_FALSE(WaveFile::open(QStringLiteral("absent.wav")));

    const std::optional<WaveFile> w = WaveFile::open(QStringLiteral("ton ąę.wav"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->sampleRate, 22050u);
    EXPECT_EQ(w->samples16().size(), 2000u);
    EXPECT_EQ(w->samples16()[0], 8000);
    EXPECT_EQ(w->durationMs(), 2000 * 1000 / 22050);
    const std::optional<WaveFile> open = WaveFile::open(QStringLiteral("open length.wav"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->dataBytes, 4000u);
}

// 24-bit samples (plain or in an extensible header, as sox writes them) play
// as their upper 16 bits: the same tone as the 16-bit file.
TEST(WaveCheck, TwentyFourBitSamplesPlayAsSixteen)
{
    ScratchFolder here(false);
    const std::vector<std::int16_t> expected = [] {
        writeFile(QStringLiteral("16.wav"), waveBytes(2000));
        return WaveFile::open(QStringLiteral("16.wav"))->samples16();
    }();
    for (bool extensible : {false, true}) {
        writeFile(QStringLiteral("24.wav"), waveBytes(WaveSpec{2000, 1, 24, extensible, 0}));
        const std::optional<WaveFile> w = WaveFile::open(QStringLiteral("24.wav"));
        ASSERT_TRUE(w && w->isPlayablePcm()) << extensible;
        EXPECT_EQ(w->playableFormat().sampleFormat(), QAudioFormat::Int16);
        const std::unique_ptr<QIODevice> r = w->reader();
        ASSERT_TRUE(r);
        // Read in odd pieces, as a sound stream asks for them.
        QByteArray got;
        for (int piece = 1; !r->atEnd(); piece = piece % 7 + 3)
            got += r->read(piece);
        ASSERT_EQ(got.size(), 4000) << extensible;
        std::vector<std::int16_t> samples(2000);
        std::memcpy(samples.data(), got.constData(), 4000);
        EXPECT_EQ(samples, expected) << extensible;
    }
    // A file sox made, when sox is here to make it.
    if (QProcess::execute(QStringLiteral("sox"),
                          {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"), QStringLiteral("-b"),
                           QStringLiteral("24"), QStringLiteral("sox24.wav"), QStringLiteral("synth"),
                           QStringLiteral("0.5"), QStringLiteral("sine"), QStringLiteral("440")})
        == 0) {
        const std::optional<WaveFile> w = WaveFile::open(QStringLiteral("sox24.wav"));
        ASSERT_TRUE(w && w->isPlayablePcm());
        EXPECT_EQ(w->reader()->readAll().size(), qint64(w->dataBytes / 3 * 2));
    }
}

// Whatever lies in "Zasoby" under a recording's name, the sound path neither
// waits on it nor reads more of it than a real recording holds.
TEST(WaveCheck, NonRegularAndHugeFilesAreRefusedAtOnce)
{
    ScratchFolder here(true);
    // A FIFO, alone and behind a link: opening it for reading would wait for
    // a writer for good. Opened on another thread, so a fault fails the test
    // instead of hanging it.
    ASSERT_EQ(::mkfifo("Zasoby/fifo.wav", 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("fifo.wav"), QStringLiteral("Zasoby/link.wav")));
    for (const QString &name : {QStringLiteral("Zasoby/fifo.wav"), QStringLiteral("Zasoby/link.wav")}) {
        auto opened = std::async(std::launch::async, [name] { return WaveFile::open(name).has_value(); });
        const bool returned = opened.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
        if (!returned) {
            // Let the stuck open go before failing.
            const int fd = ::open("Zasoby/fifo.wav", O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        ASSERT_TRUE(returned) << name.toStdString() << " blocked";
        EXPECT_FALSE(opened.get()) << name.toStdString();
    }
    EXPECT_FALSE(WaveFile::open(QStringLiteral("/dev/zero"))) << "a device";

    // Sparse files: a header claiming 4 GB of samples over 4 GB that are
    // there, a minute and a half of real length, and 4 GB of zeros.
    const auto sparse = [](const QString &name, const QByteArray &head, qint64 size) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head);
        ASSERT_TRUE(f.resize(size));
    };
    const qint64 fourGb = qint64(4) << 30;
    sparse(QStringLiteral("Zasoby/huge.wav"), waveBytes(WaveSpec{0, 1, 16, false, 0xFFFFFFF0u}), fourGb);
    sparse(QStringLiteral("Zasoby/long.wav"), waveBytes(WaveSpec{0, 1, 16, false, 22050 * 2 * 90}),
           44 + 22050 * 2 * 90);
    sparse(QStringLiteral("Zasoby/zeros.wav"), QByteArray(), fourGb);
    sparse(QStringLiteral("Zasoby/riff zeros.wav"), QByteArray("RIFF\xff\xff\xff\xffWAVE", 12), fourGb);
    for (const char *name : {"Zasoby/huge.wav", "Zasoby/long.wav", "Zasoby/zeros.wav", "Zasoby/riff zeros.wav"}) {
        const std::optional<WaveFile> w = WaveFile::open(QString::fromUtf8(name));
        EXPECT_FALSE(w && w->isPlayablePcm()) << name;
        EXPECT_FALSE(w && w->reader()) << name;
    }
    const auto w = WaveFile::open(QStringLiteral("Zasoby/huge.wav"));
    ASSERT_TRUE(w);
    EXPECT_GT(w->durationMs(), WaveFile::LongestPlayableMs);

    // Through the player and the real output: silence, and no more memory
    // than a few buffers (reading any of these whole would take gigabytes).
    SoundOutput::setInstance(nullptr);
    const qint64 before = residentKb();
    TMediaPlayerSki player;
    for (const char *name : {"Zasoby/fifo.wav", "Zasoby/link.wav", "Zasoby/huge.wav", "Zasoby/long.wav",
                             "Zasoby/zeros.wav", "Zasoby/riff zeros.wav"})
        player.Play(QString::fromUtf8(name), 0);
    EXPECT_LT(residentKb() - before, 64 * 1024);
}

// The real output under the program's own life cycle: a sound plays while
// there is a device to play it on; a file that is no wave stops the sound
// before it and plays nothing; a non-ASCII name plays; and the process ends
// cleanly with a sound still playing (the case fails if it crashes on its way
// out).
TEST(RealSoundOutput, AnyFileIsSafeAndTheProgramEndsCleanly)
{
    ScratchFolder here(true);
    // Two seconds of tone: still playing when looked at.
    writeFile(QStringLiteral("Zasoby/Włóż DO pudełka.wav"), waveBytes(44100));
    writeFile(QStringLiteral("Zasoby/zepsuty.wav"), QByteArray("RIFF....WAVEjunk"));
    const bool device = !QMediaDevices::defaultAudioOutput().isNull();
    QtSoundOutput output;
    output.play(QStringLiteral("Zasoby/Włóż DO pudełka.wav"));
    EXPECT_EQ(output.playing(), device) << "a sound plays wherever there is a device";
    output.play(QStringLiteral("Zasoby/zepsuty.wav"));
    EXPECT_FALSE(output.playing()) << "a broken file plays, or leaves the sound before it playing";
    output.play(QStringLiteral("Zasoby/nie ma.wav"));
    EXPECT_FALSE(output.playing());
    SoundOutput::setInstance(nullptr);
    TMediaPlayerSki player;
    player.Play(QStringLiteral("Zasoby/Włóż DO pudełka.wav"), 0);
    if (device) {
        auto &real = static_cast<QtSoundOutput &>(SoundOutput::instance());
        EXPECT_TRUE(real.playing());
    }
}

} // namespace

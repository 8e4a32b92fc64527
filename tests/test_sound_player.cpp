// The sound player: at once or after a delay in steps of 750 ms, only the last
// file given, silence for a missing file, nothing ever reported; and the wave
// check that keeps anything unplayable away from the platform.
#include "sound/QtSoundOutput.h"
#include "sound/WaveFile.h"
#include "sound/u_odtwarzacz.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QtEndian>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A wave file of 16-bit mono PCM: a short tone, or whatever bytes are asked for.
QByteArray waveBytes(int samples, std::uint16_t formatTag = 1, std::uint16_t bits = 16)
{
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16((i % 20 < 10) ? 8000 : -8000), data.data() + 2 * i);
    QByteArray out;
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    out.append("RIFF");
    u32(quint32(36 + data.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(formatTag);
    u16(1);
    u32(22050);
    u32(22050 * bits / 8);
    u16(bits / 8);
    u16(bits);
    out.append("data");
    u32(quint32(data.size()));
    out.append(data);
    return out;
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
    QTest::qWait(200);
    // Same interval: keeps running from its start. (Qt may move a coarse
    // timer's expiry by 5 %, 75 ms here.)
    player.Play(b, 2);
    EXPECT_LE(player.Timer->remainingTime(), 1500 + 75 - 150);
    player.Play(c, 3); // new interval: starts anew
    EXPECT_EQ(player.Timer->interval(), 2250);
    EXPECT_GT(player.Timer->remainingTime(), 2250 - 113 - 20);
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
}

// The real output under the program's own life cycle: fed good, bad and
// non-ASCII files, it must stay quiet and let the process end cleanly (this
// case fails if the process crashes on its way out).
TEST(RealSoundOutput, AnyFileIsSafeAndTheProgramEndsCleanly)
{
    ScratchFolder here(true);
    writeFile(QStringLiteral("Zasoby/Włóż DO pudełka.wav"), waveBytes(4000));
    writeFile(QStringLiteral("Zasoby/zepsuty.wav"), QByteArray("RIFF....WAVEjunk"));
    SoundOutput::setInstance(nullptr);
    TMediaPlayerSki player;
    player.Play(QStringLiteral("Zasoby/Włóż DO pudełka.wav"), 0);
    player.Play(QStringLiteral("Zasoby/zepsuty.wav"), 0);
    player.Play(QStringLiteral("Zasoby/Włóż DO pudełka.wav"), 0);
    QTest::qWait(50);
    SUCCEED();
}

} // namespace

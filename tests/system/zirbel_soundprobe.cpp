// SPDX-License-Identifier: GPL-3.0-or-later
// Plays sounds through the program's own players, sound output and beep, for
// the system test that records them from a PulseAudio null sink, and looks at
// what was recorded.
//
//   zirbel_soundprobe delay WARMUP MARKER RECORDING
//       Plays WARMUP (a quiet sound that opens the audio connection), then,
//       half a second after it has played, MARKER at once on one player and, in the same
//       instant, Play(RECORDING, 1) on the other; the marker's onset in the
//       capture marks the moment of that call. Prints "called" then.
//   zirbel_soundprobe beep
//       Readies the beep as the main window does, then beeps as a correct
//       answer does, twice, a second apart.
//   zirbel_soundprobe chime OUT.wav
//       Writes the chime the beep plays, as a wave file.
//   zirbel_soundprobe find-chimes CAPTURE.wav
//       Finds each chime in a 16-bit mono capture at the chime's rate and
//       prints one line per chime: "<onset ms> <lag ms> <match> <step>" where
//       lag is how much later the sound starts than the whole chime aligned
//       to it would (dropped samples make it positive), match the normalised
//       correlation with the chime (1 for the same wave) and step the largest
//       jump between two samples relative to the peak (a click is near 1; the
//       chime's own wave stays below 0.2).
//   zirbel_soundprobe sequence BUSYMS FILE...
//       Plays the files one after another through the program's player and
//       an output like the program's, each 400 ms after the one before has
//       been handed on, while the
//       program's own thread is kept busy BUSYMS out of every 100 ms (as a
//       window drawing a heavy scene would). Prints, for each sound, the
//       moment of the call on the system's monotonic clock ("call <ms>"),
//       the milliseconds the call took ("given <ms>") and those until the
//       output's thread first read the sound's samples ("hop <ms>").
//   zirbel_soundprobe listen OUT.wav RATE
//       Keeps 16-bit mono samples at RATE from the standard input in OUT.wav
//       and prints, for each piece read, "piece <samples so far> <ms>": the
//       moment it arrived on the system's monotonic clock.
//   zirbel_soundprobe find-gaps CAPTURE.wav FILE...
//       Finds the files, in order, in a 16-bit mono capture at their rate
//       (sounds are apart by at least 300 ms of quiet) and prints one line per
//       file: "<file ms> <heard ms> <extra ms> <start ms>" where extra is
//       how much longer the sound took to play than it lasts (a gap inside
//       it) and start where the file's first sample lies in the capture.
//
// Each playing mode exits normally after its sounds have had time to play,
// so the test also sees a clean shutdown of the real output.
#include "sound/BeepSeam.h"
#include "sound/QtSoundOutput.h"
#include "sound/WaveFile.h"
#include "sound/u_odtwarzacz.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The system's monotonic clock, the same in every process, in milliseconds.
double monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

int usage()
{
    std::fprintf(
        stderr,
        "usage: zirbel_soundprobe delay WARMUP MARKER RECORDING | beep | chime OUT.wav | "
        "find-chimes CAPTURE.wav | sequence BUSYMS FILE... | listen OUT.wav RATE | find-gaps CAPTURE.wav FILE...\n");
    return 2;
}

int playDelayed(QCoreApplication &app, const QString &warmup, const QString &marker, const QString &recording)
{
    const std::optional<WaveFile> wave = WaveFile::open(recording);
    if (!QFileInfo(recording).isFile() || !wave || !wave->isPlayablePcm()) {
        std::fprintf(stderr, "not a playable wave file: %s\n", qPrintable(recording));
        return 2;
    }
    TMediaPlayerSki markerPlayer;
    TMediaPlayerSki commandPlayer;
    markerPlayer.Play(warmup, 0);
    // Half a second after the warm-up has been played (the stream opens on
    // its own thread, and a busy machine may take a while to open it).
    const auto &output = static_cast<const QtSoundOutput &>(SoundOutput::instance());
    QTimer warm;
    QObject::connect(&warm, &QTimer::timeout, [&] {
        if (output.playing())
            return;
        warm.stop();
        QTimer::singleShot(500, [&] {
            markerPlayer.Play(marker, 0);
            commandPlayer.Play(recording, 1);
            std::printf("called\n");
            std::fflush(stdout);
        });
        QTimer::singleShot(int(500 + 750 + wave->durationMs() + 700), &app, &QCoreApplication::quit);
    });
    warm.start(10);
    return app.exec();
}

int beepTwice(QCoreApplication &app)
{
    BeepSeam::prepare();
    QTimer::singleShot(1000, [] { BeepSeam::beep(); });
    QTimer::singleShot(2000, [] { BeepSeam::beep(); });
    QTimer::singleShot(3000, &app, &QCoreApplication::quit);
    return app.exec();
}

// The first and the last sample above 2 % of full scale, from the given one.
std::pair<long, long> loudSpan(const std::vector<std::int16_t> &x, long from, long quietSamples)
{
    const auto loud = [&](long i) { return std::abs(int(x[std::size_t(i)])) > 655; };
    const long n = long(x.size());
    long at = from;
    while (at < n && !loud(at))
        ++at;
    if (at >= n)
        return {-1, -1};
    const long onset = at;
    long last = at;
    while (at < n && at - last < quietSamples) {
        if (loud(at))
            last = at;
        ++at;
    }
    return {onset, last};
}

int playSequence(QCoreApplication &app, int busyMs, const QStringList &files)
{
    // The output's own thread reads the sound through this: the moment of its
    // first read is when the sound was handed on.
    class Timed : public QIODevice
    {
    public:
        Timed(std::unique_ptr<QIODevice> inner, QElapsedTimer called) : m_inner(std::move(inner)), m_called(called)
        {
            open(QIODevice::ReadOnly);
        }
        bool isSequential() const override { return true; }
        bool atEnd() const override { return m_inner->atEnd(); }

    protected:
        qint64 readData(char *data, qint64 size) override
        {
            if (m_called.isValid()) {
                std::printf("hop %.2f\n", double(m_called.nsecsElapsed()) / 1e6);
                std::fflush(stdout);
                m_called.invalidate();
            }
            return m_inner->read(data, size);
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        std::unique_ptr<QIODevice> m_inner;
        QElapsedTimer m_called;
    };
    class TimedOutput : public SoundOutput
    {
    public:
        void play(const QString &path) override
        {
            QElapsedTimer called;
            called.start();
            std::printf("call %.3f\n", monotonicMs());
            m_stream.stop();
            const std::optional<WaveFile> wave = WaveFile::open(path);
            if (wave && wave->isPlayablePcm()
                && !m_stream.play(std::make_unique<Timed>(wave->reader(), called), wave->playableFormat()))
                std::fprintf(stderr, "no output for %s\n", qPrintable(path));
            std::printf("given %.2f\n", double(called.nsecsElapsed()) / 1e6);
        }
        bool playing() const { return m_stream.playing(); }

    private:
        AudioStream m_stream{0};
    };
    TimedOutput output;
    SoundOutput::setInstance(&output);
    TMediaPlayerSki player;

    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [busyMs] {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < busyMs) {
        }
    });
    busy.start(100);

    for (const QString &file : files) {
        const std::optional<WaveFile> wave = WaveFile::open(file);
        if (!wave || !wave->isPlayablePcm()) {
            std::fprintf(stderr, "not a playable wave file: %s\n", qPrintable(file));
            return 2;
        }
    }
    // Each sound 400 ms after the one before has been handed on whole, so
    // that none cuts another short however late the machine lets it start.
    int next = 0;
    QElapsedTimer quiet;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (output.playing()) {
            quiet.invalidate();
            return;
        }
        if (!quiet.isValid())
            quiet.start();
        if (quiet.elapsed() < 400)
            return;
        if (next == int(files.size())) {
            app.quit();
            return;
        }
        player.Play(files[next++], 0);
        quiet.invalidate();
    });
    watch.start(10);
    const int rc = app.exec();
    SoundOutput::setInstance(nullptr);
    return rc;
}

int listen(const QString &out, int rate)
{
    // 16-bit mono samples at the rate from the standard input (a recorder
    // with a short latency writes them there) until it ends. Each piece is
    // told as "piece <samples so far> <ms of arrival>": the arrival less the
    // time the samples not yet heard then last is a moment no earlier than
    // any sample was recorded, and the earliest such moment over the pieces
    // that follow a sample closely dates it to within the recorder's own
    // delay, however late a busy machine let this program read. (Dating
    // every sample from the first would not do: the sound service's clock
    // and the system's drift apart by a few milliseconds a second.)
    std::vector<std::int16_t> samples;
    std::int16_t piece[256];
    for (;;) {
        const std::size_t n = std::fread(piece, 2, 256, stdin);
        if (n == 0)
            break;
        samples.insert(samples.end(), piece, piece + n);
        std::printf("piece %zu %.3f\n", samples.size(), monotonicMs());
    }
    return WaveFile::save(out, samples, std::uint32_t(rate)) ? 0 : 1;
}

int findGaps(const QString &capturePath, const QStringList &files)
{
    // The capture is longer than any sound the program plays (which is all
    // WaveFile reads): its samples are read here, after its "data" tag.
    const std::optional<WaveFile> capture = WaveFile::open(capturePath);
    QFile in(capturePath);
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    const qsizetype data = bytes.indexOf("data", 12);
    if (!capture || capture->bitsPerSample != 16 || capture->channels != 1 || data < 0) {
        std::fprintf(stderr, "not a 16-bit mono capture: %s\n", qPrintable(capturePath));
        return 2;
    }
    std::vector<std::int16_t> x(std::size_t(bytes.size() - data - 8) / 2);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = qFromLittleEndian<qint16>(bytes.constData() + data + 8 + 2 * qsizetype(i));
    const long ms = long(capture->sampleRate) / 1000;
    long from = 0;
    for (const QString &file : files) {
        const std::optional<WaveFile> wave = WaveFile::open(file);
        if (!wave || wave->sampleRate != capture->sampleRate || wave->channels != 1) {
            std::fprintf(stderr, "not a mono wave at the capture's rate: %s\n", qPrintable(file));
            return 2;
        }
        const std::vector<std::int16_t> own = wave->samples16();
        const auto [ownOnset, ownEnd] = loudSpan(own, 0, long(own.size()));
        const auto [onset, end] = loudSpan(x, from, 300 * ms);
        if (onset < 0) {
            std::printf("%.1f missing missing missing\n", double(ownEnd - ownOnset) / double(ms));
            continue;
        }
        const double lasts = double(ownEnd - ownOnset) / double(ms), heard = double(end - onset) / double(ms);
        std::printf("%.1f %.1f %.1f %.2f\n", lasts, heard, heard - lasts, double(onset - ownOnset) / double(ms));
        from = end + 1;
    }
    return 0;
}

int writeChime(const QString &path)
{
    const QByteArray pcm = BeepSeam::chime(BeepSeam::ChimeRate);
    std::vector<std::int16_t> samples(std::size_t(pcm.size() / 2));
    std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
    return WaveFile::save(path, samples, BeepSeam::ChimeRate) ? 0 : 1;
}

int findChimes(const QString &path)
{
    const std::optional<WaveFile> wave = WaveFile::open(path);
    if (!wave || wave->bitsPerSample != 16 || wave->channels != 1 || wave->sampleRate != BeepSeam::ChimeRate) {
        std::fprintf(stderr, "not a 16-bit mono capture at %d Hz: %s\n", BeepSeam::ChimeRate, qPrintable(path));
        return 2;
    }
    const std::vector<std::int16_t> x = wave->samples16();
    const QByteArray pcm = BeepSeam::chime(BeepSeam::ChimeRate);
    const std::vector<qint16> c(reinterpret_cast<const qint16 *>(pcm.constData()),
                                reinterpret_cast<const qint16 *>(pcm.constData()) + pcm.size() / 2);
    const long rate = BeepSeam::ChimeRate, ms = rate / 1000, n = long(x.size()), m = long(c.size());

    double peak = 1;
    for (std::int16_t v : x)
        peak = std::max(peak, std::abs(double(v)));
    const double chimePeak = double(*std::max_element(c.begin(), c.end()));
    const auto loud = [](double v, double top) { return std::abs(v) > 0.05 * top; };
    const long chimeOnset = long(std::find_if(c.begin(), c.end(), [&](qint16 v) { return loud(v, chimePeak); })
                                 - c.begin());

    // Sounds: runs of loud samples with no quiet gap of 50 ms inside.
    long at = 0;
    while (at < n) {
        while (at < n && !loud(x[std::size_t(at)], peak))
            ++at;
        if (at >= n)
            break;
        const long onset = at;
        long last = at;
        while (at < n && at - last < 50 * ms) {
            if (loud(x[std::size_t(at)], peak))
                last = at;
            ++at;
        }
        // The chime aligned to the sound: the offset (within 200 ms either
        // way) where the two waves correlate best.
        double best = -2;
        long bestOffset = onset;
        for (long off = std::max(0L, onset - 200 * ms); off <= std::min(n - m, onset + 200 * ms); ++off) {
            double xy = 0, xx = 0, yy = 0;
            for (long i = 0; i < m; ++i) {
                const double a = x[std::size_t(off + i)], b = c[std::size_t(i)];
                xy += a * b;
                xx += a * a;
                yy += b * b;
            }
            const double r = xx > 0 ? xy / std::sqrt(xx * yy) : 0;
            if (r > best) {
                best = r;
                bestOffset = off;
            }
        }
        double step = 0;
        for (long i = std::max(1L, onset - 5 * ms); i <= std::min(n - 1, last + 5 * ms); ++i)
            step = std::max(step, std::abs(double(x[std::size_t(i)]) - x[std::size_t(i - 1)]));
        std::printf("%.1f %.1f %.3f %.3f\n", onset * 1000.0 / rate, (onset - bestOffset - chimeOnset) * 1000.0 / rate,
                    best, step / peak);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("delay") && args.size() == 5)
        return playDelayed(app, args[2], args[3], args[4]);
    if (mode == QLatin1String("beep") && args.size() == 2)
        return beepTwice(app);
    if (mode == QLatin1String("chime") && args.size() == 3)
        return writeChime(args[2]);
    if (mode == QLatin1String("find-chimes") && args.size() == 3)
        return findChimes(args[2]);
    if (mode == QLatin1String("sequence") && args.size() >= 4)
        return playSequence(app, args[2].toInt(), args.mid(3));
    if (mode == QLatin1String("listen") && args.size() == 4)
        return listen(args[2], args[3].toInt());
    if (mode == QLatin1String("find-gaps") && args.size() >= 4)
        return findGaps(args[2], args.mid(3));
    return usage();
}

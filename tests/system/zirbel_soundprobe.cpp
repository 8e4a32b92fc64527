// SPDX-License-Identifier: GPL-3.0-or-later
// Plays sounds through the program's own players, sound output and beep, for
// the system test that records them from a PulseAudio null sink, and looks at
// what was recorded.
//
//   zirbel_soundprobe delay WARMUP MARKER RECORDING
//       Plays WARMUP (a quiet sound that opens the audio connection), then,
//       half a second later, MARKER at once on one player and, in the same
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
//
// Each playing mode exits normally after its sounds have had time to play,
// so the test also sees a clean shutdown of the real output.
#include "sound/BeepSeam.h"
#include "sound/WaveFile.h"
#include "sound/u_odtwarzacz.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: zirbel_soundprobe delay WARMUP MARKER RECORDING | beep | chime OUT.wav | "
                         "find-chimes CAPTURE.wav\n");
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
    QTimer::singleShot(500, [&] {
        markerPlayer.Play(marker, 0);
        commandPlayer.Play(recording, 1);
        std::printf("called\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(int(500 + 750 + wave->durationMs() + 700), &app, &QCoreApplication::quit);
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

int writeChime(const QString &path)
{
    const QByteArray pcm = BeepSeam::chime(BeepSeam::ChimeRate);
    QByteArray out("RIFF....WAVEfmt ");
    const auto u32 = [&](quint32 v) { out.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 4); };
    const auto u16 = [&](quint16 v) { out.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 2); };
    u32(16);
    u16(1);
    u16(1);
    u32(BeepSeam::ChimeRate);
    u32(BeepSeam::ChimeRate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(quint32(pcm.size()));
    for (int i = 0; i + 1 < pcm.size(); i += 2)
        u16(quint16(*reinterpret_cast<const qint16 *>(pcm.constData() + i)));
    qToLittleEndian(quint32(out.size() - 8), out.data() + 4);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() ? 0 : 1;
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
    return usage();
}

/*
 * Plays the correct-answer chime. beep() hands the work to an installed handler when there is one;
 * otherwise playChime builds 180 ms of two-tone PCM and starts it on a new audio sink for the
 * default output. The sink and its buffer live in function statics, so they outlive the call while
 * the device still reads them. Each new beep stops the previous pair and replaces it, and a post
 * routine frees both while the application is torn down.
 */
#include "components/BeepSeam.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QtEndian>
#include <cmath>
#include <memory>

namespace {
std::function<void()> g_handler;

// A soft two-tone chime, 16-bit mono PCM.
QByteArray chime(int rate)
{
    // rate * 18 / 100 samples is 180 ms; at 44100 Hz that is 7938 samples, or 15876 bytes at two
    // bytes each.
    const int samples = rate * 18 / 100;
    QByteArray pcm(samples * 2, '\0');
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const double f = i < samples / 2 ? 880.0 : 1320.0;
        // The first half sounds at 880 Hz and the second at 1320 Hz. The envelope rises linearly
        // over the first 5 ms and falls over the last 30 ms, so at i = 0 it is 0 and the tone
        // starts without a click.
        const double env = std::min(1.0, (samples - i) / (rate * 0.03)) * std::min(1.0, i / (rate * 0.005));
        // A peak of 9000 out of qint16's 32767 keeps the chime soft.
        out[i] = qToLittleEndian(qint16(9000.0 * env * std::sin(2 * M_PI * f * t)));
    }
    return pcm;
}

// Its own audio stream, so it mixes with whatever the players are playing.
void playChime()
{
    const QAudioDevice dev = QMediaDevices::defaultAudioOutput();
    if (dev.isNull())
        return;
    QAudioFormat fmt;
    fmt.setSampleRate(44100);
    fmt.setChannelCount(1);
    fmt.setSampleFormat(QAudioFormat::Int16);
    if (!dev.isFormatSupported(fmt))
        return;
    static std::unique_ptr<QAudioSink> sink;
    static std::unique_ptr<QBuffer> buffer;
    static bool registered = false;
    if (!registered) {
        // Freed while the application is torn down, not after it is gone.
        registered = true;
        qAddPostRoutine([] {
            sink.reset();
            buffer.reset();
        });
    }
    // The old sink reads from the old buffer, so it is stopped before the next line destroys that
    // buffer.
    if (sink)
        sink->stop();
    buffer = std::make_unique<QBuffer>();
    buffer->setData(chime(fmt.sampleRate()));
    buffer->open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(dev, fmt);
    sink->start(buffer.get());
}
} // namespace

void BeepSeam::beep()
{
    // An installed handler takes the place of the chime entirely; nothing is played.
    if (g_handler) {
        g_handler();
        return;
    }
    playChime();
}

void BeepSeam::setHandler(std::function<void()> h) { g_handler = std::move(h); }

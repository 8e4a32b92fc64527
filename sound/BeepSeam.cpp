// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/BeepSeam.h"

#include "sound/AudioStream.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {
std::function<void()> g_handler;
AudioStream *g_stream = nullptr;

void releaseStream()
{
    delete g_stream;
    g_stream = nullptr;
}

QAudioFormat chimeFormat()
{
    QAudioFormat format;
    format.setSampleRate(BeepSeam::ChimeRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// The chime's own stream, beside the recordings' one; none without an
// application to run it.
AudioStream *stream()
{
    if (!g_stream && QCoreApplication::instance()) {
        g_stream = new AudioStream(0);
        // Freed while the application is torn down, not after it is gone.
        qAddPostRoutine(releaseStream);
    }
    return g_stream;
}
} // namespace

QByteArray BeepSeam::chime(int sampleRate)
{
    // Two tones, 90 ms each, a fifth apart. The phase runs on across the
    // change of pitch, so the wave never jumps; 5 ms fade in, 30 ms fade out.
    const int samples = sampleRate * 18 / 100;
    const double fadeIn = sampleRate * 0.005, fadeOut = sampleRate * 0.03;
    QByteArray pcm(samples * 2, '\0');
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    double phase = 0;
    for (int i = 0; i < samples; ++i) {
        const double f = i < samples / 2 ? 880.0 : 1320.0;
        const double env = std::min({1.0, i / fadeIn, (samples - 1 - i) / fadeOut});
        out[i] = qint16(std::lround(9000.0 * env * std::sin(phase)));
        phase = std::fmod(phase + 2 * std::numbers::pi * f / sampleRate, 2 * std::numbers::pi);
    }
    return pcm;
}

void BeepSeam::beep()
{
    if (g_handler) {
        g_handler();
        return;
    }
    AudioStream *s = stream();
    if (!s)
        return;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(chime(ChimeRate));
    buffer->open(QIODevice::ReadOnly);
    s->play(std::move(buffer), chimeFormat());
}

void BeepSeam::prepare()
{
    if (g_handler || !QCoreApplication::instance())
        return;
    // Half a second later: the window comes up first, and no exercise can be
    // solved that soon.
    QTimer::singleShot(500, QCoreApplication::instance(), [] {
        if (g_handler)
            return;
        if (AudioStream *s = stream())
            s->ready(chimeFormat());
    });
}

void BeepSeam::setHandler(std::function<void()> h) { g_handler = std::move(h); }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/QtAudioInput.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>

namespace {
// What the sound service may hold before it is read: the window may be busy
// for a while without a sample lost.
constexpr qint64 BufferUs = 1000000;

// The bytes as mono samples between -1 and 1, channels averaged.
std::vector<double> monoOf(const QByteArray &bytes, const QAudioFormat &format)
{
    // At least one channel, so the average below never divides by zero.
    const int channels = std::max(1, format.channelCount());
    const int frameBytes = format.bytesPerFrame();
    if (frameBytes <= 0)
        return {};
    // A trailing partial frame is left out.
    const qsizetype frames = bytes.size() / frameBytes;
    std::vector<double> mono(std::size_t(frames), 0.0);
    for (qsizetype f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += format.normalizedSampleValue(bytes.constData() + f * frameBytes + c * format.bytesPerSample());
        mono[std::size_t(f)] = sum / channels;
    }
    return mono;
}
} // namespace

QtAudioInput::~QtAudioInput()
{
    if (m_source)
        m_source->stop();
}

AudioInput::Failure QtAudioInput::start(int rate)
{
    // A recording still running is ended and its samples dropped.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return Failure::NoDevice;
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // A device that refuses 16-bit mono at this rate is taken in its own preferred format; stop()
    // converts it.
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    if (!format.isValid())
        return Failure::Denied;
    m_format = format;
    m_rate = rate;
    m_bytes.clear();
    m_source = std::make_unique<QAudioSource>(device, format);
    m_source->setBufferSize(format.bytesForDuration(BufferUs));
    m_device = m_source->start();
    // A source that gives no device, or errs at once, is dropped and reported as refused.
    if (!m_device || m_source->error() != QAudio::NoError) {
        m_source.reset();
        m_device = nullptr;
        return Failure::Denied;
    }
    // Each readyRead moves what has come into m_bytes, so the service's one-second buffer never
    // fills.
    connect(m_device, &QIODevice::readyRead, this, &QtAudioInput::takeWhatCame);
    connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        // Only a stop with an error is reported; stop() disconnects before it stops the source, so
        // its own stop never lands here.
        if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
            emit failed(Failure::Denied);
    });
    return Failure::None;
}

void QtAudioInput::takeWhatCame()
{
    if (m_device)
        m_bytes += m_device->readAll();
}

std::vector<std::int16_t> QtAudioInput::stop()
{
    if (!m_source)
        return {};
    takeWhatCame();
    m_source->disconnect(this);
    m_source->stop();
    m_source.reset();
    m_device = nullptr;

    // Brought to the rate asked for by linear interpolation (the sound
    // service usually gives that rate itself, and then nothing changes).
    const std::vector<double> mono = monoOf(m_bytes, m_format);
    m_bytes.clear();
    const int from = m_format.sampleRate();
    if (mono.empty() || from <= 0)
        return {};
    // For example, 96000 samples from a 48000 Hz device with 16000 asked give 32000, each reading
    // position i times 3.
    const std::size_t count = std::size_t(double(mono.size()) * m_rate / from);
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) * from / m_rate;
        const std::size_t j = std::min(std::size_t(at), mono.size() - 1);
        const double frac = at - double(j);
        // The last sample has no neighbour to blend with and is taken as it is.
        const double v = j + 1 < mono.size() ? mono[j] * (1 - frac) + mono[j + 1] * frac : mono[j];
        // Clamped to the 16-bit range before narrowing.
        out[i] = std::int16_t(std::clamp(std::lround(v * 32767), -32768L, 32767L));
    }
    return out;
}

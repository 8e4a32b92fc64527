// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/AudioStream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cstring>

// What the stream is given: the sound's bytes, then silence, never an end. A
// stream that runs dry stops, and the sound service then plays the start of
// the next bytes late or not at all.
class AudioStream::Feed
{
public:
    explicit Feed(const QAudioFormat &format)
        : m_silence(format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0)),
          m_frameBytes(std::max(1, format.bytesPerFrame())), m_leadIn(format.bytesForDuration(qint64(LeadInMs) * 1000))
    {
        m_leadIn -= m_leadIn % m_frameBytes;
    }

    void setSource(std::unique_ptr<QIODevice> source) { m_source = std::move(source); }
    bool hasSource() const { return m_source != nullptr; }
    // Bytes of silence given since the last sound ended.
    qint64 silentBytes() const { return m_silent; }
    int frameBytes() const { return m_frameBytes; }

    // Fills the buffer (whole frames) with what comes next.
    void fill(char *data, qint64 size)
    {
        qint64 done = 0;
        // A newly opened stream first plays silence: whatever the service
        // swallows while it starts is taken from that.
        if (m_leadIn > 0) {
            done = std::min(m_leadIn, size);
            std::memset(data, m_silence, size_t(done));
            m_leadIn -= done;
        }
        while (m_source && done < size) {
            const qint64 n = m_source->read(data + done, size - done);
            if (n > 0) {
                done += n;
                m_silent = 0;
            }
            if (n <= 0 || m_source->atEnd())
                m_source.reset();
        }
        // A sound ending in the middle of a frame is padded.
        std::memset(data + done, m_silence, size_t(size - done));
        m_silent += size - done;
    }

private:
    std::unique_ptr<QIODevice> m_source;
    const char m_silence;
    const int m_frameBytes;
    qint64 m_leadIn;
    qint64 m_silent = 0;
};

AudioStream::AudioStream(int keepOpenMs) : m_keepOpenMs(keepOpenMs) {}

AudioStream::~AudioStream()
{
    close();
    m_timer.reset();
}

void AudioStream::close()
{
    if (m_timer)
        m_timer->stop();
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_device = nullptr;
    m_feed.reset();
}

bool AudioStream::ready(const QAudioFormat &format)
{
    if (m_sink && format != m_format)
        close();
    return m_sink || open(format);
}

bool AudioStream::play(std::unique_ptr<QIODevice> source, const QAudioFormat &format)
{
    if (!ready(format))
        return false;
    m_feed->setSource(std::move(source));
    topUp();
    return true;
}

bool AudioStream::open(const QAudioFormat &format)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !format.isValid() || !device.isFormatSupported(format))
        return false;
    m_format = format;
    m_sink = std::make_unique<QAudioSink>(device, format);
    // A short buffer: a new sound starts after at most this much of what was
    // given before it.
    m_sink->setBufferSize(format.bytesForDuration(qint64(BufferMs) * 1000));
    m_device = m_sink->start();
    if (!m_device) {
        m_sink.reset();
        return false;
    }
    m_feed = std::make_unique<Feed>(format);
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(BufferMs / 8);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { topUp(); });
    }
    m_timer->start();
    return true;
}

void AudioStream::topUp()
{
    if (!m_sink)
        return;
    if (m_keepOpenMs > 0 && !m_feed->hasSource()
        && m_feed->silentBytes() >= m_format.bytesForDuration(qint64(m_keepOpenMs) * 1000)) {
        close();
        return;
    }
    // The service is kept full and no fuller (more than it asks for stalls
    // it): whatever is written now plays after what it already holds.
    qint64 room = m_sink->bytesFree();
    room -= room % m_feed->frameBytes();
    if (room <= 0)
        return;
    m_chunk.resize(room);
    m_feed->fill(m_chunk.data(), room);
    m_device->write(m_chunk.constData(), room);
}

void AudioStream::stop()
{
    if (m_feed)
        m_feed->setSource(nullptr);
}

bool AudioStream::playing() const { return m_feed && m_feed->hasSource(); }

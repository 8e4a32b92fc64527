// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/AudioStream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Raises the counter to at least the value.
void raise(std::atomic<quint64> &counter, quint64 value)
{
    quint64 now = counter.load();
    while (now < value && !counter.compare_exchange_weak(now, value)) {
    }
}

// What the stream is given: the sound's bytes, then silence, never an end. A
// stream that runs dry stops, and the sound service then plays the start of
// the next bytes late or not at all.
class Feed
{
public:
    explicit Feed(const QAudioFormat &format)
        : m_silence(format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : char(0)),
          m_frameBytes(std::max(1, format.bytesPerFrame())),
          m_leadIn(format.bytesForDuration(qint64(AudioStream::LeadInMs) * 1000))
    {
        m_leadIn -= m_leadIn % m_frameBytes;
    }

    void setSource(std::unique_ptr<QIODevice> source, quint64 number)
    {
        m_source = std::move(source);
        m_number = number;
    }
    bool hasSource() const { return m_source != nullptr; }
    // The number of the sound given last.
    quint64 number() const { return m_number; }
    // Bytes of silence given since the last sound ended.
    qint64 silentBytes() const { return m_silent; }
    int frameBytes() const { return m_frameBytes; }

    // Fills the buffer (whole frames) with what comes next: the lead-in and
    // the sound, then silence. With `soundOnly`, stops where the sound ends
    // (at a whole frame) and returns how much it filled.
    qint64 fill(char *data, qint64 size, bool soundOnly = false)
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
        const qint64 end = soundOnly ? std::min(size, done + (m_frameBytes - done % m_frameBytes) % m_frameBytes)
                                     : size;
        std::memset(data + done, m_silence, size_t(end - done));
        m_silent += end - done;
        return end;
    }
    // Whether the lead-in or a sound is still to be given.
    bool sounding() const { return m_leadIn > 0 || m_source; }

private:
    std::unique_ptr<QIODevice> m_source;
    quint64 m_number = 0;
    const char m_silence;
    const int m_frameBytes;
    qint64 m_leadIn;
    qint64 m_silent = 0;
};

} // namespace

// Everything that touches the sink, on the stream's thread.
class AudioStream::Pump : public QObject
{
public:
    Pump(int keepOpenMs, std::shared_ptr<std::atomic<quint64>> ended)
        : m_keepOpenMs(keepOpenMs), m_ended(std::move(ended))
    {
    }
    ~Pump() override { close(); }

    void play(std::unique_ptr<QIODevice> source, quint64 number, const QAudioFormat &format)
    {
        // What was given ahead of the one that plays cannot be taken back
        // from the service: the stream starts anew.
        if (farAhead())
            close();
        if (!ready(format)) {
            raise(*m_ended, number);
            return;
        }
        m_feed->setSource(std::move(source), number);
        topUp();
    }

    bool ready(const QAudioFormat &format)
    {
        if (m_sink && format != m_format)
            close();
        return m_sink || open(format);
    }

    void stop()
    {
        if (farAhead())
            close();
        else if (m_feed)
            m_feed->setSource(nullptr, m_feed->number());
    }

    void close()
    {
        if (m_timer)
            m_timer->stop();
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
        m_device = nullptr;
        if (m_feed)
            raise(*m_ended, m_feed->number());
        m_feed.reset();
        m_written = 0;
        m_soundEnd = 0;
    }

private:
    bool open(const QAudioFormat &format)
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !format.isValid() || !device.isFormatSupported(format))
            return false;
        m_format = format;
        m_sink = std::make_unique<QAudioSink>(device, format);
        // A short buffer: a new sound starts after at most this much of what
        // was given before it.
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
            QObject::connect(m_timer.get(), &QTimer::timeout, this, [this] { topUp(); });
        }
        m_timer->start();
        return true;
    }

    // Gives the service what it asks for, and a sound as far ahead as
    // AheadMs.
    void topUp()
    {
        if (!m_sink)
            return;
        if (m_keepOpenMs > 0 && !m_feed->hasSource() && !aheadUnheard()
            && m_feed->silentBytes() >= m_format.bytesForDuration(qint64(m_keepOpenMs) * 1000)) {
            close();
            return;
        }
        const int frame = m_feed->frameBytes();
        qint64 room = m_sink->bytesFree();
        const bool sound = m_feed->sounding();
        if (sound) {
            // A sound is given as far as AheadMs beyond what the service has
            // played, however much less it asks for.
            room = std::max(room,
                            m_format.bytesForDuration(m_sink->processedUSecs() + qint64(AheadMs) * 1000) - m_written);
        }
        room -= room % frame;
        if (room > 0) {
            m_chunk.resize(room);
            // Silence only as the service asks for it, so that a new sound
            // starts after no more than BufferMs of it.
            const qint64 n = m_feed->fill(m_chunk.data(), room, sound);
            m_device->write(m_chunk.constData(), n);
            m_written += n;
            if (sound)
                m_soundEnd = m_written;
        }
        if (!m_feed->hasSource() && !aheadUnheard())
            raise(*m_ended, m_feed->number());
    }

    // How much of the last sound given the service has not played yet.
    qint64 unheard() const
    {
        return m_sink ? std::max<qint64>(0, m_soundEnd - m_format.bytesForDuration(m_sink->processedUSecs())) : 0;
    }
    bool aheadUnheard() const { return unheard() > 0; }
    // More of the sound is queued than a new one may wait for.
    bool farAhead() const { return m_sink && unheard() > m_sink->bufferSize(); }

    const int m_keepOpenMs;
    const std::shared_ptr<std::atomic<quint64>> m_ended;
    QAudioFormat m_format;
    std::unique_ptr<Feed> m_feed;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_device = nullptr; // the sink's, written to
    std::unique_ptr<QTimer> m_timer;
    QByteArray m_chunk;
    // Bytes given since the stream opened, and where the last sound given
    // ended among them.
    qint64 m_written = 0;
    qint64 m_soundEnd = 0;
};

AudioStream::AudioStream(int keepOpenMs) : m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("AudioStream"));
    m_pump = new Pump(keepOpenMs, m_ended);
    m_pump->moveToThread(m_thread.get());
    m_thread->start(QThread::TimeCriticalPriority);
}

AudioStream::~AudioStream()
{
    // The sink and its timer go on their own thread, before it ends.
    QMetaObject::invokeMethod(
        m_pump, [pump = m_pump] { delete pump; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

bool AudioStream::playable(const QAudioFormat &format)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return !device.isNull() && format.isValid() && device.isFormatSupported(format);
}

bool AudioStream::ready(const QAudioFormat &format)
{
    if (!playable(format))
        return false;
    QMetaObject::invokeMethod(
        m_pump, [pump = m_pump, format] { pump->ready(format); }, Qt::QueuedConnection);
    return true;
}

bool AudioStream::play(std::unique_ptr<QIODevice> source, const QAudioFormat &format)
{
    if (!source || !playable(format))
        return false;
    const quint64 number = ++m_given;
    source->moveToThread(m_thread.get());
    QMetaObject::invokeMethod(
        m_pump,
        [pump = m_pump, s = source.release(), number, format] {
            pump->play(std::unique_ptr<QIODevice>(s), number, format);
        },
        Qt::QueuedConnection);
    return true;
}

void AudioStream::stop()
{
    raise(*m_ended, m_given.load());
    QMetaObject::invokeMethod(
        m_pump, [pump = m_pump] { pump->stop(); }, Qt::QueuedConnection);
}

bool AudioStream::playing() const { return m_ended->load() < m_given.load(); }

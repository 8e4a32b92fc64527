#include "sound/QtSoundOutput.h"

#include "sound/WaveFile.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {
QAudioFormat formatOf(const WaveFile &wave)
{
    QAudioFormat f;
    f.setSampleRate(int(wave.sampleRate));
    f.setChannelCount(wave.channels);
    switch (wave.bitsPerSample) {
    case 8:
        f.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        f.setSampleFormat(QAudioFormat::Int16);
        break;
    case 32:
        f.setSampleFormat(QAudioFormat::Int32);
        break;
    default:
        f.setSampleFormat(QAudioFormat::Unknown);
        break;
    }
    return f;
}
} // namespace

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput() { stop(); }

void QtSoundOutput::stop()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_buffer.reset();
    if (m_effect)
        m_effect->stop();
    m_effect.reset();
}

void QtSoundOutput::play(const QString &path)
{
    // A new sound ends the one that plays, even when it cannot play itself.
    stop();
    // Only sounds the platform can surely play are handed over: anything else
    // stays silent instead of making the multimedia layer complain.
    const std::optional<WaveFile> wave = WaveFile::open(path);
    if (!wave || !wave->isPlayablePcm())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    const QAudioFormat format = formatOf(*wave);
    if (format.isValid() && device.isFormatSupported(format)) {
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(wave->pcmBytes());
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->start(m_buffer.get());
        return;
    }
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
}

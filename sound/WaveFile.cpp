#include "sound/WaveFile.h"

#include <QFile>
#include <QtEndian>

namespace {
std::uint32_t le32(const char *p) { return qFromLittleEndian<quint32>(p); }
std::uint16_t le16(const char *p) { return qFromLittleEndian<quint16>(p); }
} // namespace

std::optional<WaveFile> WaveFile::open(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    char riff[12];
    if (f.read(riff, 12) != 12 || qstrncmp(riff, "RIFF", 4) != 0 || qstrncmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;

    WaveFile w;
    w.m_path = path;
    bool haveFormat = false;
    // Walk the chunks; each is padded to an even length.
    for (;;) {
        char head[8];
        if (f.read(head, 8) != 8)
            return std::nullopt;
        const std::uint32_t size = le32(head + 4);
        const qint64 body = f.pos();
        if (qstrncmp(head, "fmt ", 4) == 0) {
            if (size < 16)
                return std::nullopt;
            char fmt[16];
            if (f.read(fmt, 16) != 16)
                return std::nullopt;
            w.formatTag = le16(fmt);
            w.channels = le16(fmt + 2);
            w.sampleRate = le32(fmt + 4);
            w.blockAlign = le16(fmt + 12);
            w.bitsPerSample = le16(fmt + 14);
            haveFormat = true;
        } else if (qstrncmp(head, "data", 4) == 0) {
            if (!haveFormat)
                return std::nullopt;
            w.m_dataOffset = body;
            // Streams written before their length was known claim more than they hold.
            w.dataBytes = std::uint32_t(std::min<qint64>(size, f.size() - body));
            return w;
        }
        if (!f.seek(body + size + (size & 1)))
            return std::nullopt;
    }
}

bool WaveFile::isPlayablePcm() const
{
    const bool bitsOk = bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
    return formatTag == 1 && (channels == 1 || channels == 2) && bitsOk && sampleRate >= 4000
        && sampleRate <= 192000 && blockAlign == channels * bitsPerSample / 8 && dataBytes >= blockAlign;
}

QByteArray WaveFile::pcmBytes() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(m_dataOffset))
        return {};
    return f.read(dataBytes);
}

std::vector<std::int16_t> WaveFile::samples16() const
{
    if (formatTag != 1 || bitsPerSample != 16)
        return {};
    const QByteArray raw = pcmBytes().left(int(dataBytes & ~1u));
    std::vector<std::int16_t> out(std::size_t(raw.size() / 2));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
    return out;
}

qint64 WaveFile::durationMs() const
{
    if (blockAlign == 0 || sampleRate == 0)
        return 0;
    return qint64(dataBytes / blockAlign) * 1000 / sampleRate;
}

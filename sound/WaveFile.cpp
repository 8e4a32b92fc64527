// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/WaveFile.h"

#include "components/WholeFile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Every field of a RIFF header is little-endian whatever the host's byte order; these read one
// from any byte offset, aligned or not.
std::uint32_t le32(const char *p) { return qFromLittleEndian<quint32>(p); }
std::uint16_t le16(const char *p) { return qFromLittleEndian<quint16>(p); }

// The format tags a "fmt " chunk may carry: plain PCM, or an extensible header whose sub-format
// GUID names the real format.
constexpr std::uint16_t WavePcm = 1;
constexpr std::uint16_t WaveExtensible = 0xFFFE;
// A header holds a few chunks before "data"; a file of many tiny ones (or of
// zeros, which read as empty chunks) is no recording.
constexpr int MostChunks = 64;

// The samples from the data chunk on, 24-bit ones cut to their upper 16 bits.
class PcmReader : public QIODevice
{
public:
    // A 24-bit stream keeps only whole 3-byte samples: 10 bytes left become 9, so no half sample
    // is ever read.
    PcmReader(std::unique_ptr<QFile> file, qint64 bytes, bool from24)
        : m_file(std::move(file)), m_left(bytes - bytes % (from24 ? 3 : 1)), m_from24(from24)
    {
        // Unbuffered: the stream asks for what it plays, and no more is read.
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_left <= 0 && QIODevice::bytesAvailable() == 0; }
    qint64 bytesAvailable() const override
    {
        // Each 3-byte sample is handed out as 2 bytes, so 9 bytes left in the file count as 6
        // available.
        return (m_from24 ? m_left / 3 * 2 : m_left) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Less than two bytes cannot hold one whole 16-bit sample, so nothing is given and the
        // caller asks again with more room.
        if (maxSize < 2 || m_left <= 0)
            return 0;
        if (!m_from24) {
            const qint64 n = m_file->read(data, std::min(maxSize, m_left));
            m_left = n > 0 ? m_left - n : 0;
            // A failed or empty read with bytes still expected is an error (-1); at the real end
            // it is 0.
            return n > 0 ? n : (m_left > 0 ? -1 : 0);
        }
        // As many samples as fit both ways: with room for 1000 bytes and 300 left, min(500, 100) =
        // 100 samples, 300 bytes read and 200 written.
        const qint64 samples = std::min(maxSize / 2, m_left / 3);
        m_chunk.resize(samples * 3);
        const qint64 n = m_file->read(m_chunk.data(), samples * 3);
        if (n <= 0) {
            m_left = 0;
            return 0;
        }
        const qint64 whole = n / 3;
        for (qint64 i = 0; i < whole; ++i) {
            // A little-endian 24-bit sample is low, middle, high byte; keeping bytes 1 and 2 keeps
            // its upper 16 bits and drops the lowest byte.
            data[2 * i] = m_chunk[3 * i + 1];
            data[2 * i + 1] = m_chunk[3 * i + 2];
        }
        // A short read ends the stream; a trailing partial sample (n not a multiple of 3) is
        // dropped.
        m_left = n == samples * 3 ? m_left - n : 0;
        return whole * 2;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<QFile> m_file;
    qint64 m_left;
    const bool m_from24;
    QByteArray m_chunk;
};
} // namespace

std::unique_ptr<QFile> WaveFile::openRegular(const QString &path)
{
    // Opened without waiting (a FIFO would wait for a writer), then looked at:
    // only a regular file (also through a link) is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto f = std::make_unique<QFile>();
    // The QFile takes the descriptor with AutoCloseHandle, so once open succeeds it closes it;
    // only on failure is it closed here.
    if (!f->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return f;
}

std::optional<WaveFile> WaveFile::open(const QString &path)
{
    const std::unique_ptr<QFile> file = openRegular(path);
    if (!file)
        return std::nullopt;
    QFile &f = *file;
    char riff[12];
    // The RIFF size at bytes 4-7 is not checked; the chunk walk below and the clamp on the data
    // size do not rely on it.
    if (f.read(riff, 12) != 12 || qstrncmp(riff, "RIFF", 4) != 0 || qstrncmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;

    WaveFile w;
    w.m_path = path;
    bool haveFormat = false;
    // Walk the chunks; each is padded to an even length.
    for (int chunk = 0; chunk < MostChunks; ++chunk) {
        char head[8];
        if (f.read(head, 8) != 8)
            return std::nullopt;
        const std::uint32_t size = le32(head + 4);
        // The body's start: the position after the 8-byte head, from which the next chunk is
        // found.
        const qint64 body = f.pos();
        if (qstrncmp(head, "fmt ", 4) == 0) {
            if (size < 16)
                return std::nullopt;
            char fmt[40];
            // 16 bytes is the plain layout, 40 the extensible one; anything beyond 40 is skipped
            // by the seek at the loop's end.
            const qint64 wanted = std::min<qint64>(size, 40);
            if (f.read(fmt, wanted) != wanted)
                return std::nullopt;
            w.formatTag = le16(fmt);
            w.channels = le16(fmt + 2);
            w.sampleRate = le32(fmt + 4);
            w.blockAlign = le16(fmt + 12);
            w.bitsPerSample = le16(fmt + 14);
            // An extensible header names its real format by a GUID; PCM's
            // is 00000001-0000-0010-8000-00aa00389b71.
            static const char pcmGuidTail[14] = {0, 0, 0,          0, 0x10, 0,          char(0x80),
                                                 0, 0, char(0xAA), 0, 0x38, char(0x9B), 0x71};
            // Only a whole 40-byte extensible header whose sub-format is PCM counts as PCM; any
            // other gets tag 0, which isPlayablePcm() refuses.
            if (w.formatTag == WaveExtensible)
                w.formatTag = wanted == 40 && le16(fmt + 24) == WavePcm && memcmp(fmt + 26, pcmGuidTail, 14) == 0
                                  ? WavePcm
                                  : 0;
            haveFormat = true;
        } else if (qstrncmp(head, "data", 4) == 0) {
            // A data chunk before any "fmt " chunk has no format to read it by, so the file is
            // refused.
            if (!haveFormat)
                return std::nullopt;
            w.m_dataOffset = body;
            // Streams written before their length was known claim more than they hold.
            w.dataBytes = std::uint32_t(std::clamp<qint64>(f.size() - body, 0, size));
            return w;
        }
        // Odd sizes are padded: a 15-byte chunk's successor starts 16 bytes after its body.
        if (!f.seek(body + size + (size & 1)))
            return std::nullopt;
    }
    // No data chunk among the first MostChunks chunks: not a recording.
    return std::nullopt;
}

bool WaveFile::isPlayablePcm() const
{
    const bool bitsOk = bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32;
    // blockAlign must match exactly (stereo 24-bit gives 6), and since channels and bits are then
    // non-zero, durationMs() never divides by zero here.
    return formatTag == WavePcm && (channels == 1 || channels == 2) && bitsOk && sampleRate >= 4000
           && sampleRate <= 192000 && blockAlign == channels * bitsPerSample / 8 && dataBytes >= blockAlign
           && durationMs() <= LongestPlayableMs;
}

QAudioFormat WaveFile::playableFormat() const
{
    QAudioFormat f;
    f.setSampleRate(int(sampleRate));
    f.setChannelCount(channels);
    switch (bitsPerSample) {
    case 8:
        f.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
    // 24-bit files come out of PcmReader as 16-bit samples, so their format is Int16.
    case 24:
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

std::unique_ptr<QIODevice> WaveFile::reader() const
{
    if (!isPlayablePcm())
        return nullptr;
    // The file is opened anew by path and checked again as a regular file, since open() closed its
    // own handle before returning.
    std::unique_ptr<QFile> f = openRegular(m_path);
    if (!f || !f->seek(m_dataOffset))
        return nullptr;
    // Only whole frames are read: 1001 data bytes with blockAlign 4 give 250 frames, 1000 bytes.
    const qint64 frames = dataBytes / blockAlign;
    return std::make_unique<PcmReader>(std::move(f), frames * blockAlign, bitsPerSample == 24);
}

std::vector<std::int16_t> WaveFile::samples16() const
{
    // Only 16-bit files; reader() also refuses any file that is not playable, so the result stays
    // empty.
    const std::unique_ptr<QIODevice> r = bitsPerSample == 16 ? reader() : nullptr;
    if (!r)
        return {};
    const QByteArray raw = r->readAll();
    std::vector<std::int16_t> out(std::size_t(raw.size() / 2));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
    return out;
}

qint64 WaveFile::durationMs() const
{
    if (blockAlign == 0 || sampleRate == 0)
        return 0;
    // 44100 bytes, blockAlign 2, 22050 Hz: 22050 frames, 1000 ms; the division rounds down.
    return qint64(dataBytes / blockAlign) * 1000 / sampleRate;
}

QByteArray WaveFile::monoFile(const std::vector<std::int16_t> &samples, std::uint32_t rate)
{
    // The four dots hold the place of the RIFF size, filled in once the whole length is known.
    QByteArray out("RIFF....WAVEfmt ");
    const auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    const auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    u32(16);
    u16(WavePcm);
    u16(1);
    u32(rate);
    // Byte rate and block align for one 16-bit channel: 2 bytes per frame.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(quint32(samples.size() * 2));
    for (std::int16_t v : samples)
        u16(quint16(v));
    // The RIFF size counts everything after its own 8 bytes: 36 + 2 per sample.
    qToLittleEndian(quint32(out.size() - 8), out.data() + 4);
    return out;
}

bool WaveFile::save(const QString &path, const std::vector<std::int16_t> &samples, std::uint32_t rate)
{
    return WholeFile::save(path, monoFile(samples, rate));
}

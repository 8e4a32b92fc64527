#pragma once
// A wave file's header and, for 16-bit PCM, its samples: enough to tell a
// playable recording from anything else without handing it to the platform.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class WaveFile
{
public:
    // Reads the RIFF/WAVE header of the file; nothing when it is no wave file
    // (missing, truncated, another RIFF type, or without "fmt " and "data").
    static std::optional<WaveFile> open(const QString &path);

    // Uncompressed PCM with 8, 16, 24 or 32 bits, 1 or 2 channels, a sane rate
    // and at least one whole frame: what the sound output will play.
    bool isPlayablePcm() const;
    // The samples of a 16-bit PCM file, channels interleaved; empty otherwise.
    std::vector<std::int16_t> samples16() const;
    // The raw sample bytes, as far as the file holds them.
    QByteArray pcmBytes() const;
    // Length of the sound in milliseconds.
    qint64 durationMs() const;

    std::uint16_t formatTag = 0; // 1 = PCM
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;
    std::uint32_t dataBytes = 0; // as far as the file really holds them

private:
    QString m_path;
    qint64 m_dataOffset = 0;
};

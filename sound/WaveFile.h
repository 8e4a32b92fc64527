// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A wave file's header and a reader of its samples: enough to tell a playable
// recording from anything else without handing it to the platform. Only
// regular files are read (a FIFO or a device would block or never end), and
// nothing but the header is read until the samples are asked for.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QFile;
class QIODevice;

class WaveFile
{
public:
    // Reads the RIFF/WAVE header of the file; nothing when it is no wave file
    // (missing, not a regular file, truncated, another RIFF type, or without
    // "fmt " and "data").
    static std::optional<WaveFile> open(const QString &path);

    // No recording of the program is nearly this long; a longer one is a
    // damaged or foreign file and is not played.
    static constexpr qint64 LongestPlayableMs = 60000;

    // Uncompressed PCM (plain or in an extensible header) with 8, 16, 24 or
    // 32 bits, 1 or 2 channels, a sane rate, at least one whole frame and at
    // most a minute: what the sound output will play.
    bool isPlayablePcm() const;
    // The format the reader gives: the file's, with 24-bit samples as 16-bit.
    QAudioFormat playableFormat() const;
    // Reads the samples as they are asked for, in playableFormat(); nothing
    // when the file is not playable or can no longer be opened.
    std::unique_ptr<QIODevice> reader() const;
    // The samples of a playable 16-bit file, channels interleaved; empty otherwise.
    std::vector<std::int16_t> samples16() const;
    // Length of the sound in milliseconds.
    qint64 durationMs() const;

    // A 16-bit mono wave file of the samples, as bytes.
    static QByteArray monoFile(const std::vector<std::int16_t> &samples, std::uint32_t rate);
    // Writes a 16-bit mono wave file in place of the file at the path, whole
    // or not at all: false, with the old file untouched, when it cannot be
    // written (no folder, a full disk, not a regular file).
    static bool save(const QString &path, const std::vector<std::int16_t> &samples, std::uint32_t rate);

    std::uint16_t formatTag = 0; // 1 = PCM (also for PCM in an extensible header)
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;
    std::uint32_t dataBytes = 0; // as far as the file really holds them

private:
    // Opens a regular file for reading without ever blocking on it.
    static std::unique_ptr<QFile> openRegular(const QString &path);

    QString m_path;
    qint64 m_dataOffset = 0;
};

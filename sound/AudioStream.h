// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One audio stream to the platform's default output. It stays open and keeps
// playing silence between sounds, so a sound starts at the stream's next
// period with none of its first samples lost, instead of waiting for a new
// stream to be set up with the sound service (which swallows the start of
// whatever is written first). A stream left silent for a while may close; the
// next sound opens it again behind a short lead of silence.
#include <QAudioFormat>
#include <QByteArray>

#include <memory>

class QAudioSink;
class QIODevice;
class QTimer;

class AudioStream
{
public:
    // keepOpenMs: how long the stream stays open with nothing to play; 0 for
    // as long as it lives.
    explicit AudioStream(int keepOpenMs);
    ~AudioStream();
    AudioStream(const AudioStream &) = delete;
    AudioStream &operator=(const AudioStream &) = delete;

    // Plays the PCM the source gives, in the format given, in place of
    // whatever plays; false (and silence) when there is no output device or
    // it does not take the format.
    bool play(std::unique_ptr<QIODevice> source, const QAudioFormat &format);
    // Opens the stream in the format, playing silence, so that the next sound
    // in that format starts without delay; false as for play().
    bool ready(const QAudioFormat &format);
    // Ends the sound that plays; the stream stays open.
    void stop();
    // Whether a sound is being fed to the stream.
    bool playing() const;

    // Silence played before the first sound of a newly opened stream.
    static constexpr int LeadInMs = 150;
    // What the sound service holds ahead of what it plays: a new sound
    // starts after at most this, and the window may be busy this long
    // without a gap in the sound.
    static constexpr int BufferMs = 100;

private:
    class Feed;
    bool open(const QAudioFormat &format);
    void close();
    // Gives the service as much as it has room for.
    void topUp();

    const int m_keepOpenMs;
    QAudioFormat m_format;
    std::unique_ptr<Feed> m_feed;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_device = nullptr; // the sink's, written to
    std::unique_ptr<QTimer> m_timer;
    QByteArray m_chunk;
};

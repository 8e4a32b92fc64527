// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One audio stream to the platform's default output. It stays open and keeps
// playing silence between sounds, so a sound starts at the stream's next
// period with none of its first samples lost, instead of waiting for a new
// stream to be set up with the sound service (which swallows the start of
// whatever is written first). A stream left silent for a while may close; the
// next sound opens it again behind a short lead of silence.
//
// The stream is fed on a thread of its own: however long the window is busy
// (drawing, loading, a slow disk), the sound service never runs dry. Between
// sounds it holds little silence, so a sound starts soon; a sound itself is
// given far ahead, so that a machine too busy to run the thread for a while
// does not break it up.
#include <QAudioFormat>

#include <atomic>
#include <memory>

class QIODevice;
class QThread;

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
    // it does not take the format. The source is read on the stream's thread
    // from now on.
    bool play(std::unique_ptr<QIODevice> source, const QAudioFormat &format);
    // Opens the stream in the format, playing silence, so that the next sound
    // in that format starts without delay; false as for play().
    bool ready(const QAudioFormat &format);
    // Ends the sound that plays; the stream stays open.
    void stop();
    // Whether a sound is being fed to the stream or has not all been played.
    bool playing() const;

    // Silence played before the first sound of a newly opened stream.
    static constexpr int LeadInMs = 150;
    // The silence the sound service holds ahead of what it plays between
    // sounds: a new sound starts after at most this (a child waits for the
    // sound of what the screen shows).
    static constexpr int BufferMs = 100;
    // How far a sound is given ahead of what the service has played: the
    // feeding thread may be kept from running this long (a busy machine does)
    // without a gap in the sound. A sound that replaces one with more than
    // BufferMs of it still queued starts on a new stream, after the lead-in.
    static constexpr int AheadMs = 1000;

    class Pump;

private:
    // Whether the default output takes the format.
    static bool playable(const QAudioFormat &format);

    std::unique_ptr<QThread> m_thread;
    Pump *m_pump = nullptr; // lives on m_thread
    // Sounds handed over, and the last of them that has ended or was
    // stopped, counted from 1.
    std::atomic<quint64> m_given{0};
    std::shared_ptr<std::atomic<quint64>> m_ended = std::make_shared<std::atomic<quint64>>(0);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records the adult's own voice for one text: takes sound from the audio
// input until told to finish (or for at most LongestMs), trims and levels it
// as the generated recordings are (VoiceTrim), and writes it in place of the
// file at the path only when words were heard. Whatever goes wrong, the file
// that was there stays, and the answer is a message for the adult.
#include <QObject>
#include <QString>
#include <QTimer>

class AudioInput;

class VoiceRecorder : public QObject
{
    Q_OBJECT
public:
    // The rate of the generated recordings, which the own ones share.
    static constexpr int Rate = 22050;
    // A command or a statement takes a few seconds to say.
    static constexpr int LongestMs = 15000;

    explicit VoiceRecorder(AudioInput &input, QObject *parent = nullptr);

    // Starts recording; an empty string, or why it cannot (in Polish).
    QString start();
    bool recording() const { return m_recording; }
    // Ends the recording and saves it to the path (its folder is made when
    // missing); an empty string, or why nothing was saved (in Polish).
    QString finish(const QString &path);
    // Ends the recording and keeps nothing.
    void cancel();
    // How long a recording may grow (LongestMs unless set).
    void setLongestMs(int ms) { m_longest.setInterval(ms); }

    static QString noMicrophoneMessage();
    static QString deniedMessage();
    static QString silentMessage();
    static QString notSavedMessage();

signals:
    // The recording ended by itself: it grew to LongestMs (the owner then
    // calls finish()), or the microphone failed (message says so; nothing is
    // kept).
    void reachedLongest();
    void failed(const QString &message);

private:
    AudioInput &m_input;
    QTimer m_longest;
    bool m_recording = false;
};

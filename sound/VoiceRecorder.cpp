// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/VoiceRecorder.h"

#include "sound/AudioInput.h"
#include "sound/VoiceTrim.h"
#include "sound/WaveFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Appended to each of the four failure messages below.
const QString kKept = QStringLiteral(" Zostaje dotychczasowe nagranie.");
}

VoiceRecorder::VoiceRecorder(AudioInput &input, QObject *parent) : QObject(parent), m_input(input)
{
    m_longest.setSingleShot(true);
    m_longest.setInterval(LongestMs);
    connect(&m_longest, &QTimer::timeout, this, [this] {
        // Only while recording: a timeout already queued when finish() or cancel() ran is ignored.
        if (m_recording)
            emit reachedLongest();
    });
    connect(&m_input, &AudioInput::failed, this, [this](AudioInput::Failure failure) {
        if (!m_recording)
            return;
        // Cancelled first, so the input is stopped and its samples dropped before receivers hear
        // of the failure.
        cancel();
        emit failed(failure == AudioInput::Failure::NoDevice ? noMicrophoneMessage() : deniedMessage());
    });
}

QString VoiceRecorder::noMicrophoneMessage()
{
    return QStringLiteral("Nie znaleziono mikrofonu. Podłącz mikrofon (albo włącz go w ustawieniach dźwięku "
                          "komputera) i nagraj jeszcze raz.")
           + kKept;
}

QString VoiceRecorder::deniedMessage()
{
    return QStringLiteral("Nie można nagrywać z mikrofonu: komputer nie pozwala go użyć albo mikrofon jest zajęty "
                          "przez inny program.")
           + kKept;
}

QString VoiceRecorder::silentMessage()
{
    return QStringLiteral("Nagranie jest ciche: mikrofon nie usłyszał słów. Sprawdź, czy mikrofon jest włączony i "
                          "nie jest wyciszony, i nagraj jeszcze raz.")
           + kKept;
}

QString VoiceRecorder::notSavedMessage()
{
    return QStringLiteral("Nie można zapisać nagrania w folderze Zasoby (brak miejsca na dysku albo brak "
                          "uprawnień).")
           + kKept;
}

QString VoiceRecorder::start()
{
    // A recording under way is dropped, so a second start() begins afresh.
    cancel();
    // Rate is both the rate asked of the input and the one the file is saved at.
    switch (m_input.start(Rate)) {
    case AudioInput::Failure::None:
        break;
    case AudioInput::Failure::NoDevice:
        return noMicrophoneMessage();
    case AudioInput::Failure::Denied:
        return deniedMessage();
    }
    // Set only after the input starts; on a failure finish() stays a no-op.
    m_recording = true;
    m_longest.start();
    return {};
}

QString VoiceRecorder::finish(const QString &path)
{
    // An empty string means success, or that nothing was being recorded.
    if (!m_recording)
        return {};
    m_recording = false;
    m_longest.stop();
    const VoiceTrim::Take take = VoiceTrim::prepare(m_input.stop(), Rate);
    // A take with no speech heard is not saved, so no file is written.
    if (!take.heard)
        return silentMessage();
    // The target folder is made first; failure there or in writing gives the same message.
    if (!QDir().mkpath(QFileInfo(path).path()) || !WaveFile::save(path, take.samples, Rate))
        return notSavedMessage();
    return {};
}

void VoiceRecorder::cancel()
{
    if (!m_recording)
        return;
    m_recording = false;
    m_longest.stop();
    // The samples taken are discarded.
    m_input.stop();
}

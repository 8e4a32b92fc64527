// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adult's own voice, "Własny głos": for each exercise the adult records
// the command and the statement with the microphone, hears the recording
// back, records it again or goes back to the program's generated voice. The
// recordings are trimmed and levelled as the generated ones are
// (VoiceRecorder) and kept in the resources folder (OwnVoice), where the
// program finds them in place of the generated ones. Opened from the
// settings window.
#include <QDialog>
#include <cstdint>
#include <memory>

class AudioInput;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class VoiceRecorder;

class OwnVoiceDialog : public QDialog
{
    Q_OBJECT

public:
    // Records from the input given (the computer's microphone when none).
    explicit OwnVoiceDialog(QWidget *parent = nullptr, AudioInput *input = nullptr);
    ~OwnVoiceDialog() override;

    // Opens a window over `parent`; it is deleted when closed.
    static OwnVoiceDialog *openFor(QWidget *parent);

    // One of the two texts of the exercise shown: its recording's controls.
    struct Part {
        QGroupBox *GB = nullptr;
        QLabel *LTekst = nullptr; // the text, as it is said
        QLabel *LStan = nullptr;  // whose voice says it now
        QPushButton *BNagraj = nullptr;
        QPushButton *BPosluchaj = nullptr;
        QPushButton *BGlosProgramu = nullptr;
        std::int16_t offset = 0; // 0 for the command, 100 for the statement
    };

    QComboBox *CBCwiczenie = nullptr;
    Part Polecenie;
    Part Stwierdzenie;
    QLabel *LKomunikat = nullptr; // what happens, or what went wrong
    QPushButton *BZamknij = nullptr;

    // Shows exercise n (1..42).
    void chooseExercise(int n);
    int exercise() const;
    // The text of a part of the exercise shown.
    QString text(const Part &part) const;

    void BNagrajClick(Part &part);
    void BPosluchajClick(const Part &part);
    void BGlosProgramuClick(Part &part);

protected:
    void done(int result) override;

private:
    void finishRecording();
    void refresh();
    void tell(const QString &message, bool problem);

    std::unique_ptr<AudioInput> m_ownInput;
    VoiceRecorder *m_recorder = nullptr;
    Part *m_recording = nullptr; // the part being recorded
};

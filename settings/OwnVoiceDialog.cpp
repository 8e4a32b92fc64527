// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OwnVoiceDialog.h"

#include "core/Catalogue.h"
#include "core/OwnVoice.h"
#include "sound/QtAudioInput.h"
#include "sound/SoundOutput.h"
#include "sound/VoiceRecorder.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Big enough for a finger.
constexpr int kButtonHeight = 48;

// Wraps a text in Polish quotation marks, low opening and high closing, as the labels and messages
// show it.
QString quoted(const QString &text) { return QStringLiteral("„") + text + QStringLiteral("”"); }
} // namespace

OwnVoiceDialog::OwnVoiceDialog(QWidget *parent, AudioInput *input) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Własny głos"));
    // Only a title and a close button: no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Without an input from the caller the dialog makes and owns one; an input that is given must
    // outlive the dialog.
    if (!input) {
        m_ownInput = std::make_unique<QtAudioInput>();
        input = m_ownInput.get();
    }
    m_recorder = new VoiceRecorder(*input, this);
    // Reaching the longest recording finishes it just as the adult's click would, saving it.
    connect(m_recorder, &VoiceRecorder::reachedLongest, this, [this] { finishRecording(); });
    // A failed recording leaves no part recording: the controls come back and the message shows in
    // red.
    connect(m_recorder, &VoiceRecorder::failed, this, [this](const QString &message) {
        m_recording = nullptr;
        refresh();
        tell(message, true);
    });

    auto *intro = new QLabel(QStringLiteral("Nagraj polecenie i stwierdzenie ćwiczenia swoim głosem: program powie je "
                                            "dziecku Twoim głosem zamiast głosu komputera."),
                             this);
    intro->setWordWrap(true);
    CBCwiczenie = new QComboBox(this);
    CBCwiczenie->setAccessibleName(QStringLiteral("Ćwiczenie"));
    CBCwiczenie->setMinimumHeight(kButtonHeight);
    // Item n − 1 holds exercise n, which exercise() relies on: the first item is exercise 1,
    // numbered and followed by its text.
    for (std::int16_t n = 1; n <= kExerciseCount; ++n)
        CBCwiczenie->addItem(QString::number(n) + QStringLiteral(". ") + Catalogue::text(n));
    connect(CBCwiczenie, &QComboBox::currentIndexChanged, this, [this] { refresh(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Ćwiczenie:"), this));
    choice->addWidget(CBCwiczenie, 1);
    layout->addLayout(choice);

    // Each part is built in place in a member, so the references that the click handlers capture
    // stay valid as long as the dialog.
    const auto build = [this, layout](Part &part, const QString &title, std::int16_t offset) {
        part.offset = offset;
        part.GB = new QGroupBox(title, this);
        part.LTekst = new QLabel(part.GB);
        QFont big = part.LTekst->font();
        // Half as large again: 10 points become 15.
        big.setPointSize(big.pointSize() * 3 / 2);
        part.LTekst->setFont(big);
        part.LTekst->setWordWrap(true);
        part.LStan = new QLabel(part.GB);
        part.BNagraj = new QPushButton(part.GB);
        part.BPosluchaj = new QPushButton(QStringLiteral("Posłuchaj"), part.GB);
        part.BPosluchaj->setToolTip(QStringLiteral("odtworzenie tego, co usłyszy dziecko"));
        part.BGlosProgramu = new QPushButton(QStringLiteral("Głos programu"), part.GB);
        part.BGlosProgramu->setToolTip(QStringLiteral("usunięcie własnego nagrania i powrót do głosu programu"));
        auto *buttons = new QHBoxLayout;
        for (QPushButton *b : {part.BNagraj, part.BPosluchaj, part.BGlosProgramu}) {
            b->setAutoDefault(false);
            b->setMinimumHeight(kButtonHeight);
            buttons->addWidget(b);
        }
        auto *inside = new QVBoxLayout(part.GB);
        inside->addWidget(part.LTekst);
        inside->addWidget(part.LStan);
        inside->addLayout(buttons);
        layout->addWidget(part.GB);
        connect(part.BNagraj, &QPushButton::clicked, this, [this, &part] { BNagrajClick(part); });
        connect(part.BPosluchaj, &QPushButton::clicked, this, [this, &part] { BPosluchajClick(part); });
        connect(part.BGlosProgramu, &QPushButton::clicked, this, [this, &part] { BGlosProgramuClick(part); });
    };
    build(Polecenie, QStringLiteral("Polecenie"), 0);
    // The statement's text is catalogue number exercise + 100: exercise 7's statement is text 107,
    // its command text 7.
    build(Stwierdzenie, QStringLiteral("Stwierdzenie (po dobrym ułożeniu)"), 100);

    LKomunikat = new QLabel(this);
    LKomunikat->setWordWrap(true);
    LKomunikat->setMinimumHeight(kButtonHeight);
    BZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    BZamknij->setAutoDefault(false);
    BZamknij->setMinimumHeight(kButtonHeight);
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(LKomunikat);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(BZamknij);
    layout->addLayout(closeRow);

    // Fills both parts for the first exercise before the dialog is shown.
    refresh();
}

// Deleted here and not left to QObject: m_ownInput is destroyed before the base class would delete
// its children, so the recorder would otherwise outlive its input.
OwnVoiceDialog::~OwnVoiceDialog()
{
    // The recorder takes from the input until it is gone.
    delete m_recorder;
}

OwnVoiceDialog *OwnVoiceDialog::openFor(QWidget *parent)
{
    auto *d = new OwnVoiceDialog(parent);
    // Deleted when closed, so the pointer returned must not be kept past that; open() returns at
    // once and the window is window-modal.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

void OwnVoiceDialog::chooseExercise(int n)
{
    // Out-of-range numbers and any choice while recording are ignored, as the combo box is
    // disabled then.
    if (n >= 1 && n <= kExerciseCount && !m_recording)
        CBCwiczenie->setCurrentIndex(n - 1);
}

int OwnVoiceDialog::exercise() const { return CBCwiczenie->currentIndex() + 1; }

QString OwnVoiceDialog::text(const Part &part) const { return Catalogue::text(std::int16_t(exercise() + part.offset)); }

void OwnVoiceDialog::BNagrajClick(Part &part)
{
    // While one part records, its own button finishes the recording; a click on the other part's
    // button does nothing.
    if (m_recording) {
        if (m_recording == &part)
            finishRecording();
        return;
    }
    const QString problem = m_recorder->start();
    if (!problem.isEmpty()) {
        tell(problem, true);
        return;
    }
    // Set before refresh, so this part's button reads "Zakończ nagrywanie" and the other controls
    // are disabled.
    m_recording = &part;
    refresh();
    tell(QStringLiteral("Nagrywanie… Powiedz wyraźnie: ") + quoted(text(part))
             + QStringLiteral(", a potem kliknij „Zakończ nagrywanie”."),
         false);
}

void OwnVoiceDialog::finishRecording()
{
    Part *part = m_recording;
    if (!part)
        return;
    // The recording is saved under the path OwnVoice gives for this part's text; a non-empty
    // result is the reason it failed.
    const QString problem = m_recorder->finish(OwnVoice::path(text(*part)));
    // Cleared whether or not saving worked, so the controls come back either way.
    m_recording = nullptr;
    refresh();
    if (problem.isEmpty())
        tell(QStringLiteral("Nagranie zapisane. Kliknij „Posłuchaj”, żeby usłyszeć to, co usłyszy dziecko."), false);
    else
        tell(problem, true);
}

void OwnVoiceDialog::BPosluchajClick(const Part &part)
{
    // Plays the recording the catalogue picks for this text, own or generated, which is what the
    // child hears.
    const QString path = Catalogue::recordingPath(text(part));
    if (!QFileInfo(path).isFile()) {
        tell(QStringLiteral("Brak nagrania tego tekstu w folderze Zasoby."), true);
        return;
    }
    tell({}, false);
    SoundOutput::instance().play(path);
}

void OwnVoiceDialog::BGlosProgramuClick(Part &part)
{
    const QString own = OwnVoice::path(text(part));
    // No own recording to remove is no error; only a failed removal stops here.
    if (QFileInfo(own).isFile() && !QFile::remove(own)) {
        tell(QStringLiteral("Nie można usunąć własnego nagrania z folderu Zasoby (brak uprawnień)."), true);
        return;
    }
    refresh();
    tell(QStringLiteral("Ten tekst znów mówi głos programu."), false);
}

void OwnVoiceDialog::done(int result)
{
    // Closed while recording: nothing is kept.
    m_recorder->cancel();
    // No part stays marked as recording once the dialog closes, by accept or reject alike.
    m_recording = nullptr;
    QDialog::done(result);
}

void OwnVoiceDialog::refresh()
{
    // The exercise is locked while recording, as finishRecording derives the save path from the
    // exercise shown when it finishes.
    CBCwiczenie->setEnabled(!m_recording);
    for (Part *part : {&Polecenie, &Stwierdzenie}) {
        const bool own = OwnVoice::present(text(*part));
        const bool recordingThis = m_recording == part;
        part->LTekst->setText(quoted(text(*part)));
        part->LStan->setText(own ? QStringLiteral("Teraz mówi: własne nagranie")
                                 : QStringLiteral("Teraz mówi: głos programu"));
        part->BNagraj->setText(recordingThis ? QStringLiteral("Zakończ nagrywanie")
                                             : (own ? QStringLiteral("Nagraj jeszcze raz") : QStringLiteral("Nagraj")));
        // Only the part being recorded keeps its record button, which then finishes.
        part->BNagraj->setEnabled(!m_recording || recordingThis);
        part->BPosluchaj->setEnabled(!m_recording);
        // Going back to the program's voice needs an own recording to remove.
        part->BGlosProgramu->setEnabled(!m_recording && own);
    }
}

void OwnVoiceDialog::tell(const QString &message, bool problem)
{
    LKomunikat->setText(message);
    // Problems show in bold dark red; an empty style sheet restores the default look.
    LKomunikat->setStyleSheet(problem ? QStringLiteral("color: #b71c1c; font-weight: bold;") : QString());
}

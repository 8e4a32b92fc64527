// SPDX-License-Identifier: GPL-3.0-or-later
// Records an own-voice command through the real "Własny głos" dialog and the
// computer's default microphone, for the system test that feeds a
// PulseAudio pipe source and listens to a null sink.
//
//   zirbel_voiceprobe EXERCISE
//       Run in a folder with "Zasoby". Opens the dialog on the exercise and
//       clicks "Nagraj" for its command, then prints "recording" and waits
//       for a line on the standard input (the test has fed the microphone);
//       clicks "Zakończ nagrywanie" and prints what the dialog says
//       ("message <text>"), whether the own recording is there ("own 0|1"),
//       and, when it is, its loudness and length ("lufs <LUFS> ms <length>").
//       Then clicks "Posłuchaj", prints "listening", and ends once the sound
//       has played.
#include "core/Catalogue.h"
#include "core/OwnVoice.h"
#include "settings/OwnVoiceDialog.h"
#include "sound/Loudness.h"
#include "sound/QtSoundOutput.h"
#include "sound/SoundOutput.h"
#include "sound/WaveFile.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int exercise = app.arguments().value(1).toInt();
    if (exercise < 1 || exercise > kExerciseCount) {
        std::fprintf(stderr, "usage: zirbel_voiceprobe EXERCISE\n");
        return 2;
    }
    OwnVoiceDialog dialog;
    dialog.chooseExercise(exercise);
    dialog.show();
    const QString command = dialog.text(dialog.Polecenie);
    const auto say = [](const QString &line) {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    };

    QTest::mouseClick(dialog.Polecenie.BNagraj, Qt::LeftButton);
    if (dialog.Polecenie.BNagraj->text() != QStringLiteral("Zakończ nagrywanie")) {
        say(QStringLiteral("message ") + dialog.LKomunikat->text());
        say(QStringLiteral("own %1").arg(OwnVoice::present(command) ? 1 : 0));
        return 0;
    }
    say(QStringLiteral("recording"));

    QSocketNotifier fed(STDIN_FILENO, QSocketNotifier::Read);
    QTimer played;
    QObject::connect(&fed, &QSocketNotifier::activated, [&] {
        fed.setEnabled(false);
        char line[64];
        if (!std::fgets(line, sizeof line, stdin))
            line[0] = 0;
        QTest::mouseClick(dialog.Polecenie.BNagraj, Qt::LeftButton);
        say(QStringLiteral("message ") + dialog.LKomunikat->text());
        const bool own = OwnVoice::present(command);
        say(QStringLiteral("own %1").arg(own ? 1 : 0));
        if (!own) {
            app.quit();
            return;
        }
        const std::optional<WaveFile> w = WaveFile::open(OwnVoice::path(command));
        say(QStringLiteral("lufs %1 ms %2")
                .arg(w ? Loudness::integratedLufs(w->samples16(), int(w->sampleRate)) : 0.0, 0, 'f', 2)
                .arg(w ? w->durationMs() : 0));
        // Heard back in the room, half a second later (the recorder has let
        // the microphone go).
        QTimer::singleShot(500, [&] {
            QTest::mouseClick(dialog.Polecenie.BPosluchaj, Qt::LeftButton);
            say(QStringLiteral("listening"));
            played.start(50);
        });
    });
    QObject::connect(&played, &QTimer::timeout, [&] {
        if (!static_cast<const QtSoundOutput &>(SoundOutput::instance()).playing()) {
            played.stop();
            QTimer::singleShot(500, &app, &QCoreApplication::quit);
        }
    });
    return app.exec();
}

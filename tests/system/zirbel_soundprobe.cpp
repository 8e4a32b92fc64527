// Plays sounds through the program's own players and sound output, for the
// system test that records them from a PulseAudio null sink.
//
//   zirbel_soundprobe WARMUP MARKER RECORDING
//
// Plays WARMUP (a quiet sound that opens the audio connection), then, half a
// second later, MARKER at once on one player and, in the same instant,
// Play(RECORDING, 1) on the other; the marker's onset in the capture marks the
// moment of that call. Exits normally after the recording has had time to
// play, so the test also sees a clean shutdown of the real output.
#include "sound/u_odtwarzacz.h"
#include "sound/WaveFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zirbel_soundprobe WARMUP MARKER RECORDING\n");
        return 2;
    }
    const QString warmup = args[1], marker = args[2], recording = args[3];
    const std::optional<WaveFile> wave = WaveFile::open(recording);
    if (!QFileInfo(recording).isFile() || !wave || !wave->isPlayablePcm()) {
        std::fprintf(stderr, "not a playable wave file: %s\n", qPrintable(recording));
        return 2;
    }

    TMediaPlayerSki markerPlayer;
    TMediaPlayerSki commandPlayer;
    markerPlayer.Play(warmup, 0);
    QTimer::singleShot(500, [&] {
        markerPlayer.Play(marker, 0);
        commandPlayer.Play(recording, 1);
        std::printf("called\n");
        std::fflush(stdout);
    });
    QTimer::singleShot(int(500 + 750 + wave->durationMs() + 700), &app, &QCoreApplication::quit);
    return app.exec();
}

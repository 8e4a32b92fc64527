// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound player: plays one wave file at once or after a delay counted in
// steps of 750 ms. Each player plays at most the last file it was given; a
// missing file is silent and nothing is ever reported.
#include <QObject>
#include <QString>
#include <cstdint>

class QTimer;

class TMediaPlayerSki : public QObject
{
public:
    explicit TMediaPlayerSki(QObject *parent = nullptr);

    // Remembers the file; plays it now when ADelay is 0, else after ADelay x 750 ms.
    void Play(const QString &AFileName, std::uint8_t ADelay);
    // Plays the remembered file (if it exists) and ends any pending wait.
    void PlayNow();

    QString FileName;
    QTimer *Timer = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a picture file the adult chose, which may be anything: a picture
// that is damaged, cut short, not a picture at all, or one that would decode
// to an enormous image. The size is checked before anything is decoded, the
// decoder's memory is capped, a picture that the decoder could only read in
// part is refused, and only a copy scaled to the size the program shows is
// kept. Safe to call off the GUI thread (one picture at a time).
#include <QImage>
#include <QSize>
#include <QString>

class PictureFile
{
public:
    // Largest picture taken, in pixels per side and in pixels all told.
    static constexpr int kMaxSide = 8192;
    static constexpr qint64 kMaxPixels = 24LL * 1000 * 1000;
    // Memory the decoder may take, in megabytes.
    static constexpr int kAllocationLimitMb = 128;
    // The picture is decoded to fit this box (it is shown far smaller, in the
    // settings window and on the wall of the room); a smaller one stays as it is.
    static constexpr int kShownSide = 400;

    // The picture, or a null image and a message saying why not.
    static QImage load(const QString &path, QString *error);
};

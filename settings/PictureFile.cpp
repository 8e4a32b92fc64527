// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PictureFile.h"

#include "settings/SettingsFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace {
// The decoder's complaints while one picture is read. Decoders that meet a
// picture cut short (JPEG above all) fill in the rest and report success,
// saying so only on the log; such a picture is refused like any broken one.
QStringList g_complaints;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool decoder = context.category && QByteArray(context.category).startsWith("qt.gui.imageio");
    if (decoder && type != QtDebugMsg && type != QtInfoMsg)
        g_complaints << message;
    else if (g_previous)
        g_previous(type, context, message);
}

QString refused(const QString &why) { return QStringLiteral("Nie można wczytać obrazka: ") + why; }

quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}

// An uncompressed BMP whose file ends before the rows its header promises:
// the decoder would stop at the end and show the rest black, saying nothing.
bool bmpCutShort(QFile &file)
{
    const qint64 at = file.pos();
    QByteArray h;
    if (file.seek(0))
        h = file.read(54);
    file.seek(at);
    if (h.size() < 54 || !h.startsWith("BM") || le32(h, 14) < 40)
        return false;
    const quint32 compression = le32(h, 30);
    if (compression != 0 && compression != 3) // only plain rows have a known length
        return false;
    const qint64 width = qint32(le32(h, 18)), height = qint32(le32(h, 22));
    const qint64 bits = quint8(h[28]) | quint8(h[29]) << 8;
    const qint64 rowBytes = (qAbs(width) * bits + 31) / 32 * 4;
    return file.size() < qint64(le32(h, 10)) + rowBytes * qAbs(height);
}
} // namespace

QImage PictureFile::load(const QString &path, QString *error)
{
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    // The name stays with the file for the decoders that go by its suffix.
    QFile file(path);
    if (!SettingsFiles::openRegularFile(file)) {
        *error = refused(QFileInfo(path).isFile() ? QStringLiteral("nie można otworzyć pliku.")
                                                  : QStringLiteral("to nie jest zwykły plik."));
        return {};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        *error = refused(reader.errorString());
        return {};
    }
    // The size from the header, before a single pixel is decoded, and the
    // memory the decoder would need for it (16 bits a channel take twice as
    // much): a picture over either is too big, whatever else it is.
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const qint64 bitsPerPixel = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isValid()
        && (size.width() > kMaxSide || size.height() > kMaxSide || qint64(size.width()) * size.height() > kMaxPixels
            || qint64(size.width()) * size.height() * bitsPerPixel / 8 > qint64(kAllocationLimitMb) << 20)) {
        *error = refused(
            QStringLiteral("obrazek jest za duży (%1 × %2 pikseli).").arg(size.width()).arg(size.height()));
        return {};
    }
    if (bmpCutShort(file)) {
        *error = refused(QStringLiteral("plik jest uszkodzony lub niepełny."));
        return {};
    }
    // Decoded straight to the size it is shown at, where the format allows
    // (JPEG), and scaled right after decoding otherwise: only that is kept.
    if (size.isValid() && (size.width() > kShownSide || size.height() > kShownSide))
        reader.setScaledSize(size.scaled(kShownSide, kShownSide, Qt::KeepAspectRatio));
    g_complaints.clear();
    g_previous = qInstallMessageHandler(collect);
    QImage picture = reader.read();
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    if (picture.isNull()) {
        *error = refused(reader.errorString());
        return {};
    }
    if (!g_complaints.isEmpty()) {
        *error = refused(QStringLiteral("plik jest uszkodzony lub niepełny (%1).").arg(g_complaints.first()));
        g_complaints.clear();
        return {};
    }
    return picture;
}

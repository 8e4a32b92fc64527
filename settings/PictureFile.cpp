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
    // The size from the header, before a single pixel is decoded.
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > kMaxSide || size.height() > kMaxSide || qint64(size.width()) * size.height() > kMaxPixels)) {
        *error = refused(
            QStringLiteral("obrazek jest za duży (%1 × %2 pikseli).").arg(size.width()).arg(size.height()));
        return {};
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

bool WholeFile::save(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !target.isFile())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A full disk can fail the write only when the buffer is flushed, and the
    // commit alone has been seen to report success after such a failure.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

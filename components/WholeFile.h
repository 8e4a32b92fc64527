// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file whole or not at all, for the files the program saves (the
// results' CSV, the adult's own recordings).
#include <QByteArray>
#include <QString>

namespace WholeFile {
// Writes the bytes in place of the file at the path: false, with the old
// file untouched, when they cannot all be written (no folder, a full disk,
// no permission). Only a regular file is replaced, or a new one made: a FIFO
// or a device chosen by mistake (say /dev/full, run as root) stays what it is.
bool save(const QString &path, const QByteArray &bytes);
} // namespace WholeFile

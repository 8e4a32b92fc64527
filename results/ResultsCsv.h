// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table model as CSV text: UTF-8, one header row, fields separated by commas,
// rows ended by CR LF, and a field quoted (its quotes doubled) only when it
// holds a comma, a quote or a line break.
#include <QByteArray>
#include <QString>

class QAbstractItemModel;

namespace ResultsCsv {
QString field(const QString &text);
// The model's horizontal headers and cells, as `role` gives them.
QByteArray fromModel(const QAbstractItemModel &model, int role);
// Writes the bytes to a file beside the target and puts it in place only when
// every byte reached the disk: a failed write leaves nothing, or the old file.
bool save(const QString &path, const QByteArray &bytes);
} // namespace ResultsCsv

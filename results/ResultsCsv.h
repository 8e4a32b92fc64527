// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results as CSV text a Polish spreadsheet opens as it is: UTF-8 with a
// byte-order mark, fields separated by semicolons (the comma is the Polish
// decimal sign), dates as YYYY-MM-DD, one header row, rows ended by CR LF,
// and a field quoted (its quotes doubled) only when it holds a semicolon, a
// quote or a line break. Every row starts with the child's name.
#include "history/HistoryStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;

namespace ResultsCsv {
QString field(const QString &text);
// A header and rows as the file's bytes, byte-order mark first.
QByteArray fromRows(const QStringList &header, const std::vector<QStringList> &rows);
// The model's horizontal headers and cells, as `role` gives them, after a
// first column "Dziecko" with the child's name.
QByteArray fromModel(const QAbstractItemModel &model, int role, const QString &child);
// A child's history, one exercise a row, oldest first.
QByteArray fromHistory(const std::vector<HistoryStore::Exercise> &history, const QString &child);
// Writes the bytes to a file beside the target and puts it in place only when
// every byte reached the disk: a failed write leaves nothing, or the old file.
// A target that is not a regular file (a FIFO, a device, a folder, a link to
// one or a broken link) is refused.
bool save(const QString &path, const QByteArray &bytes);
} // namespace ResultsCsv

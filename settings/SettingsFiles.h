// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings files "Zasoby/Ustawienia01.cfg" (the 42 exercise rows) and
// "Zasoby/Ustawienia02.cfg" (the eight switches), and the conversions between
// the rows and their records, shared by the files and by "Anuluj".
#include "settings/SettingsRecords.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class TOpisEx;

namespace SettingsFiles {
using Rows = std::array<TOpisEx *, kExerciseCount + 1>; // Rows[1..42]

inline constexpr int kTableSize = 252;
inline constexpr int kSwitchesSize = 8;

// "Zasoby" + separator + the file's name, relative to the current directory.
QString folder();
QString tablePath();
QString switchesPath();

// Fills a table from the rows, exercise 1 first.
void RowsToTable(const Rows &rows, TExerciseTable &table);
// Applies a table to the rows, exercise 1 first: the four boxes, then the
// frequency text. A control that already has the value is left alone.
void TableToRows(const TExerciseTable &table, const Rows &rows);

// The bytes of a record and back. Reading takes the first bytes and ignores
// the rest; it refuses input too short, a frequency that is not one digit
// "1".."9", and switches that select no reward, none of which the program
// itself ever writes.
QByteArray tableBytes(const TExerciseTable &table);
QByteArray switchesBytes(const TSwitchesRecord &record);
std::optional<TExerciseTable> parseTable(const QByteArray &bytes);
std::optional<TSwitchesRecord> parseSwitches(const QByteArray &bytes);

// The two files as one set, each file's bytes or nothing.
struct Set {
    std::optional<QByteArray> table;
    std::optional<QByteArray> switches;
};
// Which files of a save went to disk whole.
struct Saved {
    bool table = false;
    bool switches = false;
};

// Saves the files of the set that hold bytes into the folder; a file left out
// is not touched. Saves and loads of one folder take turns (a lock file), a
// save interrupted earlier is finished or undone first, and both new files are
// written and flushed before either replaces its old one, so a file is always
// whole, old or new. Where the folder takes no new files but the files can be
// written, they are overwritten in place. A file that failed keeps its old
// bytes. `step`, when given, is called between the steps of the save.
Saved saveSet(const QString &folder, const Set &set, const std::function<void()> &step = {});
// Reads the first kTableSize and kSwitchesSize bytes of the two files, each
// only when it is a regular file that could be read.
Set loadSet(const QString &folder);

// Opens a file for reading only when it is a regular file, never waiting on
// it: a FIFO or a device opened for reading can block for ever.
bool openRegularFile(QFile &file);
} // namespace SettingsFiles

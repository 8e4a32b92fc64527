#pragma once
// The settings files "Zasoby/Ustawienia01.cfg" (the 42 exercise rows) and
// "Zasoby/Ustawienia02.cfg" (the eight switches), and the conversions between
// the rows and their records, shared by the files and by "Anuluj".
#include "settings/SettingsRecords.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

class TOpisEx;

namespace SettingsFiles {
using Rows = std::array<TOpisEx *, 43>; // Rows[1..42]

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

// Writes the bytes to the file in one piece: on failure the old file stays.
bool writeFile(const QString &path, const QByteArray &bytes);
// Reads at most maxBytes from the file; nothing when it cannot be opened.
std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes);
} // namespace SettingsFiles

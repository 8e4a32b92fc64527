// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings files "Zasoby/Ustawienia01.cfg" (the 42 exercise rows) and
// "Zasoby/Ustawienia02.cfg" (the eight switches), and the settings value's
// part that they hold.
#include "core/Settings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace SettingsFiles {
inline constexpr int kTableSize = 252;
inline constexpr int kSwitchesSize = 8;

// "Zasoby" + separator + the file's name, relative to the current directory.
QString folder();
QString tablePath();
QString switchesPath();

// The bytes of a record and back. Reading takes the first bytes and ignores
// the rest; it refuses input too short, a frequency that is not one digit
// "1".."9", and switches that select no reward, none of which the program
// itself ever writes.
QByteArray tableBytes(const TExerciseTable &table);
QByteArray switchesBytes(const TSwitchesRecord &record);
std::optional<TExerciseTable> parseTable(const QByteArray &bytes);
std::optional<TSwitchesRecord> parseSwitches(const QByteArray &bytes);

// Each file of a set the program saves carries, after its record, the same
// stamp: "ZSET" and the first eight bytes of the SHA-256 of both records, the
// table's first. Readers take the records' first bytes and ignore what
// follows (older versions of the program do too), so the files stay readable
// both ways; a pair whose stamps do not match both records is a mixed set,
// left by a save interrupted between its two files. Files with no stamp at all
// (saved by an older version) are taken as one set.
inline constexpr int kStampSize = 12;
QByteArray stamp(const QByteArray &table, const QByteArray &switches);

// The two files as one set: each file's record (its first bytes, the stamp
// left off) or nothing, and whether the files' stamps say they belong to
// different saves.
struct Set {
    std::optional<QByteArray> table;
    std::optional<QByteArray> switches;
    bool mixed = false;
};
// The two files of a settings value.
Set setOf(const Settings &settings);
// The value with both files of the set applied, the rest (ball colour,
// picture) kept from `base`; nothing when either file is missing or unsound,
// or the set is mixed, so that a load applies both files or neither.
std::optional<Settings> applySet(const Set &set, const Settings &base);

// Which files of a save went to disk whole. A save replaces both or neither.
struct Saved {
    bool table = false;
    bool switches = false;
};

// How a save or load waits a moment for another program's save or load of the
// same folder: the settings window keeps painting and answering meanwhile.
// Left out, the thread sleeps.
using Pause = std::function<void(int ms)>;

// Saves the set into the folder, replacing both files or neither. A part the
// set leaves out keeps the record on disk (stamped anew with the other). Saves
// and loads of one folder take turns (a lock file, checked before it is read:
// a FIFO, a directory, a link or a huge file in its place is no lock, and an
// empty one older than a second is stale), a save interrupted earlier is
// finished or undone first, and both new files are written and flushed before
// either replaces its old one; should the second fail, the first is put back.
// A file the user marked read-only, or a folder in a file's place, fails the
// save before anything is written. Where the folder takes no new files but the
// files can be written, they are overwritten in place, and the stamps tell a
// set mixed by an interruption. `step`, when given, is called between the
// steps of the save.
Saved saveSet(const QString &folder, const Set &set, const std::function<void()> &step = {}, const Pause &pause = {});
// Reads the records and stamps of the two files, each only when it is a
// regular file that could be read.
Set loadSet(const QString &folder, const Pause &pause = {});

// Opens a file for reading only when it is a regular file, never waiting on
// it: a FIFO or a device opened for reading can block for ever.
bool openRegularFile(QFile &file);
} // namespace SettingsFiles

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Catalogue.h"
#include "settings/SettingsFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isDigit1to9(std::uint8_t c) { return c >= '1' && c <= '9'; }

// The table file and the switches file, in the order a save replaces them.
const char *const kNames[2] = {"Ustawienia01.cfg", "Ustawienia02.cfg"};
// A new file is written beside its old one under this suffix, then renamed
// over it. Only a save holding the lock writes these, so one name will do.
const char *const kNewSuffix = ".nowy";
// A copy of the old table, kept while a save replaces the pair, so that the
// table can be put back should the switches fail.
const char *const kOldSuffix = ".stary";
// Saves and loads of one folder take turns through this lock file.
const char *const kLockName = "Ustawienia.lock";
// How long a save or load waits for another program's save or load, in small
// pauses; both take milliseconds. A lock held longer is stuck.
constexpr int kLockPatienceMs = 2000;
constexpr int kLockPauseMs = 20;
// A lock whose holder wrote nothing into it (killed between creating and
// writing it) is stale after this long.
constexpr int kStaleLockMs = 1000;
// The largest lock file taken as one: a lock holds a process number, a
// program name and a host name.
constexpr off_t kLockMaxSize = 4096;

QString inFolder(const QString &folder, const char *name) { return QDir(folder).filePath(QString::fromLatin1(name)); }
QString newPath(const QString &folder, int i) { return inFolder(folder, kNames[i]) + QLatin1String(kNewSuffix); }
QString oldPath(const QString &folder) { return inFolder(folder, kNames[0]) + QLatin1String(kOldSuffix); }

// A name for the file system calls. QFile::encodeName gives the bytes Qt
// itself would use for the same name.
QByteArray native(const QString &path) { return QFile::encodeName(path); }

// Opens without waiting (O_NONBLOCK) and refuses anything but a regular file;
// what was opened is checked, not the name, which may change in between.
int openRegular(const QString &path, int flags)
{
    const int fd = ::open(native(path).constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Every byte, or false: a short write (a full disk, a file size limit) is a
// failure, never a file quietly cut short.
bool writeWhole(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Writes, flushes to the disk and closes; any failure on the way counts,
// closing included (some file systems report a failed write only there).
bool writeSyncClose(int fd, const QByteArray &bytes, bool truncate)
{
    bool ok = writeWhole(fd, bytes);
    ok = ok && (!truncate || ::ftruncate(fd, off_t(bytes.size())) == 0);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void step(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

// Makes a lock path safe for QLockFile, which opens and reads an existing
// lock file to judge whether it is stale: a FIFO there would block it for
// ever, a huge file would be read whole. Anything but a small regular file of
// this user is no lock of this program and goes; a path that cannot be made
// safe is refused. (Only who can write the folder can change the path in the
// meantime, and the folders are the user's own.)
bool clearLockPath(const QString &path)
{
    const QByteArray name = native(path);
    struct stat st {
    };
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISDIR(st.st_mode))
        return ::rmdir(name.constData()) == 0;
    if (S_ISREG(st.st_mode) && st.st_uid != ::geteuid())
        return false; // somebody else's: neither read nor removed
    if (S_ISREG(st.st_mode) && st.st_size <= kLockMaxSize)
        return true;
    return ::unlink(name.constData()) == 0;
}

// The user's runtime folder (XDG_RUNTIME_DIR) when it is one only the user can
// write: an absolute path to a folder of this user that nobody else may enter.
QString privateRuntimeFolder()
{
    const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {
    };
    if (!QDir::isAbsolutePath(path) || ::lstat(native(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
        || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return {};
    return path;
}

// The lock of one folder's settings. It lives in the folder; where the folder
// takes no new files, in the user's private runtime folder under a name drawn
// from the folder's path, so that programs saving in place still take turns.
// Never in the shared temporary folder, where another user could plant it.
class SetLock
{
public:
    SetLock(const QString &folder, const SettingsFiles::Pause &pause)
    {
        QStringList paths{inFolder(folder, kLockName)};
        if (const QString runtime = privateRuntimeFolder(); !runtime.isEmpty())
            paths << QDir(runtime).filePath(
                QStringLiteral("zirbel-ustawienia-")
                + QString::fromLatin1(
                    QCryptographicHash::hash(native(QFileInfo(folder).canonicalFilePath()), QCryptographicHash::Sha1)
                        .toHex()
                        .left(16))
                + QStringLiteral(".lock"));
        // The runtime folder only for a folder that takes no new files: a
        // lock that cannot be made safe, or is stuck, fails the save.
        for (const QString &path : paths) {
            m_state = tryPath(path, pause);
            if (m_state != State::Closed)
                break;
        }
        if (m_state != State::Held)
            m_lock.reset();
    }
    bool held() const { return m_state == State::Held; }
    bool busy() const { return m_state == State::Busy; }

private:
    // Closed: the folder takes no new file; Refused: the path cannot be made
    // safe to lock.
    enum class State { Held, Busy, Closed, Refused };

    State tryPath(const QString &path, const SettingsFiles::Pause &pause)
    {
        m_lock = std::make_unique<QLockFile>(path);
        m_lock->setStaleLockTime(kStaleLockMs);
        for (int waited = 0;; waited += kLockPauseMs) {
            // QLockFile also reads "<lock>.rmlock" while it removes a stale lock.
            if (!clearLockPath(path) || !clearLockPath(path + QStringLiteral(".rmlock")))
                return State::Refused;
            if (m_lock->tryLock(0))
                return State::Held;
            if (m_lock->error() == QLockFile::PermissionError)
                return State::Closed;
            if (m_lock->error() != QLockFile::LockFailedError)
                return State::Refused;
            if (waited >= kLockPatienceMs)
                return State::Busy;
            if (pause)
                pause(kLockPauseMs);
            else
                ::usleep(kLockPauseMs * 1000);
        }
    }

    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Refused;
};

// A whole, sound switches file waiting under its new name whose stamp says it
// belongs with the table now in place (or, unstamped, from a save that wrote
// the switches alone).
bool newSwitchesFinishTheSet(const QString &folder)
{
    QFile file(newPath(folder, 1));
    if (!SettingsFiles::openRegularFile(file))
        return false;
    const QByteArray bytes = file.read(SettingsFiles::kSwitchesSize + SettingsFiles::kStampSize + 1);
    const QByteArray record = bytes.left(SettingsFiles::kSwitchesSize);
    if (!SettingsFiles::parseSwitches(record))
        return false;
    if (bytes.size() == SettingsFiles::kSwitchesSize)
        return true;
    if (bytes.size() != SettingsFiles::kSwitchesSize + SettingsFiles::kStampSize)
        return false;
    QFile table(inFolder(folder, kNames[0]));
    return SettingsFiles::openRegularFile(table)
           && bytes.mid(SettingsFiles::kSwitchesSize)
                  == SettingsFiles::stamp(table.read(SettingsFiles::kTableSize), record);
}

// Old temporaries of an earlier way of saving: the file's name, a dot and six
// random letters. A suffix of one case could be a name the adult gave a copy,
// so those are left alone.
bool strayOldTemporary(const QFileInfo &entry)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Ustawienia0[12]\\.cfg\\.(?=.*[a-z])(?=.*[A-Z])[A-Za-z]{6}$"));
    return entry.isFile() && !entry.isSymLink() && entry.size() <= SettingsFiles::kTableSize
           && pattern.match(entry.fileName()).hasMatch();
}

// Finishes or undoes a save that was stopped (the program killed, the power
// gone) before the next save or load reads or replaces anything. A save
// writes the new table, then the new switches, then renames the table, then
// the switches: a new switches file without a new table file beside it
// means the table is already in place, and the set is finished by renaming
// the switches too. Anything else waiting under a new name is not yet part of
// any set and goes.
void settle(const QString &folder)
{
    const QString newTable = newPath(folder, 0);
    const QString newSwitches = newPath(folder, 1);
    if (!QFileInfo::exists(newTable) && newSwitchesFinishTheSet(folder))
        ::rename(native(newSwitches).constData(), native(inFolder(folder, kNames[1])).constData());
    ::unlink(native(newTable).constData());
    ::unlink(native(newSwitches).constData());
    ::unlink(native(oldPath(folder)).constData());
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("Ustawienia0?.cfg.*")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries)
        if (strayOldTemporary(entry))
            ::unlink(native(entry.filePath()).constData());
}

// Whether a save may put a file at the name: a folder there cannot be
// replaced by a rename, and a file the user marked read-only is kept as the
// user wants. A FIFO, link or device there is no settings file and is replaced.
bool mayReplace(const QString &path)
{
    struct stat st {
    };
    if (::lstat(native(path).constData(), &st) != 0)
        return errno == ENOENT;
    return !S_ISDIR(st.st_mode) && !(S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0);
}

enum class Prepared { Written, FolderClosed, Failed };

// Writes the new bytes under the new name and flushes them. A folder that
// takes no new files leaves the file to be overwritten in place.
Prepared prepare(const QString &folder, int i, const QByteArray &bytes, const std::function<void()> &hook)
{
    const QString path = newPath(folder, i);
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? Prepared::FolderClosed : Prepared::Failed;
    struct stat old {
    };
    if (::stat(native(inFolder(folder, kNames[i])).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777); // the new file keeps the old one's permissions
    step(hook);
    if (!writeSyncClose(fd, bytes, false)) {
        ::unlink(native(path).constData());
        return Prepared::Failed;
    }
    step(hook);
    return Prepared::Written;
}

// Renames both new files over the old ones, the table first. Should the
// switches fail, the old table (kept under another name meanwhile) goes back,
// or the new one goes where there was none. A save killed in between is
// finished by the next one (`settle`).
bool replacePair(const QString &folder, const bool present[2], const std::function<void()> &hook)
{
    const QByteArray table = native(inFolder(folder, kNames[0]));
    const QByteArray old = native(oldPath(folder));
    const bool pair = present[0] && present[1];
    bool haveOld = false;
    if (pair) {
        haveOld = ::link(table.constData(), old.constData()) == 0;
        if (!haveOld && errno != ENOENT)
            return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (!present[i])
            continue;
        if (::rename(native(newPath(folder, i)).constData(), native(inFolder(folder, kNames[i])).constData()) != 0) {
            if (i == 1 && present[0]) {
                if (haveOld)
                    ::rename(old.constData(), table.constData());
                else
                    ::unlink(table.constData());
            }
            return false;
        }
        step(hook);
    }
    if (haveOld)
        ::unlink(old.constData());
    return true;
}

// Overwrites existing regular files without truncating them first: a write
// that fails part way leaves at worst a mixture (which the stamps show), never
// an empty file. Both files are opened before either is written; should the
// second fail, the first gets its old bytes back. Only for a folder where no
// new file can be made; there is nothing better there.
bool overwritePair(const QString &folder, const QByteArray bytes[2], const bool present[2],
                   const std::function<void()> &hook)
{
    int fds[2] = {-1, -1};
    QByteArray old[2];
    bool opened = true;
    for (int i = 0; i < 2 && opened; ++i) {
        if (!present[i])
            continue;
        fds[i] = openRegular(inFolder(folder, kNames[i]), O_RDWR | O_NOFOLLOW);
        opened = fds[i] >= 0;
        if (opened) {
            old[i].resize(kLockMaxSize);
            const ssize_t n = ::pread(fds[i], old[i].data(), std::size_t(old[i].size()), 0);
            old[i].resize(n > 0 ? qsizetype(n) : 0);
        }
    }
    if (!opened) {
        for (const int fd : fds)
            if (fd >= 0)
                ::close(fd);
        return false;
    }
    bool written[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (!present[i])
            continue;
        written[i] = writeSyncClose(fds[i], bytes[i], true);
        fds[i] = -1;
        if (!written[i]) {
            for (int j = i + 1; j < 2; ++j)
                if (fds[j] >= 0)
                    ::close(fds[j]);
            if (i == 1 && written[0]) {
                const int fd = openRegular(inFolder(folder, kNames[0]), O_WRONLY | O_NOFOLLOW);
                if (fd >= 0)
                    writeSyncClose(fd, old[0], true);
            }
            return false;
        }
        step(hook);
    }
    return true;
}

// The records of the two files, and whether their stamps say they belong to
// different saves.
SettingsFiles::Set readRecords(const QString &folder)
{
    const qint64 sizes[2] = {SettingsFiles::kTableSize, SettingsFiles::kSwitchesSize};
    std::optional<QByteArray> records[2];
    QByteArray stamps[2];
    for (int i = 0; i < 2; ++i) {
        QFile file(inFolder(folder, kNames[i]));
        if (!SettingsFiles::openRegularFile(file))
            continue;
        const QByteArray bytes = file.read(sizes[i] + SettingsFiles::kStampSize);
        if (file.error() != QFileDevice::NoError)
            continue;
        records[i] = bytes.left(sizes[i]);
        stamps[i] = bytes.mid(sizes[i]);
    }
    bool mixed = false;
    if (records[0] && records[1]) {
        const auto stamped = [](const QByteArray &s) {
            return s.size() == SettingsFiles::kStampSize && s.startsWith(QByteArrayLiteral("ZSET"));
        };
        if (stamped(stamps[0]) || stamped(stamps[1]))
            mixed = stamps[0] != stamps[1] || stamps[0] != SettingsFiles::stamp(*records[0], *records[1]);
    }
    return {records[0], records[1], mixed};
}

// The renames reach the disk with the folder's own entry.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

QString SettingsFiles::folder() { return QStringLiteral("Zasoby"); }

QString SettingsFiles::tablePath() { return folder() + QDir::separator() + QLatin1String(kNames[0]); }

QString SettingsFiles::switchesPath() { return folder() + QDir::separator() + QLatin1String(kNames[1]); }

QByteArray SettingsFiles::tableBytes(const TExerciseTable &table)
{
    return QByteArray(reinterpret_cast<const char *>(table.data()), kTableSize);
}

QByteArray SettingsFiles::switchesBytes(const TSwitchesRecord &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), kSwitchesSize);
}

std::optional<TExerciseTable> SettingsFiles::parseTable(const QByteArray &bytes)
{
    if (bytes.size() < kTableSize)
        return std::nullopt;
    TExerciseTable table;
    std::memcpy(table.data(), bytes.constData(), kTableSize);
    for (const TExerciseRecord &r : table)
        if (r.FreqLength != 1 || !isDigit1to9(r.FreqChar))
            return std::nullopt;
    return table;
}

std::optional<TSwitchesRecord> SettingsFiles::parseSwitches(const QByteArray &bytes)
{
    if (bytes.size() < kSwitchesSize)
        return std::nullopt;
    TSwitchesRecord record;
    std::memcpy(&record, bytes.constData(), kSwitchesSize);
    if (!record.RewardApplause && !record.RewardTada && !record.RewardAlternate && !record.RewardNone)
        return std::nullopt;
    return record;
}

SettingsFiles::Set SettingsFiles::setOf(const Settings &settings)
{
    return Set{tableBytes(settings.exercises), switchesBytes(settings.switches)};
}

std::optional<Settings> SettingsFiles::applySet(const Set &set, const Settings &base)
{
    if (set.mixed)
        return std::nullopt;
    const auto table = set.table ? parseTable(*set.table) : std::nullopt;
    const auto switches = set.switches ? parseSwitches(*set.switches) : std::nullopt;
    if (!table || !switches)
        return std::nullopt;
    Settings s = base;
    s.exercises = *table;
    s.switches = *switches;
    // One reward, as the window shows it.
    s.setReward(s.reward());
    return s;
}

QByteArray SettingsFiles::stamp(const QByteArray &table, const QByteArray &switches)
{
    return QByteArrayLiteral("ZSET") + QCryptographicHash::hash(table + switches, QCryptographicHash::Sha256).left(8);
}

SettingsFiles::Saved SettingsFiles::saveSet(const QString &folder, const Set &set, const std::function<void()> &hook,
                                            const Pause &pause)
{
    const SetLock lock(folder, pause);
    if (!lock.held())
        return {};
    step(hook);
    settle(folder);
    step(hook);
    // A part the set leaves out keeps its record, so that the pair is stamped
    // as one.
    const Set disk = set.table && set.switches ? Set{} : readRecords(folder);
    const std::optional<QByteArray> records[2] = {set.table ? set.table : disk.table,
                                                  set.switches ? set.switches : disk.switches};
    const bool present[2] = {records[0].has_value(), records[1].has_value()};
    const QByteArray stamp = present[0] && present[1] ? SettingsFiles::stamp(*records[0], *records[1]) : QByteArray();
    QByteArray bytes[2];
    for (int i = 0; i < 2; ++i) {
        if (!present[i])
            continue;
        if (!mayReplace(inFolder(folder, kNames[i])))
            return {};
        bytes[i] = *records[i] + stamp;
    }
    int written = 0, closed = 0;
    for (int i = 0; i < 2; ++i) {
        if (!present[i])
            continue;
        const Prepared p = prepare(folder, i, bytes[i], hook);
        written += p == Prepared::Written;
        closed += p == Prepared::FolderClosed;
        if (p == Prepared::Failed)
            break;
    }
    const int wanted = int(present[0]) + int(present[1]);
    bool ok = false;
    if (wanted > 0 && written == wanted) {
        ok = replacePair(folder, present, hook);
    } else if (wanted > 0 && closed == wanted) {
        ok = overwritePair(folder, bytes, present, hook);
    }
    if (!ok)
        for (int i = 0; i < 2; ++i)
            ::unlink(native(newPath(folder, i)).constData());
    syncFolder(folder);
    return {ok, ok};
}

SettingsFiles::Set SettingsFiles::loadSet(const QString &folder, const Pause &pause)
{
    const SetLock lock(folder, pause);
    // Another program holding the lock this long is stuck half way through a
    // save: its files are no set to read. Where no lock can be made at all,
    // this user's saves are refused too, and reading unlocked is all there is.
    if (lock.busy())
        return {};
    if (lock.held())
        settle(folder);
    return readRecords(folder);
}

bool SettingsFiles::openRegularFile(QFile &file)
{
    const int fd = openRegular(file.fileName(), O_RDONLY);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

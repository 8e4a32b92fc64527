// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Catalogue.h"
#include "settings/SettingsFiles.h"

#include "settings/u_topisex.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::uint8_t flag(const QCheckBox *b) { return b->isChecked() ? 1 : 0; }

// Sets a box as the user would; one that already has the value reacts to nothing.
void setBox(QCheckBox *b, std::uint8_t byte)
{
    const bool on = byte != 0;
    if (b->isChecked() != on)
        b->setChecked(on);
}

bool isDigit1to9(std::uint8_t c) { return c >= '1' && c <= '9'; }

// The table file and the switches file, in the order a save replaces them.
const char *const kNames[2] = {"Ustawienia01.cfg", "Ustawienia02.cfg"};
// A new file is written beside its old one under this suffix, then renamed
// over it. Only a save holding the lock writes these, so one name will do.
const char *const kNewSuffix = ".nowy";
// Saves and loads of one folder take turns through this lock file.
const char *const kLockName = "Ustawienia.lock";
// How long a save or load waits for another program's save or load; both
// take milliseconds.
constexpr int kLockWaitMs = 5000;

QString inFolder(const QString &folder, const char *name) { return QDir(folder).filePath(QString::fromLatin1(name)); }
QString newPath(const QString &folder, int i) { return inFolder(folder, kNames[i]) + QLatin1String(kNewSuffix); }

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

// The lock of one folder's settings. It lives in the folder; where the folder
// takes no new files, in the temporary folder under a name drawn from the
// folder's path, so that programs saving in place still take turns.
class SetLock
{
public:
    enum class State { Held, Busy, Nowhere };

    explicit SetLock(const QString &folder)
    {
        const QString elsewhere = QDir::temp().filePath(
            QStringLiteral("zirbel-ustawienia-")
            + QString::fromLatin1(
                QCryptographicHash::hash(native(QFileInfo(folder).canonicalFilePath()), QCryptographicHash::Sha1)
                    .toHex()
                    .left(16))
            + QStringLiteral(".lock"));
        for (const QString &path : {inFolder(folder, kLockName), elsewhere}) {
            m_lock = std::make_unique<QLockFile>(path);
            if (m_lock->tryLock(kLockWaitMs)) {
                m_state = State::Held;
                return;
            }
            if (m_lock->error() == QLockFile::LockFailedError) {
                m_state = State::Busy;
                return;
            }
        }
        m_lock.reset();
        m_state = State::Nowhere;
    }
    State state() const { return m_state; }

private:
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Nowhere;
};

// A whole, sound switches record waiting under its new name.
bool soundNewSwitches(const QString &path)
{
    QFile file(path);
    if (!SettingsFiles::openRegularFile(file))
        return false;
    const QByteArray bytes = file.read(SettingsFiles::kSwitchesSize + 1);
    return bytes.size() == SettingsFiles::kSwitchesSize && SettingsFiles::parseSwitches(bytes);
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
    if (!QFileInfo::exists(newTable) && soundNewSwitches(newSwitches))
        ::rename(native(newSwitches).constData(), native(inFolder(folder, kNames[1])).constData());
    ::unlink(native(newTable).constData());
    ::unlink(native(newSwitches).constData());
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("Ustawienia0?.cfg.*")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries)
        if (strayOldTemporary(entry))
            ::unlink(native(entry.filePath()).constData());
}

// One file of a save, between writing its new bytes and putting them in place.
struct Pending {
    enum class Way { None, Rename, InPlace } way = Way::None;
    QByteArray bytes;
};

// Writes the new bytes under the new name and flushes them. A folder that
// takes no new files leaves the file to be overwritten in place.
Pending prepare(const QString &folder, int i, const QByteArray &bytes, const std::function<void()> &hook)
{
    const QString path = newPath(folder, i);
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const bool folderClosed = errno == EACCES || errno == EPERM || errno == EROFS;
        return {folderClosed ? Pending::Way::InPlace : Pending::Way::None, bytes};
    }
    struct stat old {
    };
    if (::stat(native(inFolder(folder, kNames[i])).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777); // the new file keeps the old one's permissions
    step(hook);
    if (!writeSyncClose(fd, bytes, false)) {
        ::unlink(native(path).constData());
        return {};
    }
    step(hook);
    return {Pending::Way::Rename, bytes};
}

// Overwrites an existing regular file without truncating it first: a write
// that fails part way leaves at worst a mixture, never an empty file. Only
// for a folder where no new file can be made; there is nothing better there.
bool overwriteInPlace(const QString &path, const QByteArray &bytes)
{
    const int fd = openRegular(path, O_WRONLY | O_NOFOLLOW);
    return fd >= 0 && writeSyncClose(fd, bytes, true);
}

bool replace(const QString &folder, int i, const Pending &pending)
{
    const QString path = inFolder(folder, kNames[i]);
    switch (pending.way) {
    case Pending::Way::Rename:
        if (::rename(native(newPath(folder, i)).constData(), native(path).constData()) == 0)
            return true;
        ::unlink(native(newPath(folder, i)).constData());
        return false;
    case Pending::Way::InPlace:
        return overwriteInPlace(path, pending.bytes);
    case Pending::Way::None:
        break;
    }
    return false;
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

void SettingsFiles::RowsToTable(const Rows &rows, TExerciseTable &table)
{
    for (std::size_t k = 1; k <= std::size_t(kExerciseCount); ++k) {
        const TOpisEx *row = rows[k];
        TExerciseRecord &r = table[k - 1];
        r.Include = flag(row->cbInclude);
        r.Hint = flag(row->cbPodp);
        r.Voice = flag(row->cbGlos);
        r.Text = flag(row->cbTekst);
        // Room for one character: the first one of the frequency text.
        const QByteArray freq = row->edFreq->text().toLatin1().left(1);
        r.FreqLength = std::uint8_t(freq.size());
        r.FreqChar = freq.isEmpty() ? 0 : std::uint8_t(freq[0]);
    }
}

void SettingsFiles::TableToRows(const TExerciseTable &table, const Rows &rows)
{
    for (std::size_t k = 1; k <= std::size_t(kExerciseCount); ++k) {
        TOpisEx *row = rows[k];
        const TExerciseRecord &r = table[k - 1];
        setBox(row->cbInclude, r.Include);
        setBox(row->cbPodp, r.Hint);
        setBox(row->cbGlos, r.Voice);
        setBox(row->cbTekst, r.Text);
        const QString freq = r.FreqLength == 0 ? QString() : QString(QLatin1Char(char(r.FreqChar)));
        if (row->edFreq->text() != freq)
            row->edFreq->setText(freq);
    }
}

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

SettingsFiles::Saved SettingsFiles::saveSet(const QString &folder, const Set &set, const std::function<void()> &hook)
{
    const SetLock lock(folder);
    if (lock.state() != SetLock::State::Held)
        return {};
    step(hook);
    settle(folder);
    step(hook);
    const std::optional<QByteArray> *files[2] = {&set.table, &set.switches};
    Pending pending[2];
    for (int i = 0; i < 2; ++i)
        if (*files[i])
            pending[i] = prepare(folder, i, **files[i], hook);
    bool done[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (pending[i].way == Pending::Way::None)
            continue;
        done[i] = replace(folder, i, pending[i]);
        step(hook);
    }
    syncFolder(folder);
    return {done[0], done[1]};
}

SettingsFiles::Set SettingsFiles::loadSet(const QString &folder)
{
    const SetLock lock(folder);
    // Another program holding the lock this long is stuck half way through a
    // save: its files are no set to read. Where no lock can be made at all,
    // this user's saves are refused too, and reading unlocked is all there is.
    if (lock.state() == SetLock::State::Busy)
        return {};
    if (lock.state() == SetLock::State::Held)
        settle(folder);
    const qint64 sizes[2] = {kTableSize, kSwitchesSize};
    std::optional<QByteArray> read[2];
    for (int i = 0; i < 2; ++i) {
        QFile file(inFolder(folder, kNames[i]));
        if (!openRegularFile(file))
            continue;
        QByteArray bytes = file.read(sizes[i]);
        if (file.error() == QFileDevice::NoError)
            read[i] = bytes;
    }
    return {read[0], read[1]};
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

#include "settings/SettingsFiles.h"

#include "settings/u_topisex.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSaveFile>
#include <cstring>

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
} // namespace

QString SettingsFiles::folder() { return QStringLiteral("Zasoby"); }

QString SettingsFiles::tablePath() { return folder() + QDir::separator() + QStringLiteral("Ustawienia01.cfg"); }

QString SettingsFiles::switchesPath() { return folder() + QDir::separator() + QStringLiteral("Ustawienia02.cfg"); }

void SettingsFiles::RowsToTable(const Rows &rows, TExerciseTable &table)
{
    for (std::size_t k = 1; k <= 42; ++k) {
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
    for (std::size_t k = 1; k <= 42; ++k) {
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

bool SettingsFiles::writeFile(const QString &path, const QByteArray &bytes)
{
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

std::optional<QByteArray> SettingsFiles::readFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

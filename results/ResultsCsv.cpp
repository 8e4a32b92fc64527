// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsCsv.h"

#include "components/WholeFile.h"

#include <QAbstractItemModel>
#include <algorithm>

// Text free of ';', '"', CR and LF is returned as it is. Otherwise every quote is doubled and the
// whole field is wrapped in quotes: a;"b becomes "a;""b".
QString ResultsCsv::field(const QString &text)
{
    static const QString special = QStringLiteral(";\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray ResultsCsv::fromRows(const QStringList &header, const std::vector<QStringList> &rows)
{
    // U+FEFF at the very start becomes the UTF-8 byte-order mark when the text is encoded at the
    // end.
    QString out = QString(QChar(0xfeff));
    // Each line quotes its fields one by one, joins them with ';', and ends with CR LF, the last
    // line included.
    auto line = [&out](const QStringList &fields) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted << field(f);
        out += quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    line(header);
    for (const QStringList &r : rows)
        line(r);
    // The text is converted to UTF-8 only once, after every line has been appended.
    return out.toUtf8();
}

// Columns and rows are counted under the root index. The child's name goes before every row, and
// "Dziecko" goes before the model's own headers.
QByteArray ResultsCsv::fromModel(const QAbstractItemModel &model, int role, const QString &child)
{
    QStringList header{QStringLiteral("Dziecko")};
    for (int c = 0; c < model.columnCount(); ++c)
        header << model.headerData(c, Qt::Horizontal, role).toString();
    std::vector<QStringList> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row{child};
        for (int c = 0; c < model.columnCount(); ++c)
            row << model.data(model.index(r, c), role).toString();
        rows.push_back(row);
    }
    return fromRows(header, rows);
}

namespace {
// Closed, and any value the switch does not list, fall through to "przerwane".
QString endingText(const HistoryStore::Exercise &e)
{
    switch (e.ending) {
    case HistoryStore::Ending::Solved:
        return QStringLiteral("rozwiązane");
    case HistoryStore::Ending::Skipped:
        return QStringLiteral("pominięte");
    case HistoryStore::Ending::Repeated:
        return QStringLiteral("powtórzone");
    case HistoryStore::Ending::Closed:
        break;
    }
    return QStringLiteral("przerwane");
}

// The hint is filled in only for solved exercises. Hint::None, and any value the switch does not
// list, read "bez podpowiedzi".
QString hintText(const HistoryStore::Exercise &e)
{
    if (!e.solved)
        return QString();
    switch (e.hint) {
    case HistoryStore::Hint::Automatic:
        return QStringLiteral("automatyczna");
    case HistoryStore::Hint::Key:
        return QStringLiteral("klawisz ?");
    case HistoryStore::Hint::None:
        break;
    }
    return QStringLiteral("bez podpowiedzi");
}
} // namespace

// One row per exercise, in the order given. The date and the time of presentation go in separate
// columns, and the time to solution is written only for solved exercises.
QByteArray ResultsCsv::fromHistory(const std::vector<HistoryStore::Exercise> &history, const QString &child)
{
    const QStringList header = {QStringLiteral("Dziecko"),
                                QStringLiteral("Data"),
                                QStringLiteral("Godzina"),
                                QStringLiteral("Sesja"),
                                QStringLiteral("Nr"),
                                QStringLiteral("Przyimek"),
                                QStringLiteral("Polecenie"),
                                QStringLiteral("Zakończenie"),
                                QStringLiteral("Podpowiedź"),
                                QStringLiteral("Czas do rozwiązania [s]"),
                                QStringLiteral("Przeciągnięcia")};
    std::vector<QStringList> rows;
    rows.reserve(history.size());
    for (const auto &e : history)
        rows.push_back({child, e.presentedAt.toString(QStringLiteral("yyyy-MM-dd")),
                        e.presentedAt.toString(QStringLiteral("HH:mm:ss")), QString::number(e.session),
                        QString::number(e.exercise), e.preposition, e.command, endingText(e), hintText(e),
                        e.solved ? QString::number(e.seconds()) : QString(), QString::number(e.drags)});
    return fromRows(header, rows);
}

// The result is that of WholeFile::save.
bool ResultsCsv::save(const QString &path, const QByteArray &bytes) { return WholeFile::save(path, bytes); }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/UWyniki.h"

#include "core/SessionResults.h"
#include "components/MessageSeam.h"
#include "components/SaveDialogSeam.h"
#include "components/ScreenSeam.h"
#include "history/History.h"
#include "results/GroupSummaryModel.h"
#include "results/HistoryTab.h"
#include "results/ResultsCsv.h"
#include "results/ResultsListModel.h"

#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A label with the parent's font made bold.
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Makes a read-only table with no selection, which still takes keyboard focus for reading.
QTableView *makeView(QAbstractItemModel *model, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    // The adult reads them with the keys too: arrows, Page Up/Down, Home and
    // End move through the rows from the top one; Tab goes on to the next control.
    v->setFocusPolicy(Qt::StrongFocus);
    // With Tab navigation inside the view off, Tab moves to the next control instead of the next
    // cell.
    v->setTabKeyNavigation(false);
    // Places the current cell at the top-left whenever rows exist, so arrows and Page keys start
    // from the first row. It runs after every model reset and once now, because a reset clears the
    // current index.
    auto toTop = [v] {
        if (v->model()->rowCount() > 0)
            v->setCurrentIndex(v->model()->index(0, 0));
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, v, toTop);
    toTop();
    v->setAlternatingRowColors(true);
    v->horizontalHeader()->setHighlightSections(false);
    v->verticalHeader()->setHighlightSections(false);
    return v;
}
} // namespace

// Both models and the summary read the same SessionResults. history may be null: then there is no
// history tab, and the saved file's child column is empty.
TFWyniki::TFWyniki(const SessionResults &results, History *history, QWidget *parent)
    : QDialog(parent), m_results(results), m_history(history)
{
    setWindowTitle(QStringLiteral("Wyniki"));
    // With CustomizeWindowHint, the frame shows only the title and the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    groups = new GroupSummaryModel(results, this);
    list = new ResultsListModel(results, this);

    LPodsumowanie = boldLabel(QString(), this);
    LPodsumowanie->setWordWrap(true);

    TVGrupy = makeView(groups, this);
    // The group table has fixed 110-pixel columns and no scroll bars, and sizes itself to its
    // contents. The stretch beside it keeps it from widening to the dialog's width.
    TVGrupy->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TVGrupy->horizontalHeader()->setDefaultSectionSize(110);
    TVGrupy->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TVGrupy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TVGrupy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TVGrupy->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    TVLista = makeView(list, this);
    TVLista->verticalHeader()->hide();
    TVLista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns fit their text, and the command column takes the rest of the width.
    TVLista->horizontalHeader()->setSectionResizeMode(ResultsListModel::Command, QHeaderView::Stretch);

    BZapiszWyniki = new QPushButton(QStringLiteral("Zapisz wyniki"), this);
    BZapiszWyniki->setToolTip(QStringLiteral("zapisanie listy ćwiczeń do pliku CSV"));
    BZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {BZapiszWyniki, BZamknij})
        b->setAutoDefault(false);
    connect(BZapiszWyniki, &QPushButton::clicked, this, [this] { BZapiszWynikiClick(); });
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::accept);

    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(TVGrupy);
    groupRow->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BZapiszWyniki);
    buttons->addWidget(BZamknij);
    // This session's results on the first tab, the child's history on the second.
    auto *session = new QWidget(this);
    auto *layout = new QVBoxLayout(session);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LPodsumowanie);
    layout->addSpacing(6);
    layout->addWidget(boldLabel(QStringLiteral("Według grup ćwiczeń"), this));
    layout->addLayout(groupRow);
    layout->addSpacing(6);
    layout->addWidget(boldLabel(QStringLiteral("Wszystkie ćwiczenia, najnowsze na górze"), this));
    layout->addWidget(TVLista, 1);
    Zakladki = new QTabWidget(this);
    Zakladki->addTab(session, QStringLiteral("Ta sesja"));
    if (history) {
        // The history tab exists only when a History is given. Its title carries the child's name.
        Historia = new HistoryTab(*history, this);
        Zakladki->addTab(Historia, QStringLiteral("Historia: ") + history->childName());
    }
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Zakladki, 1);
    outer->addLayout(buttons);

    // The summary line is rebuilt on every change to the session results.
    auto refresh = [this] { LPodsumowanie->setText(summaryText(m_results)); };
    connect(&results, &SessionResults::changed, this, refresh);
    refresh();
    // Focus starts in the exercise list, so the keys work there as soon as the dialog opens.
    TVLista->setFocus();

    // Room for every column on the largest screen, and within the smallest.
    const QSize screen = ScreenSeam::size();
    // Takes the smaller of 980×720 and the screen minus a margin. On a 1024×768 screen the width
    // is min(980, 984) = 980 and the height is min(720, 688) = 688.
    resize(std::min(980, screen.width() - 40), std::min(720, screen.height() - 80));
}

TFWyniki::~TFWyniki() = default;

// Returns at once. open() shows the dialog window-modal, and WA_DeleteOnClose deletes it on
// closing, so the returned pointer must not be used after the dialog closes.
TFWyniki *TFWyniki::openFor(const SessionResults &results, History *history, QWidget *parent)
{
    auto *w = new TFWyniki(results, history, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->open();
    return w;
}

// Six counts from SessionResults::summary, placed in order into one Polish sentence.
QString TFWyniki::summaryText(const SessionResults &results)
{
    const SessionResults::Counts c = results.summary();
    return QStringLiteral("Pokazane ćwiczenia: %1. Rozwiązane bez podpowiedzi: %2, z podpowiedzią: %3. Pominięte: %4. "
                          "Przerwane: %5. W toku: %6.")
        .arg(c.presented)
        .arg(c.solvedWithoutHint)
        .arg(c.solvedWithHint)
        .arg(c.skipped)
        .arg(c.interrupted)
        .arg(c.running);
}

// The suggested name uses the system date (QDate::currentDate), not a history clock. It is wyniki-
// plus the ISO date in Documents, or in the home folder when that is empty.
void TFWyniki::BZapiszWynikiClick()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = folder + QStringLiteral("/wyniki-") + QDate::currentDate().toString(Qt::ISODate)
                              + QStringLiteral(".csv");
    const QString path = SaveDialogSeam::choose(this, QStringLiteral("Zapisz wyniki"), suggested,
                                                QStringLiteral("Pliki CSV (*.csv);;Wszystkie pliki (*)"));
    if (path.isEmpty())
        return;
    // Written whole or not at all: a file that was there stays as it was.
    const QString child = m_history ? m_history->childName() : QString();
    // Exports the list as it stands, newest first, through ExportRole, so each time also carries
    // its date.
    if (!ResultsCsv::save(path, ResultsCsv::fromModel(*list, ResultsListModel::ExportRole, child))) {
        MessageSeam::warning(this, MessageSeam::lines({QStringLiteral("Nie udało się zapisać wyników do pliku"),
                                                       QDir::toNativeSeparators(path),
                                                       QStringLiteral("Wybierz inny plik lub katalog.")}));
        return;
    }
    MessageSeam::information(this, QStringLiteral("Zapisano."));
}

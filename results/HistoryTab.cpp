// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/HistoryTab.h"

#include "components/MessageSeam.h"
#include "components/SaveDialogSeam.h"
#include "history/History.h"
#include "results/HistoryChart.h"
#include "results/PrepositionStatsModel.h"
#include "results/ResultsCsv.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

// Builds the period choice, the per-preposition table, the chart and the save button, then fills
// them once. After that, refresh runs whenever the period changes or History::recorded fires, so
// exercises recorded while the window is open appear at once.
HistoryTab::HistoryTab(History &history, QWidget *parent) : QWidget(parent), m_history(history)
{
    LDziecko = new QLabel(this);
    QFont bold = LDziecko->font();
    bold.setBold(true);
    LDziecko->setFont(bold);
    LDziecko->setWordWrap(true);
    RBSesja = new QRadioButton(QStringLiteral("ostatnia sesja"), this);
    RBTydzien = new QRadioButton(QStringLiteral("ostatnie 7 dni"), this);
    RBCalosc = new QRadioButton(QStringLiteral("cały czas"), this);
    RBSesja->setChecked(true);
    // toggled fires for both the button switched off and the one switched on. Reacting only to
    // `on` refreshes once per switch.
    for (QRadioButton *r : {RBSesja, RBTydzien, RBCalosc})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                refresh();
        });

    // The model is owned by this tab. refresh replaces all its rows.
    stats = new PrepositionStatsModel(this);
    TVPrzyimki = new QTableView(this);
    TVPrzyimki->setModel(stats);
    TVPrzyimki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVPrzyimki->setSelectionMode(QAbstractItemView::NoSelection);
    TVPrzyimki->setFocusPolicy(Qt::NoFocus);
    TVPrzyimki->setAlternatingRowColors(true);
    TVPrzyimki->verticalHeader()->hide();
    // Every column stretches except the preposition column, which fits its text.
    TVPrzyimki->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TVPrzyimki->horizontalHeader()->setSectionResizeMode(PrepositionStatsModel::Preposition,
                                                         QHeaderView::ResizeToContents);

    Wykres = new HistoryChart(this);

    BZapiszHistorie = new QPushButton(QStringLiteral("Zapisz historię"), this);
    BZapiszHistorie->setToolTip(QStringLiteral("zapisanie całej historii dziecka do pliku CSV"));
    // Without auto-default, Enter in the dialog does not trigger a save.
    BZapiszHistorie->setAutoDefault(false);
    connect(BZapiszHistorie, &QPushButton::clicked, this, [this] { BZapiszHistorieClick(); });

    auto *periods = new QHBoxLayout;
    for (QRadioButton *r : {RBSesja, RBTydzien, RBCalosc})
        periods->addWidget(r);
    periods->addStretch(1);
    periods->addWidget(BZapiszHistorie);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LDziecko);
    layout->addLayout(periods);
    layout->addWidget(TVPrzyimki, 2);
    layout->addWidget(Wykres, 3);

    connect(&history, &History::recorded, this, [this] { refresh(); });
    refresh();
}

// Last seven days or all time when checked. Anything else, including no button checked, means the
// last session.
HistoryStats::Period HistoryTab::period() const
{
    if (RBTydzien->isChecked())
        return HistoryStats::Period::LastSevenDays;
    if (RBCalosc->isChecked())
        return HistoryStats::Period::AllTime;
    return HistoryStats::Period::LastSession;
}

void HistoryTab::refresh()
{
    // A single snapshot of the exercises feeds the table, the chart and the button state, so all
    // three agree.
    const auto all = m_history.exercises();
    // While recording, the label names the child. Otherwise it shows only the first CR
    // LF-separated line of the store's failure text.
    LDziecko->setText(m_history.recording() ? QStringLiteral("Historia: ") + m_history.childName()
                                            : m_history.store().failureText().split(QStringLiteral("\r\n")).front());
    // "Today" comes from the history's own clock, so the seven-day and session periods count from
    // m_history.now(), not from the system date.
    stats->setRows(HistoryStats::table(all, period(), m_history.now().date()));
    Wykres->setDays(HistoryStats::daily(all));
    // An empty history leaves nothing to export, so the button is disabled.
    BZapiszHistorie->setEnabled(!all.empty());
}

// The suggested file goes in Documents, or in the home folder when that is empty, and is named
// historia-, the child's name, today's ISO date and .csv. An empty chosen path returns without
// writing anything.
void HistoryTab::BZapiszHistorieClick()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = folder + QStringLiteral("/historia-") + m_history.childName() + QLatin1Char('-')
                              + m_history.now().date().toString(Qt::ISODate) + QStringLiteral(".csv");
    const QString path = SaveDialogSeam::choose(this, QStringLiteral("Zapisz historię"), suggested,
                                                QStringLiteral("Pliki CSV (*.csv);;Wszystkie pliki (*)"));
    if (path.isEmpty())
        return;
    // The export always holds the whole history, whatever period is selected. On failure the
    // warning gives the native path and advice, and the "Zapisano." note is not shown.
    if (!ResultsCsv::save(path, ResultsCsv::fromHistory(m_history.exercises(), m_history.childName()))) {
        MessageSeam::warning(this, MessageSeam::lines({QStringLiteral("Nie udało się zapisać historii do pliku"),
                                                       QDir::toNativeSeparators(path),
                                                       QStringLiteral("Wybierz inny plik lub katalog.")}));
        return;
    }
    MessageSeam::information(this, QStringLiteral("Zapisano."));
}

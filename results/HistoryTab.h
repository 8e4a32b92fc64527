// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results window's history of the child who plays: per preposition, for
// the last session, the last seven days or all time, how often it was
// presented, solved at the first drag without a hint, solved with a hint,
// skipped, and the median time; the chart of the share solved without a hint
// day by day; and "Zapisz historię", the whole history as a CSV file. Follows
// the history while it is open.
#include "history/HistoryStats.h"

#include <QWidget>

class History;
class HistoryChart;
class PrepositionStatsModel;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

class HistoryTab : public QWidget
{
    Q_OBJECT

public:
    HistoryTab(History &history, QWidget *parent);

    QLabel *LDziecko = nullptr;
    QRadioButton *RBSesja = nullptr;
    QRadioButton *RBTydzien = nullptr;
    QRadioButton *RBCalosc = nullptr;
    QTableView *TVPrzyimki = nullptr;
    HistoryChart *Wykres = nullptr;
    QPushButton *BZapiszHistorie = nullptr;
    PrepositionStatsModel *stats = nullptr;

    HistoryStats::Period period() const;
    void refresh();
    void BZapiszHistorieClick();

private:
    History &m_history;
};

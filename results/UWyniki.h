// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adult's results window "Wyniki": a summary line, a small table per group
// of exercises and the full list of exercises presented, newest first, kept up
// to date while it is open; "Zapisz wyniki" saves the list as a CSV file the
// adult picks. Opened from the settings window; the child never sees it.
#include <QDialog>

class GroupSummaryModel;
class History;
class HistoryTab;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class ResultsListModel;
class SessionResults;

class TFWyniki : public QDialog
{
    Q_OBJECT

public:
    // With a history, a second tab shows the playing child's.
    TFWyniki(const SessionResults &results, History *history, QWidget *parent);
    ~TFWyniki() override;

    // Opens a window over `parent` without waiting for it to close; it is
    // deleted when closed.
    static TFWyniki *openFor(const SessionResults &results, History *history, QWidget *parent);

    // "Pokazane ćwiczenia: 5. Rozwiązane bez podpowiedzi: 2, z podpowiedzią: 1. Pominięte: 1."
    static QString summaryText(const SessionResults &results);

    QLabel *LPodsumowanie = nullptr;
    QTableView *TVGrupy = nullptr;
    QTableView *TVLista = nullptr;
    QPushButton *BZapiszWyniki = nullptr;
    QPushButton *BZamknij = nullptr;
    QTabWidget *Zakladki = nullptr;
    HistoryTab *Historia = nullptr;
    GroupSummaryModel *groups = nullptr;
    ResultsListModel *list = nullptr;

    void BZapiszWynikiClick();

private:
    const SessionResults &m_results;
    History *m_history;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of a child's progress: for each preposition a line of the share
// of its presentations solved without a hint, day by day over the days the
// child played (only days with that preposition have a point). Drawn by Qt
// Charts; clicking a preposition in the legend hides or shows its line.
#include "history/HistoryStats.h"

#include <QChartView>

class HistoryChart : public QChartView
{
    Q_OBJECT

public:
    explicit HistoryChart(QWidget *parent = nullptr);
    void setDays(const std::vector<HistoryStats::Day> &days);
};

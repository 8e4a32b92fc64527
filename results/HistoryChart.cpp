// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/HistoryChart.h"

#include "history/Preposition.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <map>

// The view is built on a new QChart, and setDays empties and refills that same chart each time it
// is called.
HistoryChart::HistoryChart(QWidget *parent) : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(QStringLiteral("Rozwiązane bez podpowiedzi [%] w kolejnych dniach ćwiczeń"));
    chart()->legend()->setAlignment(Qt::AlignRight);
    setMinimumHeight(260);
}

void HistoryChart::setDays(const std::vector<HistoryStats::Day> &days)
{
    QChart *c = chart();
    // Removing the old series and deleting the old axes first lets setDays run on every refresh
    // without piling up lines or axes.
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes())
        c->removeAxis(axis), delete axis;

    auto *x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setTitleText(QStringLiteral("dzień"));
    auto *y = new QValueAxis;
    y->setRange(0, 100);
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%d"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);

    std::map<QString, QLineSeries *> lines;
    // lineOf creates a line for a preposition the first time any day mentions it, and the map keys
    // it by name, so each preposition gets exactly one line whichever day it first appears on.
    auto lineOf = [&](const QString &p) {
        auto &s = lines[p];
        if (!s) {
            s = new QLineSeries;
            s->setName(p);
            s->setPointsVisible(true);
        }
        return s;
    };
    // Day i sits at x = i and is labelled by its date. A preposition absent from a day gets no
    // point there, so its line runs straight between the days it has.
    for (std::size_t i = 0; i < days.size(); ++i) {
        x->append(days[i].day.toString(QStringLiteral("yyyy-MM-dd")), qreal(i));
        for (const auto &[p, share] : days[i].share)
            lineOf(p)->append(qreal(i), share * 100);
    }
    // This pads a quarter step on each side: 3 days give a range of -0.25 to 2.25. With no days
    // the range is still -0.25 to 0.25, so it is never empty.
    x->setRange(-0.25, std::max<qreal>(0.25, qreal(days.size()) - 0.75));
    // In the order the exercises teach them, as the tables list them.
    for (const QString &p : Preposition::all())
        if (auto it = lines.find(p); it != lines.end()) {
            c->addSeries(it->second);
            lines.erase(it);
        }
    // Lines for names that Preposition::all() does not list come after the others, in the map's
    // name order.
    for (auto &[p, s] : lines)
        c->addSeries(s);
    for (QAbstractSeries *s : c->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // A click toggles the marker's series. setVisible(true) keeps the marker in the legend once
    // its line is hidden, and the strike-through shows that the line is off.
    for (QLegendMarker *m : c->legend()->markers()) {
        connect(m, &QLegendMarker::clicked, this, [m] {
            m->series()->setVisible(!m->series()->isVisible());
            m->setVisible(true);
            QFont f = m->font();
            f.setStrikeOut(!m->series()->isVisible());
            m->setFont(f);
        });
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Writes exercises into a history file one by one, as fast as it can, and
// prints the number of each one the store has committed, until it is killed.
// The history store test kills it in the middle of a write.
#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    HistoryStore store(QString::fromLocal8Bit(argv[1]));
    if (!store.usable())
        return 1;
    const qint64 child = store.children().front().id;
    const qint64 session = store.startSession(child, QDateTime::currentDateTime()).value_or(0);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 1;; ++i) {
        HistoryStore::Exercise e;
        e.child = child;
        e.session = session;
        e.presentedAt = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(i);
        e.exercise = 1 + i % 42;
        e.preposition = QStringLiteral("NA");
        e.command = QStringLiteral("exercise %1").arg(i);
        e.ending = HistoryStore::Ending::Solved;
        e.solved = true;
        e.ms = i;
        e.drags = i;
        if (!store.record(e))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}

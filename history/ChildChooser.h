// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first screen when more than one child plays: "Kto ćwiczy?" over one big
// button per child, in the child's colour with the child's name, which a child
// taps (or picks with the arrow keys and Enter or Space). Tells which child was
// chosen and closes.
#include "history/HistoryStore.h"

#include <QWidget>
#include <vector>

class QPushButton;

class ChildChooser : public QWidget
{
    Q_OBJECT

public:
    explicit ChildChooser(const std::vector<HistoryStore::Child> &children, QWidget *parent = nullptr);

    // The children's buttons, in the order given.
    std::vector<QPushButton *> buttons;

signals:
    void chosen(qint64 child);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adult's list of the children who play, "Dzieci": each with a name and a
// colour the child knows as theirs. The adult adds a child, changes a child's
// name or colour, and removes a child (not the one playing now, nor the last
// one); what a removed child did stays in the history. A name typed and
// Enter adds a child. Opened from the settings window.
#include <QColor>
#include <QDialog>
#include <array>

class History;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

class ChildrenDialog : public QDialog
{
    Q_OBJECT

public:
    ChildrenDialog(History &history, QWidget *parent);

    // Opens a window over `parent`; it is deleted when closed.
    static ChildrenDialog *openFor(History &history, QWidget *parent);

    // The colours a child can have: strong, far apart, named in Polish.
    struct Colour {
        QColor colour;
        const char *name;
    };
    static const std::array<Colour, 8> &colours();

    QListWidget *LDzieci = nullptr;
    QLineEdit *edImie = nullptr;
    QButtonGroup *Kolory = nullptr;
    QPushButton *BDodaj = nullptr;
    QPushButton *BZmien = nullptr;
    QPushButton *BUsun = nullptr;
    QPushButton *BZamknij = nullptr;

    void BDodajClick();
    void BZmienClick();
    void BUsunClick();

private:
    void refill(qint64 select);
    void selectionChanged();
    qint64 selectedId() const;
    QColor chosenColour() const;
    // Tells the adult what is wrong with a name; true if it will do.
    bool nameUsable(const QString &name, qint64 except);

    History &m_history;
};

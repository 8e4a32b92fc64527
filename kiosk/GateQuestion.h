// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adult's gate as a question: a number written in Polish words ("Wpisz
// liczbę: dwadzieścia siedem") whose digits the adult types. A reading adult
// answers at once, with the keyboard alone if need be; a child who cannot
// read yet cannot. A wrong answer asks another number. Opened window-modal
// and not waited for: it says accepted() when answered, rejected() when
// given up ("Anuluj", Escape, the window's close button).
#include <QDialog>
#include <random>

class QLabel;
class QLineEdit;
class QPushButton;

class GateQuestion : public QDialog
{
    Q_OBJECT

public:
    // purpose: what the answer opens, one line above the question.
    GateQuestion(const QString &purpose, QWidget *parent);

    // The number asked now, 21 to 99 and never a round ten (two words).
    int number() const { return m_number; }
    // The question as shown: "Wpisz liczbę: " and the number in words.
    QString question() const;

    QLabel *LPurpose = nullptr;
    QLabel *LQuestion = nullptr;
    QLabel *LWrong = nullptr;
    QLineEdit *edAnswer = nullptr;
    QPushButton *BOK = nullptr;
    QPushButton *BAnuluj = nullptr;

    // Draws the numbers from this seed from now on (tests).
    static void seedNumbers(unsigned seed);

private:
    void ask();
    void check();
    int m_number = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/GateQuestion.h"

#include "kiosk/NumberWords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// A single generator for every question, seeded from the system source on first use; seedNumbers
// reseeds it, so the same seed gives the same run of later numbers.
std::mt19937 &numbers()
{
    static std::mt19937 g(QRandomGenerator::system()->generate());
    return g;
}
} // namespace

void GateQuestion::seedNumbers(unsigned seed) { numbers().seed(seed); }

GateQuestion::GateQuestion(const QString &purpose, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dla dorosłych"));
    setWindowModality(Qt::WindowModal);
    // The dialog deletes itself once closed, so anyone keeping a pointer to it needs a guarded one
    // (AdultGate keeps a QPointer).
    setAttribute(Qt::WA_DeleteOnClose);

    LPurpose = new QLabel(purpose, this);
    LPurpose->setWordWrap(true);
    LQuestion = new QLabel(this);
    LQuestion->setWordWrap(true);
    QFont big = LQuestion->font();
    big.setPixelSize(24);
    big.setBold(true);
    LQuestion->setFont(big);
    edAnswer = new QLineEdit(this);
    edAnswer->setFont(big);
    // Only digits, at most three, can be typed. An empty field still passes the validator, and
    // check() counts it as a wrong answer.
    edAnswer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edAnswer));
    edAnswer->setAccessibleName(QStringLiteral("Liczba cyframi"));
    LWrong = new QLabel(QStringLiteral("To nie ta liczba. Spróbuj jeszcze raz."), this);
    LWrong->hide();
    BOK = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is pressed by Enter in the answer field.
    BOK->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    // Buttons big enough for a finger.
    for (QPushButton *b : {BOK, BAnuluj})
        b->setMinimumSize(120, 44);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BOK);
    buttons->addWidget(BAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LPurpose);
    layout->addWidget(LQuestion);
    layout->addWidget(edAnswer);
    layout->addWidget(LWrong);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    // Escape and the window's close button need no connection; QDialog turns them into reject().
    connect(BOK, &QPushButton::clicked, this, [this] { check(); });
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    ask();
}

QString GateQuestion::question() const { return QStringLiteral("Wpisz liczbę: ") + NumberWords::polish(m_number); }

void GateQuestion::ask()
{
    // Draws from 21 to 99 and draws again on a round ten (40 is redrawn), leaving 71 possible
    // numbers, each spoken as two words, e.g. 47 as "czterdzieści siedem".
    do
        m_number = std::uniform_int_distribution<int>(21, 99)(numbers());
    while (m_number % 10 == 0);
    LQuestion->setText(question());
    edAnswer->clear();
    edAnswer->setFocus();
}

void GateQuestion::check()
{
    // The answer is compared as text, so "047" does not match 47.
    if (edAnswer->text() == QString::number(m_number)) {
        accept();
        return;
    }
    // A wrong answer keeps the warning shown and replaces the number with a new one, with the
    // field cleared for a fresh try.
    LWrong->show();
    ask();
}

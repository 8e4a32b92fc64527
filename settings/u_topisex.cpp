// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/u_topisex.h"

#include "app/Catalogue.h"
#include "components/CheckBoxes.h"
#include "settings/UParametry.h"
#include "settings/uframecwiczenia.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The size a check box has when it is made, before anything else is set.
constexpr int kBoxWidth = 90;
constexpr int kBoxHeight = 23;

// Every box starts at 90 by 23 and checked, with its hint as tooltip, then shrinks to its size
// hint.
QCheckBox *makeBox(QWidget *parent, int left, int top, const QString &hint)
{
    auto *b = new QCheckBox(parent);
    b->setGeometry(left, top, kBoxWidth, kBoxHeight);
    b->setChecked(true);
    b->setToolTip(hint);
    // Shrinks to the empty caption, keeping its left edge; every box of the
    // list has the same size, worked out once.
    static const QSize fitted = b->sizeHint();
    b->setGeometry(left, top, fitted.width(), fitted.height());
    return b;
}
} // namespace

TOpisEx::TOpisEx(TFParametry *window, int i) : m_window(window)
{
    QWidget *frame = window->FrCwiczenia->content();
    // Rows sit 40 px apart: row 1 at top 5, row 2 at 45, row 42 at 1645.
    const int T = 40 * i - 35;

    LNazwa = new QLabel(frame);
    LNazwa->setGeometry(10, T, 300, 30);
    // Numbers below 10 get two leading spaces so they line up with two-digit ones, e.g. "  3. "
    // followed by the catalogue text for 3.
    QString caption = (i < 10 ? QStringLiteral("  ") : QString()) + QString::number(i) + QStringLiteral(". ")
                      + Catalogue::text(std::int16_t(i));
    // Rows 1, 9, 26, 33 and 36 are drawn bold; every other row is pushed right by four spaces
    // instead.
    const bool first = i == 1 || i == 9 || i == 26 || i == 33 || i == 36;
    if (first) {
        QFont f = LNazwa->font();
        f.setBold(true);
        LNazwa->setFont(f);
    } else {
        caption = QStringLiteral("    ") + caption;
    }
    if (i == 36 || i == 37)
        caption += QStringLiteral(" (Obrazek)");
    else if (i >= 38)
        caption += QStringLiteral(" (Lampa)");
    LNazwa->setText(caption);

    // The boxes start at the label's right edge, 10 + 300 = 310.
    const int right = LNazwa->x() + LNazwa->width();
    cbInclude = makeBox(frame, right, T, QStringLiteral("czy ćwiczyć?"));
    // Each box sits 2 * (90 / 3) = 60 px right of the one before: 310, 370, 430, 490, and the "-"
    // button at 550.
    cbPodp = makeBox(frame, right + 2 * (kBoxWidth / 3), T, QStringLiteral("podpowiedź"));
    cbGlos = makeBox(frame, cbPodp->x() + 2 * (kBoxWidth / 3), T, QStringLiteral("głos"));
    cbTekst = makeBox(frame, cbGlos->x() + 2 * (kBoxWidth / 3), T, QStringLiteral("wypisz tekst"));

    BFreqDown = new QPushButton(QStringLiteral("-"), frame);
    // The "-" button is 90 / 4 = 22 px wide and 23 high, lowered by 30 / 8 = 3 px.
    BFreqDown->setGeometry(cbTekst->x() + 2 * (kBoxWidth / 3), T + LNazwa->height() / 8, kBoxWidth / 4, kBoxHeight);
    edFreq = new QLineEdit(QStringLiteral("5"), frame);
    // With the "-" button at 550 and 22 wide, the digit starts at 574, is (22 / 8) * 9 = 18 wide
    // and (30 / 10) * 8 = 24 high.
    edFreq->setGeometry(BFreqDown->x() + BFreqDown->width() + 2, T + 2, (BFreqDown->width() / 8) * 9,
                        (LNazwa->height() / 10) * 8);
    QFont ff = edFreq->font();
    ff.setPointSize(8);
    ff.setBold(true);
    edFreq->setFont(ff);
    edFreq->setAlignment(Qt::AlignCenter);
    edFreq->setToolTip(QStringLiteral("częstotliwość występowania"));
    // Disabled, so only "-" and "+" change the digit.
    edFreq->setEnabled(false);
    // Not typed into, but plainly readable.
    QPalette fp = edFreq->palette();
    fp.setColor(QPalette::Disabled, QPalette::Text, fp.color(QPalette::Active, QPalette::Text));
    edFreq->setPalette(fp);
    edFreq->setTextMargins(0, 0, 0, 0);
    BFreqUp = new QPushButton(QStringLiteral("+"), frame);
    // The "+" button follows the digit 3 px on, at 595, with the same size as "-".
    BFreqUp->setGeometry(edFreq->x() + edFreq->width() + 3, T + 3, BFreqDown->width(), BFreqDown->height());
    for (QPushButton *b : {BFreqDown, BFreqUp})
        b->setFocusPolicy(Qt::NoFocus);

    // Handlers come after the initial state, so building a row triggers none.
    QObject::connect(cbInclude, &QCheckBox::toggled, frame, [this] { cbIncludeChange(); });
    QObject::connect(cbPodp, &QCheckBox::toggled, frame, [this] { cbPodpChange(); });
    QObject::connect(cbGlos, &QCheckBox::toggled, frame, [this] { cbGlosChange(); });
    QObject::connect(cbTekst, &QCheckBox::toggled, frame, [this] { cbTekstChange(); });
    QObject::connect(edFreq, &QLineEdit::textChanged, frame, [this] { edFreqChange(); });
    QObject::connect(BFreqDown, &QPushButton::clicked, frame, [this] { BFreqDownClick(); });
    QObject::connect(BFreqUp, &QPushButton::clicked, frame, [this] { BFreqUpClick(); });
}

int TOpisEx::Frequency() const
{
    bool ok = false;
    const int f = edFreq->text().toInt(&ok);
    // Text that is not a number counts as 1, and numbers are clamped, so "12" gives 9 and "0"
    // gives 1.
    return ok ? qBound(1, f, 9) : 1;
}

bool TOpisEx::Included() const { return cbInclude->isChecked(); }

void TOpisEx::boxChange(const QCheckBox *box, QCheckBox *columnBox)
{
    // Any change to a box makes "Anuluj" possible, even if the box is set back again.
    m_window->BAnuluj->setEnabled(true);
    // Quietly, so that no other row changes.
    if (!box->isChecked())
        CheckBoxes::setQuietly(columnBox, false);
}

void TOpisEx::cbIncludeChange() { boxChange(cbInclude, m_window->cbIncludeAll); }

void TOpisEx::cbPodpChange() { boxChange(cbPodp, m_window->cbPodpAll); }

void TOpisEx::cbGlosChange() { boxChange(cbGlos, m_window->cbGlosAll); }

void TOpisEx::cbTekstChange() { boxChange(cbTekst, m_window->cbTekstAll); }

void TOpisEx::edFreqChange()
{
    m_window->BAnuluj->setEnabled(true);
    // Any digit other than 5 unchecks the frequency column box; going back to 5 leaves it
    // unchecked.
    if (edFreq->text() != QStringLiteral("5"))
        CheckBoxes::setQuietly(m_window->cbUsrAll, false);
}

void TOpisEx::BFreqDownClick()
{
    const int f = Frequency();
    // The digit stays within 1..9; setText fires textChanged, so edFreqChange runs and enables
    // "Anuluj".
    if (f > 1)
        edFreq->setText(QString::number(f - 1));
}

void TOpisEx::BFreqUpClick()
{
    const int f = Frequency();
    if (f < 9)
        edFreq->setText(QString::number(f + 1));
}

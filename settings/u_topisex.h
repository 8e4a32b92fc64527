// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One exercise's row in the settings window's exercise list: its number and
// command, four check boxes (Include, Hint, Voice, Text) and a frequency digit
// between "-" and "+". The row's controls are the only store of the exercise's
// settings.
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFParametry;

class TOpisEx
{
public:
    // Builds row i (1..42) of the list on the settings window's frame.
    TOpisEx(TFParametry *window, int i);

    // The frequency digit as a number.
    int Frequency() const;
    bool Included() const;

    QLabel *LNazwa = nullptr;
    QCheckBox *cbInclude = nullptr;
    QCheckBox *cbPodp = nullptr;
    QCheckBox *cbGlos = nullptr;
    QCheckBox *cbTekst = nullptr;
    QLineEdit *edFreq = nullptr;
    QPushButton *BFreqUp = nullptr;
    QPushButton *BFreqDown = nullptr;

    void cbIncludeChange();
    void cbPodpChange();
    void cbGlosChange();
    void cbTekstChange();
    void edFreqChange();
    void BFreqDownClick();
    void BFreqUpClick();

private:
    // A box of the row changed: "Anuluj" becomes possible, and a box that is
    // now unchecked unchecks its column box.
    void boxChange(const QCheckBox *box, QCheckBox *columnBox);
    TFParametry *m_window;
};

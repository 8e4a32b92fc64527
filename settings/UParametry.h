// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adult's settings window "Ustawienia": the exercise list with its column
// boxes, the four key switches, the reward, the ball colour and the picture,
// and the buttons "ZAMKNIJ", "Anuluj", "Domyślne", "Zapisz na Dysk" and
// "Wczytaj z Dysku". It can be left only with "ZAMKNIJ".
#include "settings/SettingsRecords.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFOperacje;
class TFrame1;
class TImage;
class TShape;
class TOpisEx;

class TFParametry : public QDialog
{
public:
    explicit TFParametry(TFOperacje *main, QWidget *parent = nullptr);
    ~TFParametry() override;

    TFOperacje *FOperacje;

    // The exercise list and its header.
    TFrame1 *FrCwiczenia = nullptr;
    QLabel *LCwiczyc = nullptr;
    QLabel *LPodpowiedz = nullptr;
    QLabel *LGlos = nullptr;
    QLabel *LTekst = nullptr;
    QLabel *LFreq = nullptr;
    QCheckBox *cbIncludeAll = nullptr;
    QCheckBox *cbPodpAll = nullptr;
    QCheckBox *cbGlosAll = nullptr;
    QCheckBox *cbTekstAll = nullptr;
    QCheckBox *cbUsrAll = nullptr;
    // The key switches.
    QCheckBox *CBPodpAllow = nullptr;
    QCheckBox *CBAgainAllow = nullptr;
    QCheckBox *CBPominAllow = nullptr;
    QCheckBox *CBReplayAllow = nullptr;
    // The reward.
    QGroupBox *GBNagroda = nullptr;
    QRadioButton *RBOklaski = nullptr;
    QRadioButton *RBTada = nullptr;
    QRadioButton *RBNaprzemian = nullptr;
    QRadioButton *RBNoReward = nullptr;
    // The ball colour.
    QGroupBox *GBPilka = nullptr;
    QRadioButton *RBLime = nullptr;
    QRadioButton *RBMaroon = nullptr;
    QRadioButton *RBRed = nullptr;
    QRadioButton *RBBlack = nullptr;
    // The picture.
    QGroupBox *GBObrazek = nullptr;
    TImage *IPiesek = nullptr;
    TImage *IWidoczek = nullptr;
    TImage *IZdjecie = nullptr;
    QRadioButton *RBPiesek = nullptr;
    QRadioButton *RBWidoczek = nullptr;
    QRadioButton *RBZdjecie = nullptr;
    QPushButton *BZdjecie = nullptr;
    // The buttons.
    QPushButton *BOK = nullptr;
    QPushButton *BAnuluj = nullptr;
    QPushButton *BDefault = nullptr;
    QPushButton *BZapisz = nullptr;
    QPushButton *BWczytaj = nullptr;
    QPushButton *BWyniki = nullptr;
    TShape *SRamkaMala = nullptr;
    TShape *SRamkaDuza = nullptr;

    // The copies taken at every showing, applied back by "Anuluj".
    TExerciseTable SnapshotTable{};
    TSwitchesRecord SnapshotSwitches{};

    // True when no row's Include box is checked.
    bool NoExerciseIncluded() const;
    void SyncAllBoxes();

    // The eight switches to their record and back (offsets 0 to 7 in order).
    void SwitchesToRecord(TSwitchesRecord &record) const;
    void RecordToSwitches(const TSwitchesRecord &record);

    // Applies the contents of the two settings files as read (nothing for a
    // file that could not be read): the loading half of BWczytajClick, with
    // its warnings and its closing information.
    void LoadSettings(const std::optional<QByteArray> &table, const std::optional<QByteArray> &switches);

    void FormCreate();
    void FormShow();
    void FormKeyDown(QKeyEvent *e);
    void FormClose();
    void BOKClick();
    void BAnulujClick();
    void BDefaultClick();
    void BZapiszClick();
    void BWczytajClick();
    void BZdjecieClick();
    void BWynikiClick();
    void cbIncludeAllChange();
    void cbPodpAllChange();
    void cbGlosAllChange();
    void cbTekstAllChange();
    void cbUsrAllChange();
    void CBPodpAllowChange();
    void RBLimeChange();
    void RBMaroonChange();
    void RBRedChange();
    void RBBlackChange();
    void RBPiesekChange();
    void RBWidoczekChange();
    void RBZdjecieChange();

    // Only "ZAMKNIJ" ends the showing; Escape and the like do nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void createControls();
    void layOut();
    // The key switches and the group boxes in the column right of the list,
    // above the buttons that start at buttonsTop.
    void layOutRightColumn(int okL, int okW, int buttonsTop);
    // The lowest edge of anything placed on the parent.
    static int contentBottom(const QWidget *parent);
    // The rows of the distributor, or nothing before it exists.
    TOpisEx *row(int n) const;
    bool haveRows() const;
    // Sets a column box; checked with its handler, unchecked without.
    void setColumnBox(QCheckBox *box, bool allInState);
    // Sets one check box of every row (a whole column) to the given state.
    void setColumn(QCheckBox *TOpisEx::*field, bool checked);
    void setBallColors(std::uint32_t brush, std::uint32_t pen);
    void showPicture(const TImage *source);
    bool m_closing = false;
};

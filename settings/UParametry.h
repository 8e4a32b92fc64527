// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The adult's settings window "Ustawienia": the exercise list with its column
// boxes, the four key switches, the reward, the ball colour and the picture,
// and the buttons "ZAMKNIJ", "Anuluj", "Domyślne", "Zapisz na dysku" and
// "Wczytaj z dysku". It edits a copy of the settings and hands the copy back
// through settingsApplied when "ZAMKNIJ" is pressed, the only way out;
// "Anuluj" brings back the copy as it was when the window was opened. The
// program wires its signals to the main window.
#include "core/Settings.h"
#include "settings/SettingsFiles.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ExerciseListModel;
class ExerciseListView;
class TImage;
class TShape;

class TFParametry : public QDialog
{
    Q_OBJECT

public:
    // Placed beside the main window `main` whenever it is shown.
    explicit TFParametry(QWidget *main, QWidget *parent = nullptr);
    ~TFParametry() override;

    // The room's ball radius, which the window's placement is measured in;
    // it comes once the main window has built its room.
    void setBallRadius(int radius);

    QWidget *FOperacje;

    // The copy being edited, and setting it (the controls follow).
    Settings settings() const;
    void setSettings(const Settings &s);

    // The exercise list and its header.
    ExerciseListModel *Exercises = nullptr;
    ExerciseListView *FrCwiczenia = nullptr;
    QLabel *LCwiczyc = nullptr;
    QLabel *LPodpowiedz = nullptr;
    QLabel *LGlos = nullptr;
    QLabel *LTekst = nullptr;
    QLabel *LFreq = nullptr;
    QLabel *LFreqNote = nullptr;
    QLabel *LShare = nullptr;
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
    // Switch access: off, one switch (and its pace) or two switches.
    QGroupBox *GBPrzelaczniki = nullptr;
    QComboBox *CmbPrzelaczniki = nullptr;
    QLabel *LTempo = nullptr;
    QDoubleSpinBox *edTempo = nullptr;
    // The buttons.
    QPushButton *BOK = nullptr;
    QPushButton *BAnuluj = nullptr;
    QPushButton *BDefault = nullptr;
    QPushButton *BZapisz = nullptr;
    QPushButton *BWczytaj = nullptr;
    QPushButton *BWyniki = nullptr;
    QPushButton *BDzieci = nullptr;
    QPushButton *BWlasnyGlos = nullptr;
    TShape *SRamkaMala = nullptr;
    TShape *SRamkaDuza = nullptr;

    // Sets each column box to whether its whole column is checked (the
    // frequency box: whether every weight is 5).
    void SyncAllBoxes();

    // Applies the two settings files as read, both or neither, with one
    // warning when they cannot be: the loading half of BWczytajClick.
    void LoadSettings(const SettingsFiles::Set &set);

    void FormShow();
    void FormKeyDown(QKeyEvent *e);
    void BOKClick();
    void BAnulujClick();
    void BDefaultClick();
    void BZapiszClick();
    void BWczytajClick();
    void BZdjecieClick();
    // The photo read off the GUI thread, or why it could not be.
    void PhotoLoaded(const QString &path, const QImage &picture, const QString &error);
    void BWynikiClick();
    void BDzieciClick();
    // Opens the own-voice window ("Własny głos") over this one.
    void BWlasnyGlosClick();

    // Only "ZAMKNIJ" ends the showing; Escape means "Anuluj".
    void reject() override;

signals:
    // "ZAMKNIJ" was pressed with at least one exercise included: the edited
    // copy, ball colour and picture included, takes effect.
    void settingsApplied(const Settings &settings);
    // "Wyniki": the adult asks for the results window.
    void resultsRequested();
    // "Dzieci": the adult asks for the list of children.
    void childrenRequested();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void createControls();
    void setTabOrder();
    void layOut();
    // The key switches and the group boxes in the column right of the list,
    // above the buttons that start at buttonsTop.
    void layOutRightColumn(int okL, int okW, int buttonsTop);
    // The lowest edge of anything placed on the parent.
    static int contentBottom(const QWidget *parent);
    // Anything changed: "Anuluj" is possible while the copy differs from
    // what it was at the opening.
    void edited();
    // The four flag columns' boxes, each with its column of the list.
    std::array<std::pair<QCheckBox *, int>, 4> columnBoxes() const;
    // The child's photo: shown in the thumbnail and selectable, or none.
    void setPhoto(const QString &path, const QImage &picture);

    Settings m_opened;
    QString m_photoPath;
    QImage m_photo;
    bool m_closing = false;
    int m_ballRadius = 0;
    QSize m_screen;
};

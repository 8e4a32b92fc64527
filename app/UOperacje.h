// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the drawn room the child plays in, the command text, the
// child's keys and the two links to the adult's windows. Its methods are
// defined in several source files beside this header, one per concern:
//   UOperacje.cpp          creation, first showing, painting, links
//   UOperacje_room.cpp     building the room, placing and clearing objects
//   UOperacje_drag.cpp     dragging the ball and the picture
//   UOperacje_judge.cpp    recognising a correct placement and the reward
//   UOperacje_scenario.cpp presenting exercises and the child's keys
//   USetUps.cpp            the 42 exercise scenes
#include "components/TColor.h"
#include "components/TShape.h"
#include "scene/TRoom.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QPushButton;
class QTimer;
class SessionResults;
class TFOprogramie;
class TFParametry;
class TImage;
class TKlocek;
class TLabel;
class TLampa;
class TMediaPlayerSki;
class TPanel;
class TPudlo;
class TRozdzielacz;
class TWieszak;
struct TMouseArgs;

class TFOperacje : public QWidget
{
public:
    explicit TFOperacje(QWidget *parent = nullptr);
    ~TFOperacje() override;

    // The adult's windows, created after this one by the program entry.
    void setWindows(TFParametry *parametry, TFOprogramie *oprogramie);
    TFParametry *FParametry = nullptr;
    TFOprogramie *FOprogramie = nullptr;

    // --- window handlers ---
    void FormCreate();
    void FormShow();
    void FormPaint(QPainter &canvas);
    void LUstawieniaClick(QWidget *Sender);
    void LUstawieniaMouseEnter(QWidget *Sender);
    void LUstawieniaMouseLeave(QWidget *Sender);
    // Whether the resources folder "Zasoby" exists in the current directory.
    static bool ResourcesPresent();

    // --- what the settings window asks of the main window ---
    // "ZAMKNIJ": the new settings take effect. The lottery is rebuilt, the
    // hints are taken in, and the exercise starts over, or another one comes
    // when the current one is no longer practised; the child's keys wait for
    // the next presentation.
    void ApplySettingsAndGoOn();
    // The ball's fill and outline, now and at the start of every exercise.
    void SetBallColors(TColor brush, TColor pen);
    // The picture of the picture exercises.
    void ShowPicture(const QImage &picture);

    // --- catalogue ---
    QString DajNazweCwiczenia(std::int16_t n) const;

    // --- scenario cycle and the child's keys ---
    void TScenarioTimer();
    void PrzygotujScenariusz(std::int16_t n);
    void TBForwardTimer();
    void TSwiatloONTimer();
    void TSwiatloOFFTimer();
    void BForwardClick();
    void BAgainClick();
    void BPominClick();
    void BHintClick();
    void BReplayClick();
    void AttachBallHandlers();
    void RestoreBallColors();
    // Ends the scene on show when a key leads on: the drag, the hints, the
    // forward key still to come and the room's objects all go with it.
    void LeaveScene();
    // From a key that leads on (or the program's start) until the next
    // exercise is presented: nothing can be taken, moved or judged.
    bool ScenePending() const;
    // The caption of a presented exercise: "Zirbel", 28 spaces, "ćwicz. nr " n.
    static QString ExerciseCaption(std::int16_t n);

    // --- exercise set-ups ---
    void SetUpOnTable(bool hint);
    void SetUpTableMiddle(bool hint);
    void SetUpTableEdge(bool hint, int which, int mode);
    void SetUpUnderTable(bool hint);
    void SetUpOnBox(bool hint);
    void SetUpIntoBox(bool hint);
    void SetUpBoxMiddle(bool hint);
    void SetUpBoxEdge(bool hint, int which);
    void SetUpBoxSide(bool hint, bool right);
    void SetUpNextToBox(bool hint);
    void SetUpBehindOrInFront(bool hint);
    void SetUpBetweenBoxes(bool hint);
    void SetUpTwoBoxes(bool hint);
    void SetUpOnShelf(bool hint);
    void SetUpShelfMiddle(bool hint);
    void SetUpShelfEdge(bool hint, int which, int mode);
    void SetUpOnFloor(bool hint);
    void SetUpFloorSide(bool hint, int which);
    void SetUpPicture(bool hint);
    void SetUpLamps(bool hint);
    void SetUpLampsOverBoxes(bool hint);
    std::int16_t SecondBoxLeft();
    void WarmEdges(TKlocek *K, int which, int mode);

    // --- scene assembly ---
    // The child's keys over everything the room holds, now and later.
    void KeysAboveRoom();
    void BlockWindowMargins();
    void CreateBallBox(std::int16_t &radius);
    void CreateTable();
    void StoreTableCorners();
    void CreateShelf();
    void RozmiescWieszaki();
    // The caller owns the box or lamp it gets, and puts it into the room.
    std::unique_ptr<TPudlo> PostawPudloOtwarte(std::int16_t Size);
    std::unique_ptr<TLampa> PowiesLampe(QWidget *Target, int Kind);
    void PostawObrazek();
    void AttachPictureHandlers();
    void HidePicture();
    void ClearScene();
    void WygasEwentualneLapki();
    TPudlo *aktywnePudlo() const;
    TLampa *aktywnaLampa() const;
    TWieszak *aktywnyWieszak() const;

    // --- dragging ---
    void PilkaMouseDown(QWidget *Sender, const TMouseArgs &a);
    void PilkaMouseEnter(QWidget *Sender);
    void PilkaMouseMove(QWidget *Sender, const TMouseArgs &a);
    void PilkaMouseUp(QWidget *Sender, const TMouseArgs &a);
    void Image1MouseDown(QWidget *Sender, const TMouseArgs &a);
    void Image1MouseMove(QWidget *Sender, const TMouseArgs &a);
    void Image1MouseUp(QWidget *Sender, const TMouseArgs &a);
    // Whether the corner point lies inside the ball at the place the current
    // move would take it to (a corner exactly R away does not count).
    bool CornerInsideBall(int px, int py);
    // The corners of the room's objects, in the order the drag tests them.
    bool AnyCornerInsideBall();
    void DetachBallHandlers();
    void DetachPictureHandlers();
    // Points the ball's test points (centre, row just below) at where the
    // ball really stands: after a rejected move and when an exercise starts.
    void NoteBallPlace();

    // --- judging and reward ---
    void ExerciseSolved();
    void SettleBall();
    void HangPicture();
    void LightLamp();
    void PutBulbInLamp();

    // --- controls ---
    TShape *Pilka = nullptr;
    TLabel *LExerc = nullptr;
    QPushButton *BForward = nullptr;
    QPushButton *BAgain = nullptr;
    QPushButton *BHint = nullptr;
    QPushButton *BPomin = nullptr;
    QPushButton *BReplay = nullptr;
    TPanel *PObrazek = nullptr;
    TImage *Image1 = nullptr;
    TShape *TsZaczep = nullptr;
    TLabel *LUstawienia = nullptr;
    TLabel *LOProgramie = nullptr;

    QTimer *TScenario = nullptr;
    QTimer *TBForward = nullptr;
    QTimer *TSwiatloON = nullptr;
    QTimer *TSwiatloOFF = nullptr;

    // What the child did in this run, for the adult's results window.
    SessionResults &results() const { return *m_results; }

    // --- sound ---
    TMediaPlayerSki *CommandPlayer = nullptr;
    TMediaPlayerSki *RewardPlayer = nullptr;
    QString ApplauseFile;
    QString TadaFile;

    // --- the room and its state (built by FormShow) ---
    std::unique_ptr<TRoom> room;
    std::int16_t CurrentExercise = 0;
    std::unique_ptr<TRozdzielacz> Rozdzielacz;
    TColor BallBrushColor = clLime;
    TColor BallPenColor = clRed;
    TPenStyle BallPenStyle = TPenStyle::psSolid;
    std::int32_t BallCentreX = 0;
    std::int32_t BallCentreY = 0;
    QPoint PrevCursorPos;
    QPoint CursorPos;
    std::int16_t MoveDX = 0;
    std::int16_t MoveDY = 0;
    std::int16_t HookX = 0;
    std::int16_t HookY = 0;
    // Whether the item the button holds was taken in the exercise on show;
    // a press from before it was shown drags and judges nothing.
    bool ItemHeld = false;
    // Where the picture's frame stood when its drag began.
    QPoint DragStart;
    // top-left, bottom-left, top-right, bottom-right of the table top
    QPoint TableCorners[4];
    // (L, T), (L, T+H-1), (L+W-1, T), (L+W-1, T+H-1) of the shelf board
    QPoint ShelfCorners[4];
    // The screen size seen at creation.
    QSize ScreenSize;

    // Shorthands for the room's values.
    std::int16_t BallRadius() const { return room ? room->BallRadius : std::int16_t(0); }
    std::int32_t RestingBottom() const { return room ? room->RestingBottom : 0; }
    // Client width and height as set at creation.
    int W() const { return width(); }
    int H() const { return height(); }
    // The window's background: the platform's window colour, or yellow while
    // the room's light is on.
    QColor backgroundColor() const;
    // The platform's window colour, seen at creation.
    QColor DefaultBackground;
    void setBackgroundColor(const QColor &c);

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void createControls();
    void layOutChildButtons();
    bool m_shown = false;
    std::unique_ptr<SessionResults> m_results;
    bool m_rowsOrdered = false;
};

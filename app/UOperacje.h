// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
// The main window: the drawn room the child plays in, the command text, the
// child's keys and the two links to the adult's windows. Its methods are
// defined in several source files beside this header, one per concern:
//   UOperacje.cpp          creation, first showing, painting, links
//   UOperacje_room.cpp     building the room, placing and clearing objects
//   UOperacje_drag.cpp     moving the ball and the picture, and their mouse drag
//   UOperacje_judge.cpp    recognising a correct placement and the reward
//   UOperacje_scenario.cpp presenting exercises and the child's keys
//   USetUps.cpp            the 42 exercise scenes
#include "components/TColor.h"
#include "components/TShape.h"
#include "core/Distributor.h"
#include "core/Exercises.h"
#include "core/Settings.h"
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
class TImage;
class TKlocek;
class TLabel;
class TLampa;
class TMediaPlayerSki;
class TPanel;
class TPudlo;
class TWieszak;
struct TMouseArgs;

class TFOperacje : public QWidget
{
    Q_OBJECT

public:
    explicit TFOperacje(QWidget *parent = nullptr);
    ~TFOperacje() override;

    // --- the exercise cycle, for the program's inputs and the tests ---
    // The exercise drawn last: the one on show, or the one to be presented.
    std::int16_t currentExercise() const { return CurrentExercise; }
    // Makes n the distributor's last draw, as if it had drawn it: the
    // exercise "@" and the settings' "ZAMKNIJ" start over. The exercise on
    // show stays until a key leads on.
    void chooseExercise(std::int16_t n);
    // Presents the exercise drawn now, instead of when the scenario timer
    // runs out (a second after a key led on, or after the start).
    void presentNow();
    // Draws n (chooseExercise) and presents it now.
    void presentExercise(std::int16_t n);
    // Nothing is presented until presentNow() or a key leads on; the scene
    // stays pending.
    void holdPresentation();
    // The exercise on show is solved and its forward key is still to come.
    bool forwardKeyPending() const;
    // Shows the forward key now instead of a second after the solution.
    void showForwardKeyNow();
    // Sets exercise n's scene up in the room as it stands, without presenting
    // it (no command, no sound, no entry in the results); the automatic hint
    // follows n's row.
    void setUpScene(std::int16_t n);

    // --- window handlers ---
    void FormCreate();
    void FormShow();
    void FormPaint(QPainter &canvas);
    void LUstawieniaClick(QWidget *Sender);
    void LUstawieniaMouseEnter(QWidget *Sender);
    void LUstawieniaMouseLeave(QWidget *Sender);
    // Whether the resources folder "Zasoby" exists in the current directory.
    static bool ResourcesPresent();
    // The client size of the window on the screen seen at creation: 95 % of
    // its width, 90 % of its height.
    QSize WindowedClientSize() const;
    // Gives the window another client size (the whole screen, or back) and,
    // once the room stands, builds it anew for that size: furniture, ball
    // and keys placed for it, the exercise on show started again.
    void SetClientSize(QSize client);
    void RebuildRoom();

    // --- the settings ---
    // The settings in force: the settings window's "ZAMKNIJ" hands them
    // here. The ball colour and the picture take effect at once. When the
    // exercises or the keys changed, the lottery is rebuilt, the hints are
    // taken in, and the exercise starts over, or another one comes when the
    // current one is no longer practised; the child's keys wait for the next
    // presentation. Otherwise the exercise on show goes on untouched.
    void applySettings(const Settings &settings);
    const Settings &AppliedSettings() const { return m_settings; }
    // Restarts or replaces the exercise on show under the settings in force.
    void ApplySettingsAndGoOn();
    // The ball's fill and outline, now and at the start of every exercise.
    void SetBallColors(TColor brush, TColor pen);
    // The picture of the picture exercises.
    void ShowPicture(const QImage &picture);

    // --- catalogue ---
    QString DajNazweCwiczenia(std::int16_t n) const;

    // --- scenario cycle and the child's keys ---
    void PrzygotujScenariusz(std::int16_t n);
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

    // --- exercise set-ups: one per kind of scene, each reading its entry ---
    void SetUpOnTable(const Exercises::Entry &e, bool hint);
    void SetUpTableMiddle(const Exercises::Entry &e, bool hint);
    void SetUpTableEdge(const Exercises::Entry &e, bool hint);
    void SetUpUnderTable(const Exercises::Entry &e, bool hint);
    void SetUpOnBox(const Exercises::Entry &e, bool hint);
    void SetUpIntoBox(const Exercises::Entry &e, bool hint);
    void SetUpBoxMiddle(const Exercises::Entry &e, bool hint);
    void SetUpBoxEdge(const Exercises::Entry &e, bool hint);
    void SetUpBoxSide(const Exercises::Entry &e, bool hint);
    void SetUpNextToBox(const Exercises::Entry &e, bool hint);
    void SetUpBehindOrInFront(const Exercises::Entry &e, bool hint);
    void SetUpBetweenBoxes(const Exercises::Entry &e, bool hint);
    void SetUpTwoBoxes(const Exercises::Entry &e, bool hint);
    void SetUpOnShelf(const Exercises::Entry &e, bool hint);
    void SetUpShelfMiddle(const Exercises::Entry &e, bool hint);
    void SetUpShelfEdge(const Exercises::Entry &e, bool hint);
    void SetUpOnFloor(const Exercises::Entry &e, bool hint);
    void SetUpFloorSide(const Exercises::Entry &e, bool hint);
    void SetUpPicture(const Exercises::Entry &e, bool hint);
    void SetUpLamps(const Exercises::Entry &e, bool hint);
    void SetUpLampsOverBoxes(const Exercises::Entry &e, bool hint);
    std::int16_t SecondBoxLeft();
    void WarmEdges(TKlocek *K, Exercises::Side side, bool wide);
    // Exercise e's hint on the object it names: shown, or toggled by the key.
    void ShowHint(const Exercises::Entry &e);
    void ToggleHint(const Exercises::Entry &e);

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
    // Puts the command (or statement) text where it overlaps none of the
    // room's objects, as near to its own place as it can.
    void PlaceCommandText();
    void WygasEwentualneLapki();
    // The box, lamp or hanger the current exercise is about, or nullptr.
    TPudlo *aktywnePudlo() const;
    TLampa *aktywnaLampa() const;
    TWieszak *aktywnyWieszak() const;
    // The box, lamp or hanger a hint target names, as the room holds it now.
    TPudlo *BoxOf(HintTarget t) const;
    TLampa *LampOf(HintTarget t) const;
    TWieszak *HangerOf(HintTarget t) const;

    // --- the child's item: take it, move it by, put it down ---
    // The item of the exercise on show is the picture in the picture
    // exercises and the ball (the lamp bulb in the lamp exercises) in all
    // others. The mouse handlers below call these actions, and so can anything
    // else the child moves the item with.
    // Takes the item; false, and nothing is taken, until the exercise is shown
    // and once its item has been placed.
    bool TakeItem();
    // Moves the item taken by (dx, dy) through the rules of moving: the ball
    // goes along the travel as far as it can, resting against furniture and
    // the window's edges, and solves the exercise where it first touches a
    // warm layer; the picture passes through everything.
    void MoveItemBy(int dx, int dy);
    // Lets go of the item and judges it where it stands.
    void PutItemDown();
    // Whether an item is taken now.
    bool ItemTaken() const { return ItemHeld; }
    // The same three actions for one item each.
    bool TakeBall();
    void MoveBallBy(int dx, int dy);
    void PutBallDown();
    bool TakePicture();
    void MovePictureBy(int dx, int dy);
    void PutPictureDown();

    // --- dragging with the mouse ---
    // The pointer's travel since the last press or move of a drag.
    QPoint PointerTravel(const TMouseArgs &a);
    void PilkaMouseDown(QWidget *Sender, const TMouseArgs &a);
    void PilkaMouseEnter(QWidget *Sender);
    void PilkaMouseMove(QWidget *Sender, const TMouseArgs &a);
    void PilkaMouseUp(QWidget *Sender, const TMouseArgs &a);
    void Image1MouseDown(QWidget *Sender, const TMouseArgs &a);
    void Image1MouseMove(QWidget *Sender, const TMouseArgs &a);
    void Image1MouseUp(QWidget *Sender, const TMouseArgs &a);
    // What the rules of moving say of the ball standing with its top-left at
    // (left, top): free, solving the exercise, or blocked. Points the test
    // points (centre, row just below) there.
    enum class BallPlace { Free, Warm, Blocked };
    BallPlace TryBallAt(int left, int top);
    // Whether one of the ball's four test points lies on a solid cell (or
    // outside the window) with the ball's top-left at (left, top).
    bool ProbeOnSolid(int left, int top) const;
    // Whether the corner point lies inside the ball at the place being tried
    // (a corner exactly R away does not count).
    bool CornerInsideBall(int px, int py);
    // The corners of the room's objects, in the order the drag tests them.
    bool AnyCornerInsideBall();
    void DetachBallHandlers();
    void DetachPictureHandlers();
    // Points the ball's test points (centre, row just below) at where the
    // ball really stands: after a move and when an exercise starts.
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

    // What the child did in this run, for the adult's results window.
    SessionResults &results() const { return *m_results; }

    // --- sound ---
    TMediaPlayerSki *CommandPlayer = nullptr;
    TMediaPlayerSki *RewardPlayer = nullptr;
    QString ApplauseFile;
    QString TadaFile;

    // --- the room and its state (built by FormShow) ---
    std::unique_ptr<TRoom> room;
    std::unique_ptr<Distributor> Rozdzielacz;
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

signals:
    // The child's room is built: the distributor and the ball radius exist.
    void roomBuilt();
    // An exercise was presented, or the scene on show was left.
    void sceneChanged();
    // Settings were applied; switch access may have changed.
    void switchAccessChanged();
    // The adult clicked "Ustawienia" or "o programie".
    void settingsRequested();
    void aboutRequested();

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // The tests' look at the timers (tests/support/MainWindowProbe).
    friend class MainWindowProbe;

    // --- the timers and what happens when they run out ---
    void TScenarioTimer();
    void TBForwardTimer();
    void TSwiatloONTimer();
    void TSwiatloOFFTimer();
    QTimer *TScenario = nullptr;
    QTimer *TBForward = nullptr;
    QTimer *TSwiatloON = nullptr;
    QTimer *TSwiatloOFF = nullptr;

    std::int16_t CurrentExercise = 0;

    template <class Visit>
    void VisitHintOwner(HintTarget t, Visit &&visit);
    void createControls();
    // Steps 2 to 10 of the first showing: the room and the child's keys for
    // the window's present size.
    void BuildRoom();
    void layOutChildButtons();
    // The keys' panel and the two links: the child's controls above the room.
    std::array<QRect, 3> ChildControls() const;
    // Brings the picture back to where its drag began.
    void PictureBackToDragStart();
    // Whether the picture's hook is within the ring of the peg it belongs on.
    bool PictureOnItsPeg() const;
    bool m_shown = false;
    std::unique_ptr<SessionResults> m_results;
    Settings m_settings;
    // The photo last read for the picture exercises, and from where.
    QString m_photoPath;
    QImage m_photo;
    // What the window paints under the room: see backgroundColor().
    QColor m_background;
};

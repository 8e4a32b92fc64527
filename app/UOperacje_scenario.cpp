// SPDX-License-Identifier: GPL-3.0-or-later
// Presenting exercises one after another, and the child's keys.
#include "core/Catalogue.h"
#include "core/Exercises.h"
#include "core/SessionResults.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "sound/u_odtwarzacz.h"

#include <QPushButton>
#include <QTimer>

void TFOperacje::TScenarioTimer()
{
    const std::int16_t n = CurrentExercise;
    const Settings &s = m_settings;
    // The caption is set even when it stays hidden, because the voice here and the replay key both
    // look up their recording by the caption's text.
    LExerc->setCaption(DajNazweCwiczenia(n));
    LExerc->setVisible(s.text(n));
    setWindowTitle(ExerciseCaption(n));
    // With voice on for this exercise, the recording named by the caption plays once; with voice
    // off nothing is heard and the replay key is the only way to play it.
    if (s.voice(n))
        CommandPlayer->Play(Catalogue::recordingPath(LExerc->Caption()), 0);
    // Whatever the pointer is doing, the exercise starts afresh: no drag goes
    // on into it, and the ball waits in its box, judged where it stands, so
    // that no box is built over a ball still held.
    ItemHeld = false;
    room->BallBox->PutInside(Pilka, true);
    NoteBallPlace();
    PrzygotujScenariusz(n);
    PlaceCommandText();
    BPomin->setVisible(s.switches.SkipAllowed);
    BReplay->setVisible(s.switches.ReplayAllowed);
    // When hint, voice and text are all off for this exercise the child gets no cue at all, so the
    // hint key then shows even if HintAllowed is off.
    const bool nothingGiven = !s.hint(n) && !s.voice(n) && !s.text(n);
    BHint->setVisible(s.switches.HintAllowed || nothingGiven);
    // Stopping the timer here makes each start of TScenario present exactly one exercise;
    // presentNow calls this method directly, and the stop is then harmless.
    TScenario->stop();
    // The results learn of the presentation together with whether the automatic hint was on for
    // it.
    results().presented(n, s.hint(n));
    emit sceneChanged();
}

// First calls OgrzejWarstwe with false, where the set-ups pass true to warm, on the table top, the
// lower board, the floor strip and the floor, and on the shelf board and hanger zones when they
// are present. No target from the previous exercise is left before the set-up for this kind warms
// its own.
void TFOperacje::PrzygotujScenariusz(std::int16_t n)
{
    TStol &table = *room->Table;
    for (TKlocek *k : {table.TableTop.get(), table.LowerBoard.get(), table.FloorStrip.get(), room->Floor.get()})
        k->OgrzejWarstwe(0, 5, 0, 0, false);
    if (room->ShelfPresent)
        room->Shelf->Board->OgrzejWarstwe(0, 5, 0, 0, false);
    if (room->HangerPresent) {
        room->TableHanger->MarkZone(false);
        room->ShelfHanger->MarkZone(false);
    }
    // An exercise with no entry keeps the reset scene, with nothing warm to aim at.
    const Exercises::Entry *e = Exercises::find(n);
    if (!e)
        return;
    // The hint flag is read once here; every set-up shows the hint itself after placing its
    // objects.
    const bool hint = m_settings.hint(n);
    using K = Exercises::SetUpKind;
    // Paired kinds share one set-up, which tells them apart by reading e.setUp.kind itself: behind
    // or in front, big-and-small or larger-and-smaller, and one lamp over a box or lamps over the
    // table.
    switch (e->setUp.kind) {
    case K::OnTable:
        SetUpOnTable(*e, hint);
        break;
    case K::TableMiddle:
        SetUpTableMiddle(*e, hint);
        break;
    case K::TableEdge:
        SetUpTableEdge(*e, hint);
        break;
    case K::UnderTable:
        SetUpUnderTable(*e, hint);
        break;
    case K::OnBox:
        SetUpOnBox(*e, hint);
        break;
    case K::IntoBox:
        SetUpIntoBox(*e, hint);
        break;
    case K::BoxMiddle:
        SetUpBoxMiddle(*e, hint);
        break;
    case K::BoxEdge:
        SetUpBoxEdge(*e, hint);
        break;
    case K::BesideBox:
        SetUpBoxSide(*e, hint);
        break;
    case K::NextToBox:
        SetUpNextToBox(*e, hint);
        break;
    case K::BehindBox:
    case K::InFrontOfBox:
        SetUpBehindOrInFront(*e, hint);
        break;
    case K::BetweenBoxes:
        SetUpBetweenBoxes(*e, hint);
        break;
    case K::BigAndSmallBox:
    case K::LargerAndSmallerBox:
        SetUpTwoBoxes(*e, hint);
        break;
    case K::OnShelf:
        SetUpOnShelf(*e, hint);
        break;
    case K::ShelfMiddle:
        SetUpShelfMiddle(*e, hint);
        break;
    case K::ShelfEdge:
        SetUpShelfEdge(*e, hint);
        break;
    case K::OnFloor:
        SetUpOnFloor(*e, hint);
        break;
    case K::FloorSide:
        SetUpFloorSide(*e, hint);
        break;
    case K::Picture:
        SetUpPicture(*e, hint);
        break;
    case K::LampsOverTable:
    case K::LampOverBox:
        SetUpLamps(*e, hint);
        break;
    case K::LampsOverBoxes:
        SetUpLampsOverBoxes(*e, hint);
        break;
    }
}

void TFOperacje::TBForwardTimer()
{
    // One-shot, like TScenario: it shows the forward key, removes the hint key and shows the again
    // and replay keys as the switches allow. showForwardKeyNow runs it at once.
    BForward->show();
    BHint->hide();
    BAgain->setVisible(m_settings.switches.AgainAllowed);
    BReplay->setVisible(m_settings.switches.ReplayAllowed);
    TBForward->stop();
}

void TFOperacje::TSwiatloONTimer()
{
    // A two-step flash: ON paints the background yellow, stops itself and starts OFF, which brings
    // back DefaultBackground.
    setBackgroundColor(toQColor(clYellow));
    TSwiatloON->stop();
    TSwiatloOFF->start();
}

void TFOperacje::TSwiatloOFFTimer()
{
    setBackgroundColor(DefaultBackground);
    TSwiatloOFF->stop();
}

// True while a presentation is scheduled on TScenario and has not yet run.
bool TFOperacje::ScenePending() const { return TScenario->isActive(); }

void TFOperacje::chooseExercise(std::int16_t n)
{
    // This changes only the distributor's current exercise. CurrentExercise stays as it was until
    // presentExercise or a key handler sets it.
    if (Rozdzielacz)
        Rozdzielacz->Current = n;
}

void TFOperacje::presentNow() { TScenarioTimer(); }

void TFOperacje::presentExercise(std::int16_t n)
{
    chooseExercise(n);
    CurrentExercise = n;
    presentNow();
}

void TFOperacje::holdPresentation() { TScenario->stop(); }

bool TFOperacje::forwardKeyPending() const { return TBForward->isActive(); }

void TFOperacje::showForwardKeyNow() { TBForwardTimer(); }

// Builds only the scene, with no caption, keys or results. It does not call ClearScene, so the
// benchmark's startExercise clears the room before calling it.
void TFOperacje::setUpScene(std::int16_t n)
{
    CurrentExercise = n;
    PrzygotujScenariusz(n);
}

void TFOperacje::LeaveScene()
{
    // Hints go while CurrentExercise still names the exercise that showed them.
    ItemHeld = false;
    // A forward key still pending from a solved exercise must not appear over the next one.
    TBForward->stop();
    WygasEwentualneLapki();
    ClearScene();
    emit sceneChanged();
}

// The forward key counts in the results, empties the room and gives the ball back its handlers and
// colours. It then asks the distributor for the next exercise and schedules it on TScenario. With
// no distributor, CurrentExercise stays the same, so the same exercise comes again.
void TFOperacje::BForwardClick()
{
    results().forwardKeyPressed();
    LeaveScene();
    AttachBallHandlers();
    RestoreBallColors();
    BForward->hide();
    BAgain->hide();
    BReplay->hide();
    if (Rozdzielacz)
        CurrentExercise = Rozdzielacz->Next();
    TScenario->start();
    LExerc->setCaption(QString());
}

// Like forward, but it takes the distributor's current exercise, so the same one is presented
// anew; the skip key is hidden as well.
void TFOperacje::BAgainClick()
{
    results().repeatKeyPressed();
    LeaveScene();
    AttachBallHandlers();
    RestoreBallColors();
    LExerc->setCaption(QString());
    BAgain->hide();
    BForward->hide();
    BPomin->hide();
    BReplay->hide();
    if (Rozdzielacz)
        CurrentExercise = Rozdzielacz->GetCurrent();
    TScenario->start();
}

void TFOperacje::BPominClick()
{
    results().skipKeyPressed();
    LeaveScene();
    if (Rozdzielacz)
        CurrentExercise = Rozdzielacz->Next();
    TScenario->start();
    LExerc->setCaption(QString());
    BPomin->hide();
    BHint->hide();
    BReplay->hide();
}

// The press is counted even for an exercise with no entry, which shows no hint.
void TFOperacje::BHintClick()
{
    results().hintKeyPressed();
    const Exercises::Entry *e = Exercises::find(CurrentExercise);
    if (!e)
        return;
    ToggleHint(*e);
}

void TFOperacje::BReplayClick()
{
    CommandPlayer->Play(Catalogue::recordingPath(LExerc->Caption()), 0);
    // The replay key hides after one replay and comes back only when the next presentation or the
    // forward-key timer shows it.
    BReplay->hide();
}

void TFOperacje::AttachBallHandlers()
{
    // Each handler forwards to the window's own method. The benchmark treats an empty OnMouseUp as
    // a solved exercise, so these must be set again before every new exercise.
    Pilka->OnMouseEnter = [this](QWidget *s) { PilkaMouseEnter(s); };
    Pilka->OnMouseDown = [this](QWidget *s, const TMouseArgs &a) { PilkaMouseDown(s, a); };
    Pilka->OnMouseUp = [this](QWidget *s, const TMouseArgs &a) { PilkaMouseUp(s, a); };
    Pilka->OnMouseMove = [this](QWidget *s, const TMouseArgs &a) { PilkaMouseMove(s, a); };
}

void TFOperacje::RestoreBallColors()
{
    Pilka->setBrushColor(BallBrushColor);
    Pilka->setPenStyle(BallPenStyle);
    Pilka->setPenColor(BallPenColor);
}

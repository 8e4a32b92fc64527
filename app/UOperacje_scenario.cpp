// SPDX-License-Identifier: GPL-3.0-or-later
// Presenting exercises one after another, and the child's keys.
#include "app/Catalogue.h"
#include "app/SessionResults.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "sound/u_odtwarzacz.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {
bool checked(const QCheckBox *b) { return b && b->isChecked(); }
} // namespace

void TFOperacje::TScenarioTimer()
{
    const std::int16_t n = CurrentExercise;
    const TOpisEx *row = Rozdzielacz ? Rozdzielacz->Rows[std::size_t(n)] : nullptr;
    LExerc->setCaption(DajNazweCwiczenia(n));
    LExerc->setVisible(!row || checked(row->cbTekst));
    setWindowTitle(ExerciseCaption(n));
    if (!row || checked(row->cbGlos))
        CommandPlayer->Play(Catalogue::recordingPath(LExerc->Caption()), 0);
    // Whatever the pointer is doing, the exercise starts afresh: no drag goes
    // on into it, and the ball waits in its box, judged where it stands, so
    // that no box is built over a ball still held.
    ItemHeld = false;
    room->BallBox->PutInside(Pilka, true);
    NoteBallPlace();
    PrzygotujScenariusz(n);
    const TFParametry *s = FParametry;
    BPomin->setVisible(!s || checked(s->CBPominAllow));
    BReplay->setVisible(!s || checked(s->CBReplayAllow));
    const bool nothingGiven = row && !checked(row->cbPodp) && !checked(row->cbGlos) && !checked(row->cbTekst);
    BHint->setVisible(!s || checked(s->CBPodpAllow) || nothingGiven);
    BReplay->move(BHint->x() + BHint->width() + 3, BReplay->y());
    TScenario->stop();
    results().presented(n, !row || checked(row->cbPodp));
}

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
    const TOpisEx *row = Rozdzielacz ? Rozdzielacz->Rows[std::size_t(n)] : nullptr;
    const bool hint = !row || checked(row->cbPodp);
    switch (n) {
    case 1:
        SetUpOnTable(hint);
        break;
    case 2:
        SetUpTableMiddle(hint);
        break;
    case 3:
        SetUpTableEdge(hint, 3, 0);
        break;
    case 4:
        SetUpTableEdge(hint, 1, 0);
        break;
    case 5:
        SetUpTableEdge(hint, 2, 0);
        break;
    case 6:
        SetUpTableEdge(hint, 2, 1);
        break;
    case 7:
        SetUpTableEdge(hint, 1, 1);
        break;
    case 8:
        SetUpUnderTable(hint);
        break;
    case 9:
        SetUpOnBox(hint);
        break;
    case 10:
        SetUpIntoBox(hint);
        break;
    case 11:
        SetUpBoxMiddle(hint);
        break;
    case 12:
        SetUpBoxEdge(hint, 3);
        break;
    case 13:
        SetUpBoxEdge(hint, 1);
        break;
    case 14:
        SetUpBoxEdge(hint, 2);
        break;
    case 15:
        SetUpBoxSide(hint, false);
        break;
    case 16:
        SetUpBoxSide(hint, true);
        break;
    case 17:
    case 18:
        SetUpNextToBox(hint);
        break;
    case 19:
    case 20:
        SetUpBehindOrInFront(hint);
        break;
    case 21:
        SetUpBetweenBoxes(hint);
        break;
    case 22:
    case 23:
    case 24:
    case 25:
        SetUpTwoBoxes(hint);
        break;
    case 26:
        SetUpOnShelf(hint);
        break;
    case 27:
        SetUpShelfMiddle(hint);
        break;
    case 28:
        SetUpShelfEdge(hint, 3, 0);
        break;
    case 29:
        SetUpShelfEdge(hint, 1, 0);
        break;
    case 30:
        SetUpShelfEdge(hint, 2, 0);
        break;
    case 31:
        SetUpShelfEdge(hint, 1, 1);
        break;
    case 32:
        SetUpShelfEdge(hint, 2, 1);
        break;
    case 33:
        SetUpOnFloor(hint);
        break;
    case 34:
        SetUpFloorSide(hint, 1);
        break;
    case 35:
        SetUpFloorSide(hint, 2);
        break;
    case 36:
    case 37:
        SetUpPicture(hint);
        break;
    case 38:
    case 39:
    case 40:
        SetUpLamps(hint);
        break;
    case 41:
    case 42:
        SetUpLampsOverBoxes(hint);
        break;
    default:
        break;
    }
}

void TFOperacje::TBForwardTimer()
{
    BForward->show();
    BHint->hide();
    const TFParametry *s = FParametry;
    BAgain->setVisible(!s || checked(s->CBAgainAllow));
    BReplay->setVisible(!s || checked(s->CBReplayAllow));
    const int k = int(!BAgain->isHidden()) + int(!BReplay->isHidden());
    if (k == 2) {
        BAgain->move(BForward->x(), BAgain->y());
        BReplay->move(BForward->x() + BForward->width() - BReplay->width(), BReplay->y());
    } else if (k == 1) {
        const std::int16_t x = std::int16_t((BForward->width() - BAgain->width()) / 2 + BForward->x());
        QPushButton *one = BAgain->isHidden() ? BReplay : BAgain;
        one->move(x, one->y());
    }
    TBForward->stop();
}

void TFOperacje::TSwiatloONTimer()
{
    setBackgroundColor(toQColor(clYellow));
    TSwiatloON->stop();
    TSwiatloOFF->start();
}

void TFOperacje::TSwiatloOFFTimer()
{
    setBackgroundColor(DefaultBackground);
    TSwiatloOFF->stop();
}

bool TFOperacje::ScenePending() const { return TScenario->isActive(); }

void TFOperacje::LeaveScene()
{
    // Hints go while CurrentExercise still names the exercise that showed them.
    ItemHeld = false;
    TBForward->stop();
    WygasEwentualneLapki();
    ClearScene();
}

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

void TFOperacje::BHintClick()
{
    results().hintKeyPressed();
    const std::int16_t n = CurrentExercise;
    auto toggle = [](auto *owner, auto show) {
        if (!owner)
            return;
        if (owner->HintShown)
            owner->HidePaws();
        else
            show(owner);
    };
    if (IsShelfExercise(n)) {
        toggle(room->Shelf.get(), [n](TBookShelf *o) { o->ShowPaws(n); });
    } else if (n == 19) {
        if (TShape *paw = room->Table->TableTop->TsLapka1.get())
            paw->setVisible(paw->isHidden());
    } else if (IsBoxExercise(n)) {
        toggle(aktywnePudlo(), [n](TPudlo *o) { o->ShowPaws(n); });
    } else if (IsTableExercise(n)) {
        toggle(room->Table.get(), [n](TStol *o) { o->ShowPaws(n); });
    } else if (IsFloorExercise(n)) {
        toggle(room->Floor.get(), [n](TKlocek *o) { o->ShowPaws(n); });
    } else if (IsPictureExercise(n)) {
        toggle(aktywnyWieszak(), [](TWieszak *o) { o->ShowPaws(); });
    } else if (IsLampExercise(n)) {
        toggle(aktywnaLampa(), [](TLampa *o) { o->ShowPaws(); });
    }
}

void TFOperacje::BReplayClick()
{
    CommandPlayer->Play(Catalogue::recordingPath(LExerc->Caption()), 0);
    BReplay->hide();
}

void TFOperacje::AttachBallHandlers()
{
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

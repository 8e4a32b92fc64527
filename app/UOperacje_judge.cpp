// SPDX-License-Identifier: GPL-3.0-or-later
// What follows a correct placement: the item comes to rest, the beep, the
// reward and the statement.
#include "app/Catalogue.h"
#include "app/SessionResults.h"
#include "app/UOperacje.h"
#include "sound/BeepSeam.h"
#include "components/Random.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "sound/u_odtwarzacz.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

void TFOperacje::ExerciseSolved()
{
    const std::int16_t n = CurrentExercise;
    ItemHeld = false;
    // 1. The ending of the exercise's kind; the item cannot be moved again.
    if (n >= 1 && n <= 35) {
        SettleBall();
        DetachBallHandlers();
    } else if (IsPictureExercise(n)) {
        HangPicture();
        DetachPictureHandlers();
    } else if (IsLampExercise(n)) {
        LightLamp();
        DetachBallHandlers();
    }
    // 2.-5. Beep, hints and keys away, the forward key a second from now.
    BeepSeam::beep();
    WygasEwentualneLapki();
    BPomin->hide();
    BHint->hide();
    BReplay->hide();
    TBForward->start();
    // 6. The reward, 750 ms from now.
    const TFParametry *s = FParametry;
    const bool noReward = s && s->RBNoReward->isChecked();
    if (!s || s->RBNaprzemian->isChecked())
        RewardPlayer->Play(Random::below(2) == 0 ? ApplauseFile : TadaFile, 1);
    else if (s->RBOklaski->isChecked())
        RewardPlayer->Play(ApplauseFile, 1);
    else if (s->RBTada->isChecked())
        RewardPlayer->Play(TadaFile, 1);
    // 7.-8. The statement, written now and spoken after the reward.
    LExerc->setCaption(DajNazweCwiczenia(std::int16_t(n + 100)));
    const TOpisEx *row = Rozdzielacz && n >= 1 && n <= kExerciseCount ? Rozdzielacz->Rows[std::size_t(n)] : nullptr;
    if (!row || row->cbGlos->isChecked())
        CommandPlayer->Play(Catalogue::recordingPath(LExerc->Caption()), noReward ? 2 : 3);
    results().solved();
}

void TFOperacje::SettleBall()
{
    // The block under the ball's centre; over a free row the ball stays put.
    if (auto *o = dynamic_cast<TKlocek *>(room->map.holder(BallCentreX, room->RestingBottom))) {
        Pilka->move(Pilka->x(), o->y() - Pilka->height());
        room->RestingBottom = Pilka->y() + Pilka->height() - 1;
    }
    Pilka->setCursor(Qt::ArrowCursor);
}

void TFOperacje::HangPicture()
{
    const TWieszak *h = aktywnyWieszak();
    if (h) {
        TsZaczep->move(h->PegX - TsZaczep->width() / 2, h->PegY);
        TsZaczep->sendToBack();
        PObrazek->move(TsZaczep->x() - (PObrazek->width() - TsZaczep->width()) / 2,
                       TsZaczep->y() + TsZaczep->height() - 3);
    }
    TsZaczep->setCursor(Qt::ArrowCursor);
    PObrazek->setCursor(Qt::ArrowCursor);
    Image1->setCursor(Qt::ArrowCursor);
}

void TFOperacje::LightLamp()
{
    PutBulbInLamp();
    TSwiatloON->start();
}

void TFOperacje::PutBulbInLamp()
{
    const TLampa *L = aktywnaLampa();
    if (L) {
        const TKlocek *s = L->Shade.get();
        Pilka->move(s->x() + (s->width() - Pilka->width()) / 2, s->y() + s->height() - room->BallRadius / 4);
    }
    Pilka->setBrushColor(clYellow);
    Pilka->setPenColor(clRed);
    Pilka->setPenStyle(TPenStyle::psDot);
}

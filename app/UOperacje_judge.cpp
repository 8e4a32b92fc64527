// SPDX-License-Identifier: GPL-3.0-or-later
// What follows a correct placement: the item comes to rest, the beep, the
// reward and the statement.
#include "core/Catalogue.h"
#include "core/Exercises.h"
#include "core/SessionResults.h"
#include "app/UOperacje.h"
#include "sound/BeepSeam.h"
#include "components/Random.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_twieszak.h"
#include "sound/WaveFile.h"
#include "sound/u_odtwarzacz.h"

#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {
// When the statement follows a reward that starts after one step of 750 ms,
// in such steps: after three at the earliest, and only once the reward has
// ended, since the statement's sound would cut it off. The two waits may each
// end up to 5 % early or late, hence a margin of 200 ms.
std::uint8_t statementDelayAfter(const QString &reward)
{
    const std::optional<WaveFile> wave = WaveFile::open(reward);
    const qint64 ms = wave && wave->isPlayablePcm() ? wave->durationMs() : 0;
    return std::uint8_t(std::max<qint64>(3, 1 + (ms + 200 + 749) / 750));
}
} // namespace

void TFOperacje::ExerciseSolved()
{
    const std::int16_t n = CurrentExercise;
    ItemHeld = false;
    // 1. The ending of the exercise's kind; the item cannot be moved again.
    if (const Exercises::Entry *e = Exercises::find(n)) {
        switch (e->group) {
        case Exercises::Group::Picture:
            HangPicture();
            DetachPictureHandlers();
            break;
        case Exercises::Group::Lamp:
            LightLamp();
            DetachBallHandlers();
            break;
        default: // the ball comes to rest on the furniture or the floor
            SettleBall();
            DetachBallHandlers();
            break;
        }
    }
    // 2.-5. Beep, hints and keys away, the forward key a second from now.
    BeepSeam::beep();
    WygasEwentualneLapki();
    BPomin->hide();
    BHint->hide();
    BReplay->hide();
    TBForward->start();
    // 6. The reward, 750 ms from now.
    const Settings::Reward choice = m_settings.reward();
    const bool noReward = choice == Settings::Reward::None;
    QString reward;
    if (choice == Settings::Reward::Alternate)
        reward = Random::below(2) == 0 ? ApplauseFile : TadaFile;
    else if (choice == Settings::Reward::Applause)
        reward = ApplauseFile;
    else if (choice == Settings::Reward::Tada)
        reward = TadaFile;
    if (!reward.isEmpty())
        RewardPlayer->Play(reward, 1);
    // 7.-8. The statement, written now and spoken after the reward.
    LExerc->setCaption(DajNazweCwiczenia(std::int16_t(n + 100)));
    PlaceCommandText();
    if (n < 1 || n > kExerciseCount || m_settings.voice(n))
        CommandPlayer->Play(Catalogue::recordingPath(LExerc->Caption()), noReward ? 2 : statementDelayAfter(reward));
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The child's keys and the room light: skip, repeat, replay, hint, forward,
// and which keys appear as the adult's switches say.
#include "app/Catalogue.h"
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
#include "support/BallPlanner.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace {
class Keys : public ::testing::Test
{
protected:
    TFOperacje &main() const { return program.main(); }
    TFParametry &settings() const { return program.settings(); }
    TOpisEx &row(int n) const { return program.row(n); }
    void present(int n) { program.present(n); }
    // Solves the running ball exercise by dragging the ball onto its target.
    void solveByDragging()
    {
        BallPlanner planner(main());
        const auto route = planner.route(BallPlanner::Goal::Warm);
        ASSERT_TRUE(route.has_value());
        BallPlanner::drive(main(), *route, true);
        ASSERT_TRUE(main().TBForward->isActive());
    }
    void click(QPushButton *b)
    {
        ASSERT_FALSE(b->isHidden());
        QTest::mouseClick(b, Qt::LeftButton);
    }

    RunningProgram program;
    SoundRecorder &sound = program.sound;
};
} // namespace

TEST_F(Keys, SkipDrawsANewExerciseKeepingTheBallAsItIs)
{
    present(10);
    ASSERT_TRUE(main().room->MainBoxPresent);
    main().BHintClick(); // hints out before the skip
    click(main().BPomin);
    EXPECT_FALSE(main().room->MainBoxPresent);
    EXPECT_FALSE(main().room->SecondBoxPresent);
    EXPECT_TRUE(main().TScenario->isActive());
    EXPECT_EQ(main().LExerc->Caption(), QString());
    EXPECT_TRUE(main().BPomin->isHidden());
    EXPECT_TRUE(main().BHint->isHidden());
    EXPECT_TRUE(main().BReplay->isHidden());
    EXPECT_EQ(main().CurrentExercise, main().Rozdzielacz->GetCurrent());
    // Between exercises the caption keeps the last number.
    EXPECT_TRUE(main().windowTitle().endsWith(QStringLiteral("nr 10")));
    // The ball waits in its box, still draggable.
    EXPECT_TRUE(static_cast<bool>(main().Pilka->OnMouseDown));
}

TEST_F(Keys, RepeatBringsTheSameNumberWithTheSceneDrawnAnew)
{
    std::set<int> boxPlaces;
    present(17);
    for (int i = 0; i < 12; ++i) {
        boxPlaces.insert(main().room->MainBox->BoxLeft);
        solveByDragging();
        main().TBForwardTimer();
        click(main().BAgain);
        EXPECT_EQ(main().CurrentExercise, 17);
        EXPECT_EQ(main().Pilka->brushColor(), main().BallBrushColor);
        ASSERT_TRUE(main().TScenario->isActive());
        main().TScenarioTimer();
        EXPECT_EQ(main().LExerc->Caption(), Catalogue::text(17));
    }
    EXPECT_GT(boxPlaces.size(), 3u) << "the box's place is drawn again on every repeat";
}

TEST_F(Keys, ForwardRestoresTheBallAfterALampExercise)
{
    present(38);
    solveByDragging();
    EXPECT_EQ(main().Pilka->brushColor(), clYellow);
    main().TBForwardTimer();
    click(main().BForward);
    EXPECT_FALSE(main().room->LampPresent);
    EXPECT_EQ(main().Pilka->brushColor(), main().BallBrushColor);
    EXPECT_EQ(main().Pilka->penColor(), main().BallPenColor);
    EXPECT_EQ(main().Pilka->penStyle(), TPenStyle::psSolid);
    EXPECT_TRUE(main().TScenario->isActive());
    EXPECT_TRUE(main().BForward->isHidden());
}

TEST_F(Keys, RoomLightsUpOnceAfterALampExercise)
{
    present(41);
    const QColor normal = main().backgroundColor();
    solveByDragging();
    EXPECT_TRUE(main().TSwiatloON->isActive());
    EXPECT_EQ(main().TSwiatloON->interval(), 300);
    main().TSwiatloONTimer();
    EXPECT_EQ(main().backgroundColor(), toQColor(clYellow));
    EXPECT_FALSE(main().TSwiatloON->isActive());
    EXPECT_TRUE(main().TSwiatloOFF->isActive());
    EXPECT_EQ(main().TSwiatloOFF->interval(), 1500);
    // A link left while the light is on takes the yellow of the window.
    main().LUstawieniaMouseEnter(main().LUstawienia);
    main().LUstawieniaMouseLeave(main().LUstawienia);
    EXPECT_EQ(main().LUstawienia->palette().color(QPalette::Window), toQColor(clYellow));
    main().TSwiatloOFFTimer();
    EXPECT_EQ(main().backgroundColor(), normal);
    EXPECT_FALSE(main().TSwiatloOFF->isActive());
}

TEST_F(Keys, ReplayPlaysTheCommandBeforeAndTheStatementAfter)
{
    row(26).cbGlos->setChecked(false); // replay works without the voice setting
    present(26);
    sound.played.clear();
    click(main().BReplay);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].path, Catalogue::recordingPath(Catalogue::text(26)));
    EXPECT_TRUE(main().BReplay->isHidden());
    solveByDragging();
    EXPECT_FALSE(main().CommandPlayer->Timer->isActive()) << "not spoken: no statement queued";
    main().TBForwardTimer();
    click(main().BReplay);
    EXPECT_EQ(sound.played.back().path, Catalogue::recordingPath(Catalogue::text(126)));
}

TEST_F(Keys, HintKeyTogglesTheHintOfEachGroup)
{
    struct Case {
        int exercise;
        std::function<bool(TFOperacje &)> shown;
    };
    const std::vector<Case> cases = {
        {1, [](TFOperacje &m) { return m.room->Table->HintShown && m.room->Table->TableTop->PawsVisible; }},
        {12, [](TFOperacje &m) { return m.room->MainBox->HintShown && m.room->MainBox->Lid->PawsVisible; }},
        {22, [](TFOperacje &m) { return m.room->SecondBox->HintShown && m.room->SecondBox->Lid->PawsVisible; }},
        {28, [](TFOperacje &m) { return m.room->Shelf->HintShown && m.room->Shelf->Board->PawsVisible; }},
        {34, [](TFOperacje &m) { return m.room->Floor->HintShown && m.room->Floor->PawsVisible; }},
        {37, [](TFOperacje &m) { return m.room->ShelfHanger->RingShown; }},
        {39, [](TFOperacje &m) { return m.room->ShelfLamp->HintShown && m.room->ShelfLamp->Shade->PawsVisible; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exercise);
        row(c.exercise).cbPodp->setChecked(false);
        main().ClearScene();
        present(c.exercise);
        EXPECT_FALSE(c.shown(main()));
        click(main().BHint);
        EXPECT_TRUE(c.shown(main()));
        click(main().BHint);
        EXPECT_FALSE(c.shown(main()));
        main().WygasEwentualneLapki();
    }
}

TEST_F(Keys, HintKeyInExercise19TogglesOnlyTheFirstPaw)
{
    row(19).cbPodp->setChecked(false);
    present(19);
    TKlocek *top = main().room->Table->TableTop.get();
    ASSERT_NE(top->TsLapka1, nullptr);
    ASSERT_NE(top->TsLapka2, nullptr);
    EXPECT_TRUE(top->TsLapka1->isHidden());
    EXPECT_FALSE(top->TsLapka2->isHidden()) << "one paw stays in sight as a clue";
    click(main().BHint);
    EXPECT_FALSE(top->TsLapka1->isHidden());
    click(main().BHint);
    EXPECT_TRUE(top->TsLapka1->isHidden());
    EXPECT_FALSE(top->TsLapka2->isHidden());
}

TEST_F(Keys, KeysFollowTheAdultsSwitches)
{
    struct Case {
        bool hint, again, skip, replay;
    };
    for (const Case c : {Case{true, true, true, true}, Case{false, false, false, false},
                         Case{false, true, false, false}, Case{false, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.hint << c.again << c.skip << c.replay);
        settings().CBPodpAllow->setChecked(c.hint);
        settings().CBAgainAllow->setChecked(c.again);
        settings().CBPominAllow->setChecked(c.skip);
        settings().CBReplayAllow->setChecked(c.replay);
        main().ClearScene();
        main().AttachBallHandlers();
        main().BForward->hide();
        main().BAgain->hide();
        main().BReplay->hide();
        present(1);
        EXPECT_EQ(!main().BHint->isHidden(), c.hint);
        EXPECT_EQ(!main().BPomin->isHidden(), c.skip);
        EXPECT_EQ(!main().BReplay->isHidden(), c.replay);
        EXPECT_EQ(main().BReplay->x(), main().BHint->x() + main().BHint->width() + 3);
        solveByDragging();
        main().TBForwardTimer();
        EXPECT_FALSE(main().BForward->isHidden());
        EXPECT_EQ(!main().BAgain->isHidden(), c.again);
        EXPECT_EQ(!main().BReplay->isHidden(), c.replay);
        const int centred = (main().BForward->width() - main().BAgain->width()) / 2 + main().BForward->x();
        if (c.again && c.replay) {
            EXPECT_EQ(main().BAgain->x(), main().BForward->x());
            EXPECT_EQ(main().BReplay->x() + main().BReplay->width(), main().BForward->x() + main().BForward->width());
        } else if (c.again) {
            EXPECT_EQ(main().BAgain->x(), centred);
        } else if (c.replay) {
            EXPECT_EQ(main().BReplay->x(), centred);
        }
    }
}

TEST_F(Keys, HintKeyOfferedWhenTheChildGetsNeitherTextNorVoiceNorHint)
{
    settings().CBPodpAllow->setChecked(false);
    present(2);
    EXPECT_TRUE(main().BHint->isHidden());
    main().ClearScene();
    row(2).cbPodp->setChecked(false);
    row(2).cbGlos->setChecked(false);
    row(2).cbTekst->setChecked(false);
    present(2);
    EXPECT_FALSE(main().BHint->isHidden());
    EXPECT_TRUE(main().LExerc->isHidden());
}

TEST_F(Keys, TextOffHidesTheStatementToo)
{
    row(5).cbTekst->setChecked(false);
    present(5);
    EXPECT_TRUE(main().LExerc->isHidden());
    solveByDragging();
    EXPECT_TRUE(main().LExerc->isHidden());
    EXPECT_EQ(main().LExerc->Caption(), Catalogue::text(105));
    EXPECT_TRUE(main().CommandPlayer->Timer->isActive()) << "still spoken";
}

TEST_F(Keys, RewardChoiceDecidesSoundAndStatementDelay)
{
    struct Case {
        QRadioButton *button;
        bool rewarded;
        int statementDelay;
    };
    for (const Case &c : {Case{settings().RBOklaski, true, 2250}, Case{settings().RBTada, true, 2250},
                          Case{settings().RBNoReward, false, 1500}}) {
        c.button->setChecked(true);
        main().RewardPlayer->Timer->stop();
        main().RewardPlayer->FileName.clear();
        main().ClearScene();
        main().AttachBallHandlers();
        present(33);
        solveByDragging();
        EXPECT_EQ(main().RewardPlayer->Timer->isActive(), c.rewarded);
        if (c.button == settings().RBOklaski) {
            EXPECT_EQ(main().RewardPlayer->FileName, main().ApplauseFile);
        }
        if (c.button == settings().RBTada) {
            EXPECT_EQ(main().RewardPlayer->FileName, main().TadaFile);
        }
        EXPECT_EQ(main().CommandPlayer->Timer->interval(), c.statementDelay);
        main().TBForwardTimer();
    }
}

TEST_F(Keys, AlternatingRewardIsDrawnEachTime)
{
    // Over many successes both the applause and the tada sound are chosen.
    ASSERT_NE(main().TadaFile, main().ApplauseFile);
    std::set<QString> chosen;
    for (int i = 0; i < 40 && chosen.size() < 2; ++i) {
        main().ClearScene();
        main().AttachBallHandlers();
        present(33);
        solveByDragging();
        chosen.insert(main().RewardPlayer->FileName);
        main().TBForwardTimer();
    }
    EXPECT_EQ(chosen, (std::set<QString>{main().ApplauseFile, main().TadaFile}));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The child's keys and the room light: skip, repeat, replay, hint, forward,
// and which keys appear as the adult's switches say.
#include "core/Catalogue.h"
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "sound/u_odtwarzacz.h"
#include "support/BallPlanner.h"
#include "support/Fixtures.h"
#include "support/RunningProgram.h"
#include "support/MainWindowProbe.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <set>

namespace {
// Each test gets its own RunningProgram. main() and settings() reach its windows, and sound is
// bound to the program's recorder, so tests can read played paths and beeps directly. sound is
// declared after program, so program already exists when the reference is bound.
class Keys : public ::testing::Test
{
protected:
    TFOperacje &main() const { return program.main(); }
    TFParametry &settings() const { return program.settings(); }
    void present(int n) { program.present(n); }
    // Solves the running ball exercise by dragging the ball onto its target.
    void solveByDragging()
    {
        // The route aims at the warm zone, and drive(..., true) ends with a release. Success is
        // read from the forward key being pending, not from the caption. An ASSERT failing here
        // returns from this helper only; the calling test keeps running.
        BallPlanner planner(main());
        const auto route = planner.route(BallPlanner::Goal::Warm);
        ASSERT_TRUE(route.has_value());
        BallPlanner::drive(main(), *route, true);
        ASSERT_TRUE(main().forwardKeyPending());
    }
    void click(QPushButton *b)
    {
        // A hidden key fails the test here instead of being clicked while out of sight.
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
    // The hints are put out first, so the skip has to act on a scene that shows paws.
    main().BHintClick(); // hints out before the skip
    click(main().BPomin);
    EXPECT_FALSE(main().room->MainBoxPresent);
    EXPECT_FALSE(main().room->SecondBoxPresent);
    // After a skip both boxes are gone and a new scene is only pending, so the caption is empty
    // until it is presented.
    EXPECT_TRUE(main().ScenePending());
    EXPECT_EQ(main().LExerc->Caption(), QString());
    EXPECT_TRUE(main().BPomin->isHidden());
    EXPECT_TRUE(main().BHint->isHidden());
    EXPECT_TRUE(main().BReplay->isHidden());
    // The exercise the window reports must match the one Rozdzielacz->GetCurrent() returns.
    EXPECT_EQ(main().currentExercise(), main().Rozdzielacz->GetCurrent());
    // Between exercises the caption keeps the last number.
    EXPECT_TRUE(main().windowTitle().endsWith(QStringLiteral("nr 10")));
    // The ball waits in its box, still draggable.
    EXPECT_TRUE(static_cast<bool>(main().Pilka->OnMouseDown));
}

TEST_F(Keys, RepeatBringsTheSameNumberWithTheSceneDrawnAnew)
{
    // Collects the main box's left edge from each of 12 rounds, to show that it is placed anew on
    // every repeat.
    std::set<int> boxPlaces;
    present(17);
    for (int i = 0; i < 12; ++i) {
        boxPlaces.insert(main().room->MainBox->BoxLeft);
        // A round is a solve, the forward keys forced on, and then "@"; exercise 17 must come back
        // every time.
        solveByDragging();
        main().showForwardKeyNow();
        click(main().BAgain);
        EXPECT_EQ(main().currentExercise(), 17);
        EXPECT_EQ(main().Pilka->brushColor(), main().BallBrushColor);
        // The repeated scene is only pending; presentNow() shows it at once instead of waiting for
        // its timer.
        ASSERT_TRUE(main().ScenePending());
        main().presentNow();
        EXPECT_EQ(main().LExerc->Caption(), Catalogue::text(17));
    }
    // With 12 draws, at least 4 different box places are required.
    EXPECT_GT(boxPlaces.size(), 3u) << "the box's place is drawn again on every repeat";
}

TEST_F(Keys, ForwardRestoresTheBallAfterALampExercise)
{
    // Exercise 38 is a lamp exercise: once settled under the shade the ball turns yellow, which
    // forward must undo.
    present(38);
    solveByDragging();
    EXPECT_EQ(main().Pilka->brushColor(), clYellow);
    main().showForwardKeyNow();
    click(main().BForward);
    EXPECT_FALSE(main().room->LampPresent);
    EXPECT_EQ(main().Pilka->brushColor(), main().BallBrushColor);
    EXPECT_EQ(main().Pilka->penColor(), main().BallPenColor);
    // After forward, brush, pen colour and pen style are all back to the ball's normal look, and
    // the lamp is gone.
    EXPECT_EQ(main().Pilka->penStyle(), TPenStyle::psSolid);
    EXPECT_TRUE(main().ScenePending());
    EXPECT_TRUE(main().BForward->isHidden());
}

TEST_F(Keys, RoomLightsUpOnceAfterALampExercise)
{
    present(41);
    const QColor normal = main().backgroundColor();
    solveByDragging();
    // The light comes on 300 ms after success. lightOnNow() fires it early, which stops that timer
    // and starts a 1500 ms timer to turn it off.
    EXPECT_TRUE(MainWindowProbe(main()).lightOnTimer()->isActive());
    EXPECT_EQ(MainWindowProbe(main()).lightOnTimer()->interval(), 300);
    MainWindowProbe(main()).lightOnNow();
    EXPECT_EQ(main().backgroundColor(), toQColor(clYellow));
    EXPECT_FALSE(MainWindowProbe(main()).lightOnTimer()->isActive());
    EXPECT_TRUE(MainWindowProbe(main()).lightOffTimer()->isActive());
    EXPECT_EQ(MainWindowProbe(main()).lightOffTimer()->interval(), 1500);
    // A link left while the light is on takes the yellow of the window.
    main().LUstawieniaMouseEnter(main().LUstawienia);
    main().LUstawieniaMouseLeave(main().LUstawienia);
    EXPECT_EQ(main().LUstawienia->palette().color(QPalette::Window), toQColor(clYellow));
    MainWindowProbe(main()).lightOffNow();
    EXPECT_EQ(main().backgroundColor(), normal);
    EXPECT_FALSE(MainWindowProbe(main()).lightOffTimer()->isActive());
}

TEST_F(Keys, ReplayPlaysTheCommandBeforeAndTheStatementAfter)
{
    // Voice is off for exercise 26, yet replay still plays the command exactly once and then hides
    // its key.
    program.change([&](Settings &s) { s.exercise(26).Voice = false; }); // replay works without the voice setting
    present(26);
    sound.played.clear();
    click(main().BReplay);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].path, Catalogue::recordingPath(Catalogue::text(26)));
    EXPECT_TRUE(main().BReplay->isHidden());
    solveByDragging();
    // With voice off, success queues no statement, so the command player's timer stays idle.
    EXPECT_FALSE(main().CommandPlayer->Timer->isActive()) << "not spoken: no statement queued";
    main().showForwardKeyNow();
    click(main().BReplay);
    // After success, replay speaks the statement: text 126 is exercise 26 plus 100.
    EXPECT_EQ(sound.played.back().path, Catalogue::recordingPath(Catalogue::text(126)));
}

TEST_F(Keys, HintKeyTogglesTheHintOfEachGroup)
{
    struct Case {
        int exercise;
        std::function<bool(TFOperacje &)> shown;
    };
    // Each case pairs an exercise with a check on its own hint group: table, main box, second box,
    // shelf, floor, hanger ring, and shelf lamp.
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
        // The hint setting is off for the exercise, so the scene starts with no hint. Two clicks
        // must turn it on and then off again.
        program.change([&](Settings &s) { s.exercise(c.exercise).Hint = false; });
        // Clearing the scene each round keeps one exercise's hint from being seen by the next
        // check.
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

TEST_F(Keys, HintKeyInExercise19ShowsTheWholeFrameOrNone)
{
    program.change([&](Settings &s) { s.exercise(19).Hint = false; });
    present(19);
    TKlocek *top = main().room->Table->TableTop.get();
    // Counts how many of the tabletop's two paw shapes are visible; a missing shape counts as not
    // shown.
    auto shown = [top] {
        int n = 0;
        for (const TShape *paw : {top->TsLapka1.get(), top->TsLapka2.get()})
            n += paw && !paw->isHidden();
        return n;
    };
    EXPECT_EQ(shown(), 0) << "no part of the frame with hints off";
    click(main().BHint);
    // Exactly one shape must appear, which rules out the frame showing in parts.
    ASSERT_EQ(shown(), 1);
    // One frame over the whole warm strip behind the box.
    const TPudlo &box = *main().room->MainBox;
    const QRect frame = top->TsLapka1->geometry();
    // The frame has to reach past both sides of the box, from left of BoxLeft to right of BoxLeft
    // + BoxWidth.
    EXPECT_LT(frame.left(), box.BoxLeft);
    EXPECT_GT(frame.right(), box.BoxLeft + box.BoxWidth);
    click(main().BHint);
    EXPECT_EQ(shown(), 0);
}

TEST_F(Keys, KeysFollowTheAdultsSwitches)
{
    struct Case {
        bool hint, again, skip, replay;
    };
    // The cases cover all keys allowed, none allowed, only "again" allowed, and only replay
    // allowed.
    for (const Case c : {Case{true, true, true, true}, Case{false, false, false, false},
                         Case{false, true, false, false}, Case{false, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.hint << c.again << c.skip << c.replay);
        program.change([&](Settings &s) {
            s.switches.HintAllowed = c.hint;
            s.switches.AgainAllowed = c.again;
            s.switches.SkipAllowed = c.skip;
            s.switches.ReplayAllowed = c.replay;
        });
        // Before each round the scene is cleared, the ball handlers reattached and the leftover
        // keys hidden, so the checks see only this round's keys.
        main().ClearScene();
        main().AttachBallHandlers();
        main().BForward->hide();
        main().BAgain->hide();
        main().BReplay->hide();
        present(1);
        EXPECT_EQ(!main().BHint->isHidden(), c.hint);
        EXPECT_EQ(!main().BPomin->isHidden(), c.skip);
        EXPECT_EQ(!main().BReplay->isHidden(), c.replay);
        solveByDragging();
        main().showForwardKeyNow();
        // Forward appears after success whatever the switches say; again and replay follow their
        // switches.
        EXPECT_FALSE(main().BForward->isHidden());
        EXPECT_EQ(!main().BAgain->isHidden(), c.again);
        EXPECT_EQ(!main().BReplay->isHidden(), c.replay);
    }
}

TEST_F(Keys, HintKeyOfferedWhenTheChildGetsNeitherTextNorVoiceNorHint)
{
    // With hints not allowed, the hint key stays hidden for exercise 2 while its other settings
    // are unchanged.
    program.change([](Settings &s) { s.switches.HintAllowed = false; });
    present(2);
    EXPECT_TRUE(main().BHint->isHidden());
    main().ClearScene();
    program.change([&](Settings &s) { s.exercise(2).Hint = false; });
    program.change([&](Settings &s) { s.exercise(2).Voice = false; });
    program.change([&](Settings &s) { s.exercise(2).Text = false; });
    present(2);
    // With hint, voice and text all off for the exercise, the hint key is offered even though
    // hints are not allowed, and the label is hidden.
    EXPECT_FALSE(main().BHint->isHidden());
    EXPECT_TRUE(main().LExerc->isHidden());
}

TEST_F(Keys, TextOffHidesTheStatementToo)
{
    program.change([&](Settings &s) { s.exercise(5).Text = false; });
    present(5);
    EXPECT_TRUE(main().LExerc->isHidden());
    solveByDragging();
    EXPECT_TRUE(main().LExerc->isHidden());
    // The label stays hidden, but its caption still changes to the statement, text 105. The
    // statement is still queued to be spoken because voice is on.
    EXPECT_EQ(main().LExerc->Caption(), Catalogue::text(105));
    EXPECT_TRUE(main().CommandPlayer->Timer->isActive()) << "still spoken";
}

TEST_F(Keys, RewardChoiceDecidesSoundAndStatementDelay)
{
    struct Case {
        Settings::Reward reward;
        bool rewarded;
        int statementDelay;
    };
    // With a reward the statement waits 2250 ms; with none it waits 1500 ms and the reward timer
    // stays idle.
    for (const Case &c : {Case{Settings::Reward::Applause, true, 2250}, Case{Settings::Reward::Tada, true, 2250},
                          Case{Settings::Reward::None, false, 1500}}) {
        program.change([&](Settings &s) { s.setReward(c.reward); });
        // The reward timer and file name are reset each round, so a value left from the previous
        // round cannot pass the checks.
        main().RewardPlayer->Timer->stop();
        main().RewardPlayer->FileName.clear();
        main().ClearScene();
        main().AttachBallHandlers();
        present(33);
        solveByDragging();
        EXPECT_EQ(main().RewardPlayer->Timer->isActive(), c.rewarded);
        if (c.reward == Settings::Reward::Applause) {
            EXPECT_EQ(main().RewardPlayer->FileName, main().ApplauseFile);
        }
        if (c.reward == Settings::Reward::Tada) {
            EXPECT_EQ(main().RewardPlayer->FileName, main().TadaFile);
        }
        EXPECT_EQ(main().CommandPlayer->Timer->interval(), c.statementDelay);
        main().showForwardKeyNow();
    }
}

TEST_F(Keys, AlternatingRewardIsDrawnEachTime)
{
    // Over many successes both the applause and the tada sound are chosen.
    ASSERT_NE(main().TadaFile, main().ApplauseFile);
    std::set<QString> chosen;
    // The loop stops as soon as both sounds have been seen, or after 40 rounds.
    for (int i = 0; i < 40 && chosen.size() < 2; ++i) {
        main().ClearScene();
        main().AttachBallHandlers();
        present(33);
        solveByDragging();
        chosen.insert(main().RewardPlayer->FileName);
        main().showForwardKeyNow();
    }
    EXPECT_EQ(chosen, (std::set<QString>{main().ApplauseFile, main().TadaFile}));
}

TEST_F(Keys, TheStatementWaitsUntilTheRewardHasEnded)
{
    // Rewards of several lengths (silent 16-bit mono waves): the reward still
    // starts 750 ms after the success, and the statement never before it has
    // ended with a margin for the two waits, nor earlier than 2250 ms.
    const auto writeWave = [](const QString &path, int ms) {
        // Holds the data bytes for 16-bit mono at 44100 Hz. For example, 500 ms gives 44100 * 2 *
        // 500 / 1000 = 44100 bytes.
        const quint32 bytes = quint32(44100 * 2 * ms / 1000);
        QByteArray w("RIFF");
        // Each helper converts its value to little-endian in place and then appends those 2 or 4
        // bytes.
        const auto u32 = [&](quint32 v) { w.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 4); };
        const auto u16 = [&](quint16 v) { w.append(reinterpret_cast<const char *>(&(v = qToLittleEndian(v))), 2); };
        // The RIFF size is the data size plus 36 header bytes: the 44-byte header minus the 8
        // bytes of "RIFF" and this size field.
        u32(36 + bytes);
        w.append("WAVEfmt ");
        u32(16);
        // PCM format, 1 channel, 44100 samples per second, 88200 bytes per second, 2 bytes per
        // sample frame, 16 bits per sample.
        u16(1);
        u16(1);
        u32(44100);
        u32(44100 * 2);
        u16(2);
        u16(16);
        w.append("data");
        u32(bytes);
        w.append(QByteArray(int(bytes), '\0'));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(w), w.size());
    };
    struct Case {
        int rewardMs;
        int statementDelay;
    };
    // Applause is forced as the reward, so the wave written into ApplauseFile is the one measured.
    changeSettings(main(), [](Settings &s) { s.setReward(Settings::Reward::Applause); });
    for (const Case &c : {Case{500, 2250}, Case{1290, 2250}, Case{1310, 3000}, Case{2000, 3000}, Case{2900, 4500}}) {
        // The applause file is overwritten each round with silence of the case's length.
        writeWave(main().ApplauseFile, c.rewardMs);
        main().ClearScene();
        main().AttachBallHandlers();
        present(33);
        solveByDragging();
        EXPECT_EQ(main().RewardPlayer->Timer->interval(), 750) << c.rewardMs;
        EXPECT_EQ(main().CommandPlayer->Timer->interval(), c.statementDelay) << c.rewardMs;
        // Allows 5% on both waits. For 1290 ms: 2250 * 95 / 100 = 2137, which is at least 750 *
        // 105 / 100 + 1290 = 2077. For 2900 ms: 4275 is at least 3687.
        EXPECT_GE(main().CommandPlayer->Timer->interval() * 95 / 100,
                  main().RewardPlayer->Timer->interval() * 105 / 100 + c.rewardMs)
            << c.rewardMs;
        main().showForwardKeyNow();
    }
}

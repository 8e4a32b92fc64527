// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the child in the room: the adult's gate (a hold of three seconds
// or a question read from the screen) before the settings and the about
// window, the kiosk mode that lets nothing out without it, the whole screen
// and back with the room built anew (every exercise still solvable), the
// switches remembered in "Zasoby", and the command line.
#include "about/uoprogramie.h"
#include "app/UOperacje.h"
#include "components/ScreenSeam.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "components/TShape.h"
#include "kiosk/AdultGate.h"
#include "kiosk/CommandLine.h"
#include "kiosk/GateQuestion.h"
#include "kiosk/HoldRing.h"
#include "kiosk/KioskGuard.h"
#include "kiosk/KioskSettings.h"
#include "kiosk/NumberWords.h"
#include "scene/TRoom.h"
#include "scene/u_tklocek.h"
#include "scene/u_tpudlo.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "support/BallPlanner.h"
#include "support/ExerciseTargets.h"
#include "support/Fixtures.h"
#include "support/MainWindowProbe.h"
#include "support/RunningProgram.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

TEST(NumberWords, NumbersAreWrittenAsPolishWords)
{
    // The cases cover the teens, each tens word, hundreds and numbers with two or three words.
    // Numbers outside 0 to 999, here -1 and 1000, give an empty string.
    const std::pair<int, const char *> cases[] = {
        {0, "zero"},
        {7, "siedem"},
        {11, "jedenaście"},
        {14, "czternaście"},
        {15, "piętnaście"},
        {19, "dziewiętnaście"},
        {20, "dwadzieścia"},
        {27, "dwadzieścia siedem"},
        {34, "trzydzieści cztery"},
        {42, "czterdzieści dwa"},
        {55, "pięćdziesiąt pięć"},
        {66, "sześćdziesiąt sześć"},
        {78, "siedemdziesiąt osiem"},
        {81, "osiemdziesiąt jeden"},
        {99, "dziewięćdziesiąt dziewięć"},
        {100, "sto"},
        {205, "dwieście pięć"},
        {999, "dziewięćset dziewięćdziesiąt dziewięć"},
        {-1, ""},
        {1000, ""},
    };
    for (const auto &[n, words] : cases)
        EXPECT_EQ(NumberWords::polish(n), QString::fromUtf8(words)) << n;
}

TEST(CommandLine, OptionsHoldForTheRunAndUnknownOnesAreRefused)
{
    struct Case {
        QStringList args;
        bool fullScreen, kiosk, printAndEnd, error;
    };
    // Each case is (arguments, fullScreen, kiosk, printAndEnd, error). A misspelled option and a
    // stray file name are both refused.
    const Case cases[] = {
        {{}, false, false, false, false},         {{"--fullscreen"}, true, false, false, false},
        {{"--kiosk"}, false, true, false, false}, {{"--kiosk", "--fullscreen"}, true, true, false, false},
        {{"--help"}, false, false, true, false},  {{"--version"}, false, false, true, false},
        {{"--kisok"}, false, false, false, true}, {{"plik.txt"}, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A program name is put first, as in argv, so only what follows it is parsed as options.
        const CommandLine l = CommandLine::parse(QStringList{QStringLiteral("zirbel")} + c.args);
        EXPECT_EQ(l.fullScreen, c.fullScreen);
        EXPECT_EQ(l.kiosk, c.kiosk);
        EXPECT_EQ(l.printAndEnd, c.printAndEnd);
        EXPECT_EQ(!l.error.isEmpty(), c.error) << l.error.toStdString();
    }
    const QString help = CommandLine::parse({QStringLiteral("zirbel"), QStringLiteral("--help")}).text;
    EXPECT_TRUE(help.contains(QStringLiteral("--kiosk")) && help.contains(QStringLiteral("bramkę dla dorosłych")))
        << help.toStdString();
}

TEST(KioskSettings, RememberedInTheResourcesFolderAndAllOffWithoutAFile)
{
    // The scratch folder keeps the settings file of this test apart from the real one.
    ScratchFolder folder(true);
    // When there is no file, every setting is off.
    EXPECT_EQ(KioskSettings::load(), KioskSettings{});
    // Each flag is saved on its own and then all three together, so a mix-up between two fields
    // would show.
    for (const KioskSettings s : {KioskSettings{true, false, false}, KioskSettings{false, true, false},
                                  KioskSettings{false, false, true}, KioskSettings{true, true, true}}) {
        ASSERT_TRUE(s.save());
        EXPECT_EQ(KioskSettings::load(), s);
    }
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/Zasoby/zirbel.ini")));
    // A damaged file reads as nothing remembered.
    QFile f(KioskSettings::filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Control bytes, an unclosed section and bytes that are not valid UTF-8 make a file that
    // cannot be read.
    f.write("\x01\x02[okno\nkiosk=\xff\xfe\n");
    f.close();
    EXPECT_EQ(KioskSettings::load(), KioskSettings{});
}

namespace {
// The program with the kiosk guard as the program entry makes it, a clock
// for the hold that the test moves, and the main window active.
class Kiosk : public ::testing::Test
{
protected:
    // The fixed seed makes the gate's questions the same on every run. The hold timer reads `now`,
    // so a test advances the hold by adding to `now` instead of waiting.
    Kiosk()
    {
        GateQuestion::seedNumbers(20261216);
        gate().setClock([this] { return now; });
        main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    TFOperacje &main() { return windows.main(); }
    KioskGuard &guard() { return windows.guard(); }
    AdultGate &gate() { return guard().gate(); }

    // Runs `action`, which opens `window` modally; records whether the window
    // came up and closes it again with `close`.
    bool opens(QWidget *window, const std::function<void()> &action, const std::function<void()> &close)
    {
        bool seen = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (window->isVisible()) {
                seen = true;
                watch.stop();
                close();
            }
        });
        watch.start();
        // The window is modal: it has come and gone when the action returns.
        action();
        // Events still queued when the modal loop ended are handled before the watch stops.
        QApplication::processEvents();
        watch.stop();
        return seen;
    }

    // Press and release happen with no change to `now`, so to the gate this is a hold of zero
    // length.
    void tap(QWidget *link)
    {
        QTest::mousePress(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    // Types the answer into the question open now and presses Enter.
    static void answer(GateQuestion *q, int number)
    {
        q->edAnswer->setFocus();
        QTest::keyClicks(q->edAnswer, QString::number(number));
        QTest::keyClick(q->edAnswer, Qt::Key_Return);
    }

    // The ways a child tries to leave the room: the window's close (the
    // close button, or Alt+F4 through a window manager), the quit keys, and
    // Escape, which leaves only the kiosk mode's room.
    struct Way {
        const char *name;
        std::function<void()> leave;
    };
    std::vector<Way> waysOut(bool withEscape)
    {
        std::vector<Way> ways = {
            {"close", [this] { main().close(); }},
            {"Ctrl+Q", [this] { QTest::keyClick(&main(), Qt::Key_Q, Qt::ControlModifier); }},
            {"Alt+F4", [this] { QTest::keyClick(&main(), Qt::Key_F4, Qt::AltModifier); }},
        };
        if (withEscape)
            ways.push_back({"Escape", [this] { QTest::keyClick(&main(), Qt::Key_Escape); }});
        return ways;
    }

    // Member order matters: `windows` is built after the scratch folder and the recorders, and
    // destroyed before them.
    qint64 now = 1000;
    MessageRecorder messages;
    SoundRecorder sounds;
    ScratchFolder folder{true};
    ProgramWindows windows{QSize(1366, 768)};
};

// A pointer to member lets each test run the same steps on both links by writing `main().*c.link`.
struct LinkCase {
    const char *name;
    TLabel *TFOperacje::*link;
};
const LinkCase kLinks[] = {{"Ustawienia", &TFOperacje::LUstawienia}, {"o programie", &TFOperacje::LOProgramie}};
} // namespace

TEST_F(Kiosk, WithoutTheGateBothLinksOpenTheirWindowAtOnce)
{
    ASSERT_FALSE(gate().isOn());
    EXPECT_TRUE(opens(
        &windows.settings(), [&] { tap(main().LUstawienia); }, [&] { windows.settings().BOKClick(); }));
    EXPECT_TRUE(opens(
        &windows.about(), [&] { tap(main().LOProgramie); }, [&] { windows.about().close(); }));
}

TEST_F(Kiosk, AChildsTapOrShortHoldOpensNothingAndShowsOnlyTheAdultsHint)
{
    guard().setGate(true);
    for (const LinkCase &c : kLinks) {
        SCOPED_TRACE(c.name);
        QWidget *link = main().*c.link;
        // Each hold is shorter than kHoldMs, down to a single millisecond short, so none may pass
        // the gate.
        for (int heldMs : {0, 1500, AdultGate::kHoldMs - 1}) {
            SCOPED_TRACE(heldMs);
            // The hint is hidden before each try, so every release has to show it again.
            gate().hint()->hide();
            QSignalSpy passed(&gate(), &AdultGate::passed);
            QTest::mousePress(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            EXPECT_TRUE(gate().ring()->isVisible());
            now += heldMs;
            // Progress is counted in thousandths of the hold. Half the hold gives 500, and kHoldMs
            // - 1 stays below 1000. QTRY waits because the ring updates on its own timer and not
            // when `now` changes.
            QTRY_COMPARE(gate().ring()->progress(), heldMs * 1000 / AdultGate::kHoldMs);
            QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            EXPECT_FALSE(gate().ring()->isVisible());
            EXPECT_TRUE(gate().hint()->isVisible());
            EXPECT_TRUE(gate().hintText()->text().contains(QStringLiteral("przytrzymaj")));
            EXPECT_FALSE(windows.settings().isVisible());
            EXPECT_FALSE(windows.about().isVisible());
            EXPECT_EQ(passed.count(), 0);
        }
    }
    // The hint goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!gate().hint()->isVisible(), AdultGate::kHintMs + 2000);
}

TEST_F(Kiosk, HoldingALinkThreeSecondsFillsTheRingAndOpensItsWindow)
{
    guard().setGate(true);
    for (const LinkCase &c : kLinks) {
        SCOPED_TRACE(c.name);
        QWidget *link = main().*c.link;
        // Each link's window is picked out, so `opens` watches the right one.
        QWidget *window = link == main().LUstawienia ? static_cast<QWidget *>(&windows.settings())
                                                     : static_cast<QWidget *>(&windows.about());
        QSignalSpy passed(&gate(), &AdultGate::passed);
        const bool seen = opens(
            window,
            [&] {
                QTest::mousePress(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
                // At half the hold the ring is half full and the window is not yet open.
                now += AdultGate::kHoldMs / 2;
                QTRY_COMPARE(gate().ring()->progress(), 500);
                EXPECT_FALSE(window->isVisible());
                now += AdultGate::kHoldMs / 2;
                // The second half completes the hold while the button is still down. `passed`
                // fires once, and the window opens before any release.
                QTRY_COMPARE(passed.count(), 1);
            },
            [&] {
                if (window == &windows.settings())
                    windows.settings().BOKClick();
                else
                    windows.about().close();
            });
        EXPECT_TRUE(seen);
        ASSERT_EQ(passed.count(), 1);
        // The signal carries the link that was held.
        EXPECT_EQ(passed.front().front().value<QWidget *>(), link);
        // The finger still down opens nothing more when it lets go.
        QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(gate().hint()->isVisible());
        EXPECT_EQ(passed.count(), 1);
    }
}

TEST_F(Kiosk, TheHintsQuestionLetsAnAdultInWithDigitsAndAWrongAnswerAsksAgain)
{
    guard().setGate(true);
    tap(main().LUstawienia);
    ASSERT_TRUE(gate().hint()->isVisible());
    QTest::mouseClick(gate().hintQuestion(), Qt::LeftButton);
    GateQuestion *q = gate().openQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(gate().hint()->isVisible());
    const int first = q->number();
    // The asked number lies between 21 and 99 and is not a multiple of ten, so its words always
    // have two parts.
    EXPECT_TRUE(first > 20 && first < 100 && first % 10 != 0) << first;
    EXPECT_EQ(q->LQuestion->text(), QStringLiteral("Wpisz liczbę: ") + NumberWords::polish(first));
    // Letters do not go in; a wrong number asks again.
    QTest::keyClicks(q->edAnswer, QStringLiteral("abc"));
    EXPECT_EQ(q->edAnswer->text(), QString());
    // The wrong answer is the next number, or 98 when the asked number is 99, so it stays within
    // the asked range.
    answer(q, first == 99 ? 98 : first + 1);
    EXPECT_TRUE(q->isVisible());
    EXPECT_TRUE(q->LWrong->isVisible());
    EXPECT_EQ(q->edAnswer->text(), QString());
    EXPECT_FALSE(windows.settings().isVisible());
    // The number is read again after the wrong answer instead of reusing `first`.
    const int second = q->number();
    EXPECT_TRUE(opens(
        &windows.settings(), [&] { answer(q, second); }, [&] { windows.settings().BOKClick(); }));
}

TEST_F(Kiosk, InTheKioskModeEveryWayOutAsksTheAdultAndGivingUpStaysInTheRoom)
{
    guard().setKiosk(true);
    EXPECT_TRUE(gate().isOn());
    // In the kiosk mode the main window is kept above other windows.
    EXPECT_TRUE(main().windowFlags() & Qt::WindowStaysOnTopHint);
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    for (const Way &w : waysOut(true)) {
        SCOPED_TRACE(w.name);
        w.leave();
        // QTRY waits because the question can open only after the close or key event has been
        // handled.
        QTRY_VERIFY(gate().openQuestion() != nullptr);
        GateQuestion *q = gate().openQuestion();
        EXPECT_TRUE(q->LPurpose->text().contains(QStringLiteral("zamknąć")));
        EXPECT_TRUE(main().isVisible());
        // A second try while the question is up brings up the same question.
        w.leave();
        QApplication::processEvents();
        EXPECT_EQ(gate().openQuestion(), q);
        QTest::mouseClick(q->BAnuluj, Qt::LeftButton);
        QTRY_VERIFY(gate().openQuestion() == nullptr);
        EXPECT_TRUE(main().isVisible());
        // Focus goes back to the main window, so the next way out reaches it.
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    // F11 does not leave the whole screen of the kiosk mode.
    QTest::keyClick(&main(), Qt::Key_F11);
    EXPECT_EQ(main().size(), main().ScreenSize);
    // The right answer closes the program.
    main().close();
    QTRY_VERIFY(gate().openQuestion() != nullptr);
    // The number read from the open question is the right answer.
    answer(gate().openQuestion(), gate().openQuestion()->number());
    QTRY_VERIFY(!main().isVisible());
}

TEST_F(Kiosk, OutsideTheKioskModeQuittingAsksNothing)
{
    for (const Way &w : waysOut(false)) {
        SCOPED_TRACE(w.name);
        // The previous way out hid the window, so it is shown and activated again before each try.
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        w.leave();
        QApplication::processEvents();
        EXPECT_FALSE(main().isVisible());
        EXPECT_EQ(gate().openQuestion(), nullptr);
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(Kiosk, F11PutsTheRoomOnTheWholeScreenAndBackRememberingIt)
{
    const QSize screen = main().ScreenSize;
    // The program starts windowed, and every later step is compared with this size.
    const QSize windowed = main().WindowedClientSize();
    ASSERT_EQ(main().size(), windowed);
    auto keys = [this] {
        std::vector<QRect> r;
        for (QWidget *k : std::initializer_list<QWidget *>{main().BForward, main().BAgain, main().BHint, main().BPomin,
                                                           main().BReplay})
            r.push_back(k->geometry());
        return r;
    };
    const std::vector<QRect> windowedKeys = keys();
    // The keys of a program started on the whole screen.
    std::vector<QRect> wholeKeys;
    {
        ScratchFolder other(true);
        ASSERT_TRUE((KioskSettings{true, false, false}).save());
        ProgramWindows whole(screen);
        ASSERT_EQ(whole.main().size(), screen);
        for (QWidget *k :
             std::initializer_list<QWidget *>{whole.main().BForward, whole.main().BAgain, whole.main().BHint,
                                              whole.main().BPomin, whole.main().BReplay})
            wholeKeys.push_back(k->geometry());
    }
    ScreenSeam::setOverride(screen); // which the second program's end took back
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    struct Step {
        Qt::Key key;
        QSize size;
        bool remembered;
    };
    // F11 switches to the whole screen, back, and on again, and Escape leaves it. On the whole
    // screen the window is at the origin, and the setting in memory and in the file are both on.
    for (const Step &s : {Step{Qt::Key_F11, screen, true}, Step{Qt::Key_F11, windowed, false},
                          Step{Qt::Key_F11, screen, true}, Step{Qt::Key_Escape, windowed, false}}) {
        SCOPED_TRACE(s.size.width());
        QTest::keyClick(&main(), s.key);
        EXPECT_EQ(main().size(), s.size);
        EXPECT_EQ(main().pos() == QPoint(0, 0), s.remembered);
        EXPECT_EQ(guard().settings().fullScreen, s.remembered);
        EXPECT_EQ(KioskSettings::load().fullScreen, s.remembered);
        // The room is built for the size: its map, the floor along the
        // bottom, the keys inside the window.
        EXPECT_EQ(main().room->ClientWidth, s.size.width());
        EXPECT_EQ(main().room->ClientHeight, s.size.height());
        // The floor lies 4 above the bottom edge and is 10 wider than the window.
        EXPECT_EQ(main().room->Floor->Top(), s.size.height() - 4);
        EXPECT_EQ(main().room->Floor->Width(), s.size.width() + 10);
        // The keys stand as in a program started at this size.
        EXPECT_EQ(keys(), s.remembered ? wholeKeys : windowedKeys);
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
}

namespace {
// Solves the exercise on show as a child would: drags the ball (or the
// picture) to its target with real mouse events.
void solve(RunningProgram &loop, int n)
{
    TFOperacje &main = loop.main();
    // A picture exercise is solved by dragging the picture from the hook to the active peg. Any
    // other exercise is solved by driving the ball along a planned route to the Warm goal.
    if (IsPictureExercise(std::int16_t(n))) {
        const TWieszak *h = main.aktywnyWieszak();
        ASSERT_NE(h, nullptr);
        BallPlanner::dragPicture(main, QPoint(h->PegX, h->PegY) - QPoint(main.HookX, main.HookY), false);
    } else {
        const auto route = BallPlanner(main).route(BallPlanner::Goal::Warm);
        ASSERT_TRUE(route.has_value()) << "no way to the target of exercise " << n;
        BallPlanner::drive(main, *route, false);
    }
    // A failed ASSERT returns only from `solve`, so the caller checks HasFatalFailure to stop.
    ASSERT_TRUE(loop.solved()) << "exercise " << n;
}

class WholeScreenRoom : public ::testing::TestWithParam<QSize>
{
};
} // namespace

TEST_P(WholeScreenRoom, EveryExerciseIsSolvableOnTheWholeScreenAndAfterLeavingIt)
{
    RunningProgram loop(GetParam());
    TFOperacje &main = loop.main();
    KioskGuard &guard = loop.windows->guard();
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole screen" : "back in the window");
        // Switched in the middle of a solved exercise: nothing of it stays.
        loop.present(38);
        solve(loop, 38);
        guard.setFullScreen(whole);
        EXPECT_EQ(main.size(), whole ? GetParam() : main.WindowedClientSize());
        EXPECT_TRUE(main.ScenePending()) << "the exercise starts again";
        EXPECT_EQ(main.backgroundColor(), main.DefaultBackground);
        // The scenario timer is stopped after the switch and after each forward step, before the
        // test presents the exercise itself with loop.present.
        MainWindowProbe(main).scenarioTimer()->stop();
        // The loop stops at the first fatal failure, because a failed ASSERT in `solve` does not
        // end the test by itself.
        for (int n = 1; n <= 42 && !HasFatalFailure(); ++n) {
            main.BForwardClick();
            MainWindowProbe(main).scenarioTimer()->stop();
            loop.present(n);
            // An empty string from leftover means the exercise's targets were all found in the
            // rebuilt room.
            EXPECT_EQ(ExerciseTargets::leftover(main, n), "") << "exercise " << n;
            const TKlocek *bottom = main.room->BallBox->BoxBottom.get();
            // The ball must lie within the width of its box's bottom and rest on or above the
            // bottom's top.
            EXPECT_TRUE(main.Pilka->x() >= bottom->Left()
                        && main.Pilka->x() + main.Pilka->width() <= bottom->Left() + bottom->Width()
                        && main.Pilka->y() + main.Pilka->height() <= bottom->Top())
                << "the ball in its box, exercise " << n;
            solve(loop, n);
        }
    }
}

// Each screen size runs as its own case and is named by its size, for example "1024x768".
INSTANTIATE_TEST_SUITE_P(Screens, WholeScreenRoom, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

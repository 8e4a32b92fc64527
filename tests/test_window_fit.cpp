// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows on every screen the program supports: each lies wholly on the
// screen; every control of the settings window, and the child's keys and the
// two links of the main window, lie wholly inside their window and the screen
// with their whole caption showing, and no two of them overlap.
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "components/TShape.h"
#include "settings/UParametry.h"
#include "settings/uframecwiczenia.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {
const QSize kScreens[] = {{1024, 768}, {1280, 720}, {1280, 1024}, {1366, 768}, {1920, 1080}};

std::string describe(const QWidget *w)
{
    std::ostringstream os;
    os << w->metaObject()->className();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        os << " \"" << b->text().toStdString() << "\"";
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        os << " \"" << l->text().toStdString() << "\"";
    else if (const auto *g = qobject_cast<const QGroupBox *>(w))
        os << " \"" << g->title().toStdString() << "\"";
    const QRect r = w->geometry();
    os << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return os.str();
}

// The widget's rectangle on the screen.
QRect onScreen(const QWidget *w)
{
    const QWidget *top = w->window();
    return QRect(top->pos() + w->mapTo(top, QPoint(0, 0)), w->size());
}

// The size a control needs to show the whole of its caption (and, for a box
// or button, its indicator and frame around it).
QSize neededSize(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    const QStyle *style = w->style();
    if (const auto *b = qobject_cast<const QPushButton *>(w)) {
        const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w)
                          + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        return QSize(fm.horizontalAdvance(b->text()) + frame, fm.height());
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return w->sizeHint();
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        const QMargins m = l->contentsMargins();
        return QSize(fm.horizontalAdvance(l->text()) + m.left() + m.right() + 2 * l->margin(), fm.height());
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return g->minimumSizeHint();
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return QSize(fm.horizontalAdvance(e->text()), fm.height());
    return QSize(1, 1);
}

// The control shows its whole caption, lies inside its parent (across only,
// for the rows of the scrolling list) and on the screen.
void expectWhole(const QWidget *w, const QRect &screen, bool scrolled = false)
{
    SCOPED_TRACE(describe(w));
    const QSize need = neededSize(w);
    EXPECT_GE(w->width(), need.width()) << "caption cut across";
    EXPECT_GE(w->height(), need.height()) << "caption cut in height";
    const QRect parent = w->parentWidget()->rect();
    const QRect r = w->geometry();
    if (scrolled) {
        EXPECT_GE(r.left(), parent.left());
        EXPECT_LE(r.right(), parent.right());
        return;
    }
    EXPECT_TRUE(parent.contains(r)) << "sticks out of its parent " << describe(w->parentWidget());
    EXPECT_TRUE(screen.contains(onScreen(w))) << "sticks out of the screen";
}

void expectNoOverlap(const std::vector<QWidget *> &controls)
{
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << describe(controls[i]) << " overlaps " << describe(controls[j]);
}

// The visible controls placed directly on a parent; the two drawn frames of
// the settings window, which stand around controls, are not among them.
std::vector<QWidget *> controlsOn(const QWidget *parent, const std::vector<const QWidget *> &frames = {})
{
    std::vector<QWidget *> out;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && w->isVisible() && std::find(frames.begin(), frames.end(), w) == frames.end())
            out.push_back(w);
    }
    return out;
}

class WindowsFit : public ::testing::TestWithParam<QSize>
{
protected:
    WindowsFit() : windows(GetParam())
    {
        QApplication::processEvents();
        messages.shown.clear();
    }
    QRect screen() const { return QRect(QPoint(0, 0), GetParam()); }
    MessageRecorder messages;
    SoundRecorder sounds;
    ScratchFolder folder{true};
    ProgramWindows windows;
};

std::string screenName(const ::testing::TestParamInfo<QSize> &info)
{
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}
} // namespace

TEST_P(WindowsFit, SettingsWindowAndEveryControlOfItLieWhollyOnTheScreen)
{
    TFParametry &w = windows.settings();
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(screen().contains(windows.main().frameGeometry())) << "the main window";
    EXPECT_TRUE(screen().contains(w.frameGeometry())) << "the settings window";

    const std::vector<QWidget *> top = controlsOn(&w, {w.SRamkaDuza, w.SRamkaMala});
    expectNoOverlap(top);
    for (QWidget *c : top)
        expectWhole(c, screen());
    for (const QWidget *frame : {static_cast<QWidget *>(w.SRamkaDuza), static_cast<QWidget *>(w.SRamkaMala)})
        expectWhole(frame, screen());
    for (QGroupBox *g : {w.GBNagroda, w.GBPilka, w.GBObrazek}) {
        const std::vector<QWidget *> inside = controlsOn(g);
        expectNoOverlap(inside);
        for (QWidget *c : inside)
            expectWhole(c, screen());
    }

    // The list scrolls up and down only: every row is whole across.
    TFrame1 &list = *w.FrCwiczenia;
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    EXPECT_LE(list.content()->width(), list.viewport()->width());
    const std::vector<QWidget *> rows = controlsOn(list.content());
    EXPECT_EQ(rows.size(), 42u * 8u);
    expectNoOverlap(rows);
    for (QWidget *c : rows)
        expectWhole(c, screen(), true);
}

struct KeysCase {
    const char *state;
    bool again, replay; // the settings window's switches for these keys
    bool finished;      // after the answer, or while the exercise runs
};

TEST_P(WindowsFit, ChildsKeysAndTheLinksLieWhollyInTheMainWindow)
{
    TFOperacje &m = windows.main();
    for (const KeysCase &c : {KeysCase{"running", true, true, false}, KeysCase{"finished", true, true, true},
                              KeysCase{"finished, repeat key only", true, false, true},
                              KeysCase{"finished, replay key only", false, true, true}}) {
        SCOPED_TRACE(c.state);
        windows.settings().CBAgainAllow->setChecked(c.again);
        windows.settings().CBReplayAllow->setChecked(c.replay);
        m.BAgainClick(); // a fresh start of the exercise
        m.TScenarioTimer();
        if (c.finished) {
            m.ExerciseSolved();
            m.TBForwardTimer();
        }
        std::vector<QWidget *> shown;
        for (QWidget *k : std::initializer_list<QWidget *>{m.BForward, m.BAgain, m.BHint, m.BPomin, m.BReplay,
                                                           m.LUstawienia, m.LOProgramie})
            if (k->isVisible())
                shown.push_back(k);
        EXPECT_EQ(shown.size(), c.finished ? 3u + c.again + c.replay : 5u);
        expectNoOverlap(shown);
        for (QWidget *k : shown)
            expectWhole(k, screen());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsFit, ::testing::ValuesIn(kScreens), screenName);

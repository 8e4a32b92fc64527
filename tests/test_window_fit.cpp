// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows on every screen the program supports: each lies wholly on the
// screen; every control of the settings window, and the child's keys and the
// two links of the main window, lie wholly inside their window and the screen
// with their whole caption showing, and no two of them overlap.
#include "app/UOperacje.h"
#include "components/TLabel.h"
#include "components/TShape.h"
#include "core/Exercises.h"
#include "settings/UParametry.h"
#include "settings/ExerciseListDelegate.h"
#include "settings/ExerciseListModel.h"
#include "settings/ExerciseListView.h"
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
// Each test runs once per screen size listed here, through a parameterised fixture that builds
// both windows at that size. onScreen turns a widget's place into screen coordinates, and
// neededSize estimates the room a caption needs for each kind of control. expectWhole checks a
// control against that size, its parent and the screen, and expectNoOverlap compares each pair of
// the siblings that controlsOn gathers. Every failure names its widget through describe. The
// settings test then walks the window's top level, its three group boxes and each row of the
// exercise list, and the keys test walks four settings states of the main window.
const QSize kScreens[] = {{1024, 768}, {1280, 720}, {1280, 1024}, {1366, 768}, {1920, 1080}};

// Builds the failure label: class name, then the caption of the first matching kind (button, label
// or group box), then the geometry in parent coordinates, e.g. "QPushButton "OK" at 10,20 80x24".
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
    // Adds the widget's offset inside its window to the window's position; for the window itself
    // mapTo gives 0,0.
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
        // A button needs its text's advance plus the style's button margin and two frame widths,
        // on one line of height: text 60, margin 6 and frame 2 give 70.
        const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w)
                          + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        return QSize(fm.horizontalAdvance(b->text()) + frame, fm.height());
    }
    // Check and radio boxes report their own size hint, which already counts the indicator beside
    // the text.
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return w->sizeHint();
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        const QMargins m = l->contentsMargins();
        // A label adds both contents margins and twice its own margin to the text's advance.
        return QSize(fm.horizontalAdvance(l->text()) + m.left() + m.right() + 2 * l->margin(), fm.height());
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return g->minimumSizeHint();
    // For a line edit only the text's advance is asked for, without frame or padding.
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return QSize(fm.horizontalAdvance(e->text()), fm.height());
    // Any other widget needs just 1x1, so for it only the position checks below matter.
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
    // Rows of a scrolling list may lie above or below the visible part, so only the left and right
    // bounds are held to the parent.
    if (scrolled) {
        EXPECT_GE(r.left(), parent.left());
        EXPECT_LE(r.right(), parent.right());
        return;
    }
    // Both rectangles are in the parent's coordinates; the screen check uses onScreen to leave
    // them.
    EXPECT_TRUE(parent.contains(r)) << "sticks out of its parent " << describe(w->parentWidget());
    EXPECT_TRUE(screen.contains(onScreen(w))) << "sticks out of the screen";
}

void expectNoOverlap(const std::vector<QWidget *> &controls)
{
    // Each pair is compared once (j after i); geometries are parent-relative, so this only holds
    // for siblings.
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
        // Only direct children count; other windows, hidden widgets and the given frames, matched
        // by pointer, are left out.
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
        // Lets the windows finish laying out before any geometry is read; messages shown while
        // starting up are then forgotten.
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
    // Gives test names such as "1024x768", made only of digits and letters as parameter names
    // require.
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

    // The two frames are left out because the controls they surround would count as overlapping
    // them; they are checked alone below.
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

    // The list scrolls up and down only: every row is whole across, every
    // caption shows whole, and no two parts of a row overlap.
    ExerciseListView &list = *w.FrCwiczenia;
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    const int across = list.viewport()->width();
    // Rows that start a section draw their caption in bold, so both metrics are needed.
    const QFontMetrics plain(list.font());
    QFont boldFont = list.font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    for (int row = 0; row < 42; ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row + 1);
        const QString caption = Exercises::rowCaption(std::int16_t(row + 1));
        const QFontMetrics &fm = Exercises::startsSection(std::int16_t(row + 1)) ? bold : plain;
        const QRect captionCell = list.cell(row, ExerciseListModel::Caption);
        // The caption is drawn after kCaptionIndent, so indent plus text must fit the cell: indent
        // 8 and text 120 need a cell at least 128 wide.
        EXPECT_LE(ExerciseListDelegate::kCaptionIndent + fm.horizontalAdvance(caption), captionCell.width())
            << "caption cut across";
        // The caption part starts after the indent, so the empty indent does not count as
        // overlapping anything.
        std::vector<QRect> parts{captionCell.adjusted(ExerciseListDelegate::kCaptionIndent, 0, 0, 0)};
        // Takes one check box per column from Include through Text, in the order of the model's
        // columns.
        for (int c = ExerciseListModel::Include; c <= ExerciseListModel::Text; ++c)
            parts.push_back(list.checkBox(row, c));
        const QRect weight = list.cell(row, ExerciseListModel::Weight);
        parts.push_back(list.minusButton(row));
        parts.push_back(ExerciseListDelegate::digitRect(weight));
        parts.push_back(list.plusButton(row));
        parts.push_back(list.cell(row, ExerciseListModel::Share));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_GE(parts[i].left(), 0) << "part " << i;
            // right() is the last pixel inside, so it must stay below the viewport's width.
            EXPECT_LT(parts[i].right(), across) << "part " << i << " past the list's right edge";
            // Each part must stay within the caption cell's vertical span, which stands for the
            // row.
            EXPECT_GE(parts[i].top(), captionCell.top()) << "part " << i << " sticks out of its row";
            EXPECT_LE(parts[i].bottom(), captionCell.bottom()) << "part " << i << " sticks out of its row";
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j])) << "parts " << i << " and " << j << " overlap";
        }
        // The weight's digit must fit one "9", the plus button one line, and the share cell the
        // widest text "100 %".
        EXPECT_GE(ExerciseListDelegate::digitRect(weight).width(), plain.horizontalAdvance(QStringLiteral("9")));
        EXPECT_GE(list.plusButton(row).height(), plain.height());
        EXPECT_GE(list.cell(row, ExerciseListModel::Share).width(), plain.horizontalAdvance(QStringLiteral("100 %")));
    }
}

struct KeysCase {
    // Names the case in the failure trace.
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
        changeSettings(m, [&c](Settings &s) {
            s.switches.AgainAllowed = c.again;
            s.switches.ReplayAllowed = c.replay;
        });
        // Restarts the exercise, and presentNow shows it at once instead of waiting.
        m.BAgainClick(); // a fresh start of the exercise
        m.presentNow();
        if (c.finished) {
            m.ExerciseSolved();
            // The forward key is brought up straight away so that it counts among the visible
            // keys.
            m.showForwardKeyNow();
        }
        std::vector<QWidget *> shown;
        for (QWidget *k : std::initializer_list<QWidget *>{m.BForward, m.BAgain, m.BHint, m.BPomin, m.BReplay,
                                                           m.LUstawienia, m.LOProgramie})
            if (k->isVisible())
                shown.push_back(k);
        // A running exercise shows five of the candidates; a finished one shows three plus one for
        // each allowed key, e.g. repeat only gives 3+1+0 = 4.
        EXPECT_EQ(shown.size(), c.finished ? 3u + c.again + c.replay : 5u);
        expectNoOverlap(shown);
        for (QWidget *k : shown)
            expectWhole(k, screen());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsFit, ::testing::ValuesIn(kScreens), screenName);

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: creation, first showing, painting and the two links.
#include "app/UOperacje.h"

#include "about/uoprogramie.h"
#include "app/Catalogue.h"
#include "app/SessionResults.h"
#include "components/MessageSeam.h"
#include "components/Pictures.h"
#include "components/PixelFont.h"
#include "components/Random.h"
#include "components/ScreenSeam.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "scene/u_bookShelf.h"
#include "scene/u_tklocek.h"
#include "scene/u_tlampa.h"
#include "scene/u_tpudlo.h"
#include "scene/u_tstol.h"
#include "scene/u_twieszak.h"
#include "settings/UParametry.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "sound/BeepSeam.h"
#include "sound/u_odtwarzacz.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// The replay key's distance from the window's right edge while an exercise
// runs, as the design gives it on a 1366-pixel screen.
constexpr int kReplayKeyMargin = 2;

QPushButton *makeButton(QWidget *parent, const QRect &r, const QString &caption, const QString &hint, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(r);
    b->setToolTip(hint);
    b->setFont(font);
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    return b;
}

TLabel *makeLink(QWidget *parent, int left, int top, const QString &caption)
{
    auto *l = new TLabel(parent);
    l->setFont(pixelFont(QStringLiteral("Arial Narrow"), 15));
    l->move(left, top);
    l->setCaption(caption);
    return l;
}
} // namespace

TFOperacje::TFOperacje(QWidget *parent) : QWidget(parent), m_results(std::make_unique<SessionResults>())
{
    // Before anything else: the two sound players and the reward files.
    CommandPlayer = new TMediaPlayerSki(this);
    RewardPlayer = new TMediaPlayerSki(this);
    BeepSeam::prepare();
    const QString here = QDir::currentPath();
    ApplauseFile = here + QStringLiteral("/Zasoby/oklaski.wav");
    TadaFile = ApplauseFile;
    const QString tada = here + QStringLiteral("/Zasoby/tada.wav");
    if (QFileInfo(tada).isFile())
        TadaFile = tada;

    setWindowTitle(QStringLiteral("Zirbel"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(1185, 656);
    DefaultBackground = palette().color(QPalette::Window);
    createControls();
    FormCreate();
}

TFOperacje::~TFOperacje()
{
    // The room's objects go before the window's own controls.
    room.reset();
}

void TFOperacje::setWindows(TFParametry *parametry, TFOprogramie *oprogramie)
{
    FParametry = parametry;
    FOprogramie = oprogramie;
}

void TFOperacje::createControls()
{
    // The ball comes first, so that the room's objects made later lie over it.
    Pilka = new TShape(this);
    Pilka->setShape(TShapeType::stCircle);
    Pilka->setGeometry(128, 248, 65, 65);
    Pilka->setBrushColor(clLime);
    Pilka->setPenColor(clRed);
    Pilka->setCursor(Qt::PointingHandCursor);

    LExerc = new TLabel(this);
    LExerc->setFont(pixelFont(QStringLiteral("Arial Black"), 20, true, true));
    LExerc->move(423, 29);
    LExerc->setCaption(QStringLiteral("LExerc"));

    BForward = makeButton(this, QRect(960, 552, 166, 41), QStringLiteral(">>>"), QStringLiteral("następne ćwiczenie"),
                          pixelFont(QStringLiteral("Arial"), 30));
    BAgain = makeButton(this, QRect(920, 608, 75, 32), QStringLiteral("@"), QStringLiteral("powtórz ćwiczenie"),
                        pixelFont(QStringLiteral("Arial"), 19));
    BHint = makeButton(this, QRect(1008, 608, 75, 32), QStringLiteral("?"), QStringLiteral("pokaż/ukryj podpowiedź"),
                       pixelFont(QStringLiteral("Arial"), 19, true));
    BPomin = makeButton(this, QRect(1006, 648, 77, 32), QStringLiteral("X"), QStringLiteral("pomiń"), font());
    BReplay = makeButton(this, QRect(1096, 608, 75, 32), QStringLiteral("<)"), QStringLiteral("odegraj polecenie"),
                         pixelFont(QStringLiteral("Arial"), 19, true));
    connect(BForward, &QPushButton::clicked, this, [this] { BForwardClick(); });
    connect(BAgain, &QPushButton::clicked, this, [this] { BAgainClick(); });
    connect(BHint, &QPushButton::clicked, this, [this] { BHintClick(); });
    connect(BPomin, &QPushButton::clicked, this, [this] { BPominClick(); });
    connect(BReplay, &QPushButton::clicked, this, [this] { BReplayClick(); });

    PObrazek = new TPanel(this);
    PObrazek->setGeometry(352, 280, 122, 128);
    PObrazek->setColor(clMaroon);
    PObrazek->setCursor(Qt::PointingHandCursor);
    PObrazek->hide();
    Image1 = new TImage(PObrazek);
    Image1->setGeometry(24, 16, 90, 106);
    Image1->setStretch(true);
    Image1->setPicture(Pictures::dog());
    Image1->hide();
    TsZaczep = new TShape(this);
    TsZaczep->setShape(TShapeType::stTriangle);
    TsZaczep->setBrushStyle(TBrushStyle::bsClear);
    TsZaczep->setPenWidth(2);
    TsZaczep->setGeometry(376, 216, 65, 65);
    TsZaczep->setCursor(Qt::PointingHandCursor);
    TsZaczep->hide();

    LUstawienia = makeLink(this, 7, 7, QStringLiteral("Ustawienia"));
    LOProgramie = makeLink(this, 184, 8, QStringLiteral("o programie"));
    for (TLabel *l : {LUstawienia, LOProgramie}) {
        l->OnClick = [this](QWidget *s) { LUstawieniaClick(s); };
        l->OnMouseEnter = [this](QWidget *s) { LUstawieniaMouseEnter(s); };
        l->OnMouseLeave = [this](QWidget *s) { LUstawieniaMouseLeave(s); };
    }

    auto makeTimer = [this](int ms, void (TFOperacje::*handler)()) {
        auto *t = new QTimer(this);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    TScenario = makeTimer(1000, &TFOperacje::TScenarioTimer);
    TBForward = makeTimer(1000, &TFOperacje::TBForwardTimer);
    TSwiatloON = makeTimer(300, &TFOperacje::TSwiatloONTimer);
    TSwiatloOFF = makeTimer(1500, &TFOperacje::TSwiatloOFFTimer);

    // Picture handlers as designed; the ball's come with each exercise.
    AttachPictureHandlers();
    AttachBallHandlers();
}

void TFOperacje::FormCreate()
{
    ScreenSize = ScreenSeam::size();
    // Exact products: 95 % of the width, 90 % of the height.
    setFixedSize(ScreenSize.width() * 95 / 100, ScreenSize.height() * 9 / 10);
    QElapsedTimer clock;
    clock.start();
    Random::seed(std::uint64_t(clock.msecsSinceReference()));
}

void TFOperacje::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFOperacje::FormShow()
{
    // 1. The window's top edge 10 pixels below the screen's top, centred across.
    move((ScreenSize.width() - frameGeometry().width()) / 2, 10);
    // The room starts with every cell of its map free.
    room = std::make_unique<TRoom>(this, W(), H());
    room->Pilka = Pilka;
    KeysAboveRoom();
    // 2.-4. Window margins, the ball's box and the ball standing in it.
    BlockWindowMargins();
    std::int16_t radius = 0;
    CreateBallBox(radius);
    room->BallBox->PutInside(Pilka, true);
    // 5. The table.
    CreateTable();
    // 6. The floor: 5 pixels beyond both sides; only its top 4 rows are inside.
    room->Floor = std::make_unique<TKlocek>(*room, -5, H() - 4, W() + 10, std::int16_t(20), clBlack);
    // 7.-8. The shelf and the two hangers.
    CreateShelf();
    RozmiescWieszaki();
    // 9. The ball's look to come back to.
    BallBrushColor = Pilka->brushColor();
    BallPenStyle = Pilka->penStyle();
    BallPenColor = Pilka->penColor();
    // 10. The child's keys.
    layOutChildButtons();
    // 11. The distributor and the first exercise (drawn, not shown yet).
    CurrentExercise = 18;
    if (FParametry) {
        Rozdzielacz = std::make_unique<TRozdzielacz>(FParametry, std::int16_t(18));
        CurrentExercise = Rozdzielacz->Next();
    }
    // 12.-13. The first exercise comes a second from now.
    TScenario->start();
    LExerc->setCaption(QStringLiteral("Czekaj..."));
    // 14. The resources check, once.
    if (!ResourcesPresent()) {
        // Shown once the window is on screen; the timers go on behind it.
        QTimer::singleShot(0, this, [this] {
            MessageSeam::warning(this, MessageSeam::lines({QStringLiteral("Nie można uzyskać dostępu do Zasobów."),
                                                           QStringLiteral("Możliwe, że program nie został "
                                                                          "rozpakowany do osobnego katalogu. Dźwięk "
                                                                          "nie będzie odtwarzany."),
                                                           QStringLiteral("Rozpakuj program.")}));
        });
    }
}

bool TFOperacje::ResourcesPresent() { return QFileInfo(QStringLiteral("Zasoby")).isDir(); }

void TFOperacje::layOutChildButtons()
{
    const TKlocek *TT = room->Table->TableTop.get();
    const int R = BallRadius();
    BForward->setFixedHeight(TT->Height() * 15 / 10);
    BForward->setFixedWidth(BForward->height() * 3);
    int left = W() - BForward->width() - R;
    if (ScreenSize.height() < 768)
        left -= 10;
    // While an exercise runs the replay key stands 3 pixels right of the hint
    // key, which is centred under the forward key. In a narrow window (a
    // 1024-pixel screen) that would put it partly past the right edge: the
    // keys then move left together until it stands as far inside as wider
    // screens have it.
    const int replayRight = (BForward->width() - BAgain->width()) / 2 + left + BHint->width() + 3 + BReplay->width();
    if (replayRight > W() - kReplayKeyMargin)
        left -= replayRight - (W() - kReplayKeyMargin);
    BForward->move(left, H() - BForward->height() * 27 / 10);
    BAgain->move((BForward->width() - BAgain->width()) / 2 + BForward->x(), BForward->y() + BForward->height() + 5);
    BHint->move(BAgain->x(), BAgain->y());
    BPomin->move(BHint->x(), BAgain->y() + BAgain->height() + 5);
    BPomin->setFixedWidth(BHint->width());
    BReplay->move(BHint->x() + BHint->width() + 2, BHint->y());
    BReplay->setFixedHeight(BHint->height() * 2 + 5);
    BAgain->setFixedHeight(BReplay->height());
}

void TFOperacje::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    FormPaint(p);
    if (Rozdzielacz && !m_rowsOrdered) {
        m_rowsOrdered = true;
        // The settings window's exercise rows are made once the room is on
        // screen, instead of keeping the child waiting for it; the first
        // exercise, a second away, finds them ready.
        QTimer::singleShot(0, this, [this] { Rozdzielacz->BuildRows(); });
    }
}

void TFOperacje::FormPaint(QPainter &canvas)
{
    if (room && room->Table)
        room->Table->DrawLegs(canvas);
}

void TFOperacje::ApplySettingsAndGoOn()
{
    TRozdzielacz *d = Rozdzielacz.get();
    if (!d)
        return;
    d->BuildLottery();
    const int current = d->GetCurrent();
    const bool stillIncluded = current >= 1 && current <= kExerciseCount && d->Rows[std::size_t(current)]->Included();
    if (room)
        WygasEwentualneLapki();
    if (stillIncluded)
        BAgainClick();
    else
        BForwardClick();
    for (QPushButton *b : {BHint, BAgain, BReplay, BForward})
        b->hide();
}

void TFOperacje::SetBallColors(TColor brush, TColor pen)
{
    Pilka->setBrushColor(brush);
    Pilka->setPenColor(pen);
    BallBrushColor = brush;
    BallPenColor = pen;
}

void TFOperacje::ShowPicture(const QImage &picture) { Image1->setPicture(picture); }

QString TFOperacje::DajNazweCwiczenia(std::int16_t n) const { return Catalogue::text(n); }

QString TFOperacje::ExerciseCaption(std::int16_t n)
{
    return QStringLiteral("Zirbel") + QString(28, QLatin1Char(' ')) + QStringLiteral("ćwicz. nr ") + QString::number(n);
}

void TFOperacje::LUstawieniaClick(QWidget *Sender)
{
    if (Sender == LUstawienia && FParametry)
        FParametry->exec();
    else if (Sender == LOProgramie && FOprogramie)
        FOprogramie->exec();
}

void TFOperacje::LUstawieniaMouseEnter(QWidget *Sender)
{
    static_cast<TLabel *>(Sender)->setBackground(toQColor(clLime));
}

void TFOperacje::LUstawieniaMouseLeave(QWidget *Sender)
{
    static_cast<TLabel *>(Sender)->setBackground(backgroundColor());
}

QColor TFOperacje::backgroundColor() const { return palette().color(QPalette::Window); }

void TFOperacje::setBackgroundColor(const QColor &c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
    setAutoFillBackground(true);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: creation, first showing, painting and the two links.
#include "app/UOperacje.h"

#include "app/ChildKeys.h"
#include "core/Catalogue.h"
#include "core/SessionResults.h"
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
#include "settings/PictureFile.h"
#include "sound/BeepSeam.h"
#include "sound/u_odtwarzacz.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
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
    m_background = DefaultBackground;
    // The window paints all of its background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    createControls();
    FormCreate();
}

TFOperacje::~TFOperacje()
{
    // The room's objects go before the window's own controls.
    room.reset();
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
    // The ball may pass under the command: a press there is meant for it.
    LExerc->setAttribute(Qt::WA_TransparentForMouseEvents);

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
    setFixedSize(WindowedClientSize());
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
    // 1. The window's top edge 10 pixels below the screen's top, centred across
    // (a window on the whole screen stays where it is).
    if (size() != ScreenSize)
        move((ScreenSize.width() - frameGeometry().width()) / 2, 10);
    BuildRoom();
    // 11. The distributor and the first exercise (drawn, not shown yet).
    Rozdzielacz = std::make_unique<Distributor>(m_settings.exercises, std::int16_t(18));
    CurrentExercise = Rozdzielacz->Next();
    emit roomBuilt();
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

void TFOperacje::BuildRoom()
{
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
}

void TFOperacje::RebuildRoom()
{
    if (!room)
        return; // not shown yet: the first showing builds it for the size set
    // The exercise on show ends as when the adult closes the settings window,
    // and starts again in a room built for the new size.
    results().settingsClosed();
    LeaveScene();
    TSwiatloON->stop();
    TSwiatloOFF->stop();
    setBackgroundColor(DefaultBackground);
    for (QPushButton *b : {BForward, BAgain, BHint, BPomin, BReplay})
        b->hide();
    HidePicture();
    AttachBallHandlers();
    RestoreBallColors();
    // The keys' layout starts from the design height of the repeat key,
    // which the last layout made as tall as the replay key.
    BAgain->setFixedHeight(BHint->height());
    room.reset();
    BuildRoom();
    emit roomBuilt();
    LExerc->setCaption(QString());
    if (Rozdzielacz)
        CurrentExercise = Rozdzielacz->GetCurrent();
    TScenario->start();
    update();
}

void TFOperacje::SetClientSize(QSize client)
{
    if (client == size())
        return;
    setFixedSize(client);
    RebuildRoom();
}

QSize TFOperacje::WindowedClientSize() const
{
    // Exact products: 95 % of the width, 90 % of the height.
    return QSize(ScreenSize.width() * 95 / 100, ScreenSize.height() * 9 / 10);
}

bool TFOperacje::ResourcesPresent() { return QFileInfo(QStringLiteral("Zasoby")).isDir(); }

void TFOperacje::layOutChildButtons()
{
    // The keys' panel and the two links are solid parts of the wall: the ball
    // never rests under them, so a press on the ball always reaches the ball.
    const int R = BallRadius();
    const std::array<QRect, 3> controls = ChildControls();
    ChildKeys::layOut(controls[0], BForward, BAgain, BReplay, BHint, BPomin);
    SceneMap &map = room->map;
    SceneHolder *wall = &room->windowHolder;
    for (const QRect &r : controls)
        ChildKeys::keepBallAway(map, wall, r, R);
}

std::array<QRect, 3> TFOperacje::ChildControls() const
{
    return {ChildKeys::panel(size(), room->Floor->Top(), BallRadius()), LUstawienia->geometry(),
            LOProgramie->geometry()};
}

void TFOperacje::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), m_background);
    FormPaint(p);
}

void TFOperacje::FormPaint(QPainter &canvas)
{
    if (room && room->Table)
        room->Table->DrawLegs(canvas);
}

void TFOperacje::applySettings(const Settings &s)
{
    if (s == m_settings)
        return;
    const bool exercisesChanged = !s.sameExercises(m_settings);
    m_settings = s;
    SetBallColors(ballBrush(s.ball), ballPen(s.ball));
    switch (s.picture) {
    case ChosenPicture::Dog:
        ShowPicture(Pictures::dog());
        break;
    case ChosenPicture::Landscape:
        ShowPicture(Pictures::landscape());
        break;
    case ChosenPicture::Photo:
        if (s.photoPath != m_photoPath) {
            QString error;
            m_photo = s.photo.isNull() ? PictureFile::load(s.photoPath, &error) : s.photo;
            m_photoPath = s.photoPath;
        }
        // A photo gone since it was chosen leaves the dog.
        ShowPicture(m_photo.isNull() ? Pictures::dog() : m_photo);
        break;
    }
    // The program's own pictures fill the frame as they always did; the
    // photo is fitted into it with its proportions kept, centred, the
    // frame's colour around it.
    Image1->setStretch(s.picture != ChosenPicture::Photo || m_photo.isNull());
    // Switch access follows at once (the scene, if it starts over, again).
    emit switchAccessChanged();
    if (exercisesChanged) {
        results().settingsClosed();
        ApplySettingsAndGoOn();
    }
}

void TFOperacje::ApplySettingsAndGoOn()
{
    Distributor *d = Rozdzielacz.get();
    if (!d)
        return;
    d->rebuild(m_settings.exercises);
    const int current = d->GetCurrent();
    const bool stillIncluded = current >= 1 && current <= kExerciseCount && m_settings.included(current);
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
    if (Sender == LUstawienia)
        emit settingsRequested();
    else if (Sender == LOProgramie)
        emit aboutRequested();
}

void TFOperacje::LUstawieniaMouseEnter(QWidget *Sender)
{
    static_cast<TLabel *>(Sender)->setBackground(toQColor(clLime));
}

void TFOperacje::LUstawieniaMouseLeave(QWidget *Sender)
{
    static_cast<TLabel *>(Sender)->setBackground(backgroundColor());
}

QColor TFOperacje::backgroundColor() const { return m_background; }

void TFOperacje::setBackgroundColor(const QColor &c)
{
    // Painted, not set on the window's palette: a window's palette reaches
    // every widget in it, each taking a palette of its own, and the style
    // keeps its pictures of the keys under their palette's key, so every
    // light going on or off would leave new pictures behind in its cache.
    m_background = c;
    update();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UParametry.h"

#include "components/CheckBoxes.h"
#include "components/MessageSeam.h"
#include "components/PictureDialogSeam.h"
#include "components/Pictures.h"
#include "components/ScreenSeam.h"
#include "components/TImage.h"
#include "components/TShape.h"
#include "settings/ExerciseListDelegate.h"
#include "settings/ExerciseListModel.h"
#include "settings/ExerciseListView.h"
#include "settings/OwnVoiceDialog.h"
#include "settings/PictureFile.h"
#include "settings/SettingsFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QThreadPool>
#include <QTimer>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {
// The least room between the controls of the right-hand column, and below
// it; the design leaves more wherever the window is large enough.
constexpr int kColumnGap = 4;

QLabel *makeHeader(QWidget *parent, const QString &caption, const QString &hint, int left)
{
    auto *l = new QLabel(caption, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setToolTip(hint);
    l->move(left, 14);
    l->adjustSize();
    return l;
}

// While a save or load waits for another program's, the windows keep painting
// and answering the window manager; the user's clicks and keys wait.
void pauseResponsive(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QCheckBox *makeColumnBox(QWidget *parent, const QString &hint)
{
    auto *b = new QCheckBox(parent);
    b->setToolTip(hint);
    b->adjustSize();
    b->move(b->x(), 40);
    return b;
}

QCheckBox *makeSwitch(QWidget *parent, const QString &caption, const QString &hint)
{
    auto *b = new QCheckBox(caption, parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setToolTip(hint);
    b->setChecked(true);
    b->adjustSize();
    return b;
}

QRadioButton *makeRadio(QGroupBox *parent, const QString &caption, int top, const QColor &background = QColor())
{
    auto *r = new QRadioButton(caption, parent);
    r->move(8, top + 16);
    if (background.isValid()) {
        QPalette pal = r->palette();
        // Buttons fill their background with the Button role.
        const QColor text = background.lightness() < 100 ? Qt::white : Qt::black;
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            pal.setColor(role, background);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
            pal.setColor(role, text);
        r->setPalette(pal);
        r->setAutoFillBackground(true);
    }
    r->adjustSize();
    return r;
}

QPushButton *makePush(QWidget *parent, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    return b;
}
} // namespace

TFParametry::TFParametry(QWidget *main, QWidget *parent)
    : QDialog(parent), FOperacje(main), m_screen(ScreenSeam::size())
{
    setWindowTitle(QStringLiteral("Ustawienia"));
    // A fixed border with no close box and no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(1101, 600);
    createControls();
    setTabOrder();
    // Alt+F4 is taken before any control sees it, and dropped.
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    altF4->setContext(Qt::WindowShortcut);
    m_opened = settings();
}

TFParametry::~TFParametry() = default;

void TFParametry::createControls()
{
    SRamkaDuza = new TShape(this);
    SRamkaDuza->setBrushStyle(TBrushStyle::bsClear);
    SRamkaMala = new TShape(this);
    SRamkaMala->setBrushStyle(TBrushStyle::bsClear);

    Exercises = new ExerciseListModel(this);
    FrCwiczenia = new ExerciseListView(this);
    FrCwiczenia->setExercises(Exercises);
    FrCwiczenia->setGeometry(16, 72, FrCwiczenia->neededWidth(), 480);
    QPalette pal = FrCwiczenia->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    FrCwiczenia->setPalette(pal);

    const QString all = QStringLiteral("zaznacz/odznacz wszystkie");
    cbIncludeAll = makeColumnBox(this, all);
    cbPodpAll = makeColumnBox(this, all);
    cbGlosAll = makeColumnBox(this, all);
    cbTekstAll = makeColumnBox(this, all);
    cbUsrAll = makeColumnBox(this, QStringLiteral("zaznacz, aby wszystkie ćwiczenia pojawiały się jednakowo często "
                                                  "(częstotliwość 5); zaznaczone, gdy wszystkie mają 5"));

    LCwiczyc = makeHeader(this, QStringLiteral("Ćwiczyć?"), QStringLiteral("czy włączyć do ćwiczeń"), 300);
    LPodpowiedz = makeHeader(this, QStringLiteral("Podp."), QStringLiteral("czy automatycznie wyświetlać podpowiedź"),
                             370);
    LGlos = makeHeader(this, QStringLiteral("Głos"), QStringLiteral("czy wypowiadać polecenie głosem"), 430);
    LTekst = makeHeader(this, QStringLiteral("Tekst"), QStringLiteral("czy wypisywać polecenie na ekranie"), 490);
    LFreq = makeHeader(this, QStringLiteral("Częstotliwość (1...9)"),
                       QStringLiteral("z jaką częstością ćwiczenie ma się pojawiać (statystycznie)"), 560);
    LFreqNote = new QLabel(QStringLiteral("jak często, w porównaniu z innymi"), this);
    QFont small = LFreqNote->font();
    small.setPointSize(std::max(6, small.pointSize() - 2));
    LFreqNote->setFont(small);
    LFreqNote->setToolTip(LFreq->toolTip());
    LFreqNote->adjustSize();
    LShare = makeHeader(this, QStringLiteral("Udział"),
                        QStringLiteral("jaką część wszystkich ćwiczeń stanowi każde ćwiczenie"), 640);

    CBPodpAllow = makeSwitch(this, QStringLiteral("klawisz Podpowiedź  [?]"),
                             QStringLiteral("czy umożliwiać uzyskiwanie podpowiedzi"));
    CBAgainAllow = makeSwitch(this, QStringLiteral("klawisz Powtórz  [@]"),
                              QStringLiteral("czy umożliwiać powtarzanie ćwiczenia"));
    CBPominAllow = makeSwitch(this, QStringLiteral("klawisz Pomiń  [X]"),
                              QStringLiteral("czy zezwalać na pomijanie ćwiczeń"));
    CBReplayAllow = makeSwitch(this, QStringLiteral("klawisz Odegraj  [<)]"),
                               QStringLiteral("czy zezwalać na ponowne odegranie polecenia dźwiękowego"));

    GBNagroda = new QGroupBox(QStringLiteral("Nagroda"), this);
    GBNagroda->resize(161, 147);
    RBOklaski = makeRadio(GBNagroda, QStringLiteral("oklaski"), 7);
    RBTada = makeRadio(GBNagroda, QStringLiteral("\"tada\""), 35);
    RBNaprzemian = makeRadio(GBNagroda, QStringLiteral("naprzemiennie"), 63);
    RBNoReward = makeRadio(GBNagroda, QStringLiteral("bez nagrody"), 91);
    RBNaprzemian->setChecked(true);

    GBPilka = new QGroupBox(QStringLiteral("kolor piłki"), this);
    GBPilka->resize(161, 147);
    RBLime = makeRadio(GBPilka, QStringLiteral("zielony       "), 7, toQColor(clLime));
    RBMaroon = makeRadio(GBPilka, QStringLiteral("kasztanowy"), 35, toQColor(clMaroon));
    RBRed = makeRadio(GBPilka, QStringLiteral("czerwony   "), 63, toQColor(clRed));
    RBBlack = makeRadio(GBPilka, QStringLiteral("czarny        "), 91, toQColor(clBlack));
    RBLime->setChecked(true);

    GBObrazek = new QGroupBox(QStringLiteral(" Obrazek "), this);
    GBObrazek->resize(336, 184);
    auto thumb = [this](int top, const QImage &img) {
        auto *i = new TImage(GBObrazek);
        i->setStretch(false);
        i->setGeometry(8, top + 16, 40, 40);
        i->setPicture(img);
        return i;
    };
    IPiesek = thumb(4, Pictures::dog());
    IWidoczek = thumb(50, Pictures::landscape());
    IZdjecie = thumb(98, Pictures::photoPlaceholder());
    IZdjecie->setToolTip(QStringLiteral("w to miejsce możesz wczytać własny obrazek"));
    RBPiesek = new QRadioButton(QStringLiteral("piesek"), GBObrazek);
    RBPiesek->move(56, 12 + 16);
    RBWidoczek = new QRadioButton(QStringLiteral("widoczek"), GBObrazek);
    RBWidoczek->move(56, 60 + 16);
    RBZdjecie = new QRadioButton(QStringLiteral("zdjęcie dziecka"), GBObrazek);
    RBZdjecie->move(56, 113 + 16);
    RBZdjecie->setEnabled(false);
    for (QRadioButton *r : {RBPiesek, RBWidoczek, RBZdjecie})
        r->adjustSize();
    RBPiesek->setChecked(true);
    BZdjecie = makePush(GBObrazek, QStringLiteral("..."), QStringLiteral("wczytanie obrazka z dysku"));
    BZdjecie->setGeometry(RBZdjecie->x() + RBZdjecie->width() + 10, 113 + 12, 40, 25);

    GBPrzelaczniki = new QGroupBox(QStringLiteral("Przełączniki"), this);
    CmbPrzelaczniki = new QComboBox(GBPrzelaczniki);
    CmbPrzelaczniki->addItems(
        {QStringLiteral("wyłączone"), QStringLiteral("jeden: sam przegląd"), QStringLiteral("dwa: dalej i połóż")});
    CmbPrzelaczniki->setToolTip(QStringLiteral("gra przełącznikami (klawisze Spacja i Enter): jeden przełącznik "
                                               "kładzie piłkę, gdy miejsca zmieniają się same; przy dwóch Spacja "
                                               "przechodzi do następnego miejsca, a Enter kładzie piłkę"));
    LTempo = new QLabel(QStringLiteral("co"), GBPrzelaczniki);
    edTempo = new QDoubleSpinBox(GBPrzelaczniki);
    edTempo->setDecimals(1);
    edTempo->setRange(Settings::kMinScanPaceMs / 1000.0, Settings::kMaxScanPaceMs / 1000.0);
    edTempo->setSingleStep(0.5);
    edTempo->setSuffix(QStringLiteral(" s"));
    edTempo->setToolTip(QStringLiteral("jak długo pokazywane jest każde miejsce przy jednym przełączniku"));
    for (QWidget *w : std::initializer_list<QWidget *>{CmbPrzelaczniki, LTempo, edTempo})
        w->adjustSize();

    BOK = makePush(this, QStringLiteral("ZAMKNIJ"), QStringLiteral("przejście do ćwiczeń"));
    QFont bold = BOK->font();
    bold.setBold(true);
    BOK->setFont(bold);
    BAnuluj = makePush(this, QStringLiteral("Anuluj"), QStringLiteral("anulowanie zmian"));
    BAnuluj->setEnabled(false);
    BDefault = makePush(this, QStringLiteral("Domyślne"), QStringLiteral("ustawienia domyślne"));
    BZapisz = makePush(this, QStringLiteral("Zapisz na dysku"), QStringLiteral("zapisanie ustawień na dysku"));
    BWczytaj = makePush(this, QStringLiteral("Wczytaj z dysku"), QStringLiteral("wczytanie ustawień z dysku"));
    BWyniki = makePush(this, QStringLiteral("Wyniki"), QStringLiteral("co dziecko zrobiło w tej sesji"));
    // No button is the dialog's default: Enter presses only the button that
    // has the focus (see FormKeyDown), never one the adult did not point at
    // (a default "..." would open the picture dialog).
    BDzieci = makePush(this, QStringLiteral("Dzieci"), QStringLiteral("dzieci, które ćwiczą, i ich ustawienia"));
    BWlasnyGlos = makePush(this, QStringLiteral("Własny głos"),
                           QStringLiteral("polecenia i stwierdzenia nagrane własnym głosem"));
    for (QPushButton *b : {BOK, BAnuluj, BDefault, BZapisz, BWczytaj, BZdjecie, BWyniki, BDzieci, BWlasnyGlos})
        b->setAutoDefault(false);

    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(BAnuluj, &QPushButton::clicked, this, [this] { BAnulujClick(); });
    connect(BDefault, &QPushButton::clicked, this, [this] { BDefaultClick(); });
    connect(BZapisz, &QPushButton::clicked, this, [this] { BZapiszClick(); });
    connect(BWczytaj, &QPushButton::clicked, this, [this] { BWczytajClick(); });
    connect(BZdjecie, &QPushButton::clicked, this, [this] { BZdjecieClick(); });
    connect(BWyniki, &QPushButton::clicked, this, [this] { BWynikiClick(); });
    connect(BDzieci, &QPushButton::clicked, this, [this] { BDzieciClick(); });
    connect(BWlasnyGlos, &QPushButton::clicked, this, [this] { BWlasnyGlosClick(); });
    // A column box sets its whole column; then every box shows its column.
    const auto columns = columnBoxes();
    for (const auto &[box, column] : columns)
        connect(box, &QCheckBox::clicked, this, [this, column = column](bool on) {
            Exercises->setWholeColumn(ExerciseListModel::Column(column), on);
            SyncAllBoxes();
        });
    connect(cbUsrAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            Exercises->setAllWeights(5);
        SyncAllBoxes();
    });
    connect(Exercises, &ExerciseListModel::tableChanged, this, [this] {
        SyncAllBoxes();
        edited();
    });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             CBPodpAllow, CBAgainAllow, CBPominAllow, CBReplayAllow, RBOklaski, RBTada, RBNaprzemian, RBNoReward,
             RBLime, RBMaroon, RBRed, RBBlack, RBPiesek, RBWidoczek, RBZdjecie})
        connect(b, &QAbstractButton::toggled, this, [this] { edited(); });
    connect(CmbPrzelaczniki, &QComboBox::currentIndexChanged, this, [this](int i) {
        edTempo->setEnabled(i == int(SwitchAccess::OneSwitch));
        edited();
    });
    connect(edTempo, &QDoubleSpinBox::valueChanged, this, [this] { edited(); });
}

void TFParametry::setTabOrder()
{
    // The list and its column boxes, the right-hand column from top to
    // bottom, then the buttons: those under the list, then the two rows
    // above it ("Wyniki", "Własny głos"; "Dzieci" and whatever stands
    // beside it).
    const std::initializer_list<QWidget *> order = {
        FrCwiczenia,  cbIncludeAll,  cbPodpAll, cbGlosAll,  cbTekstAll,   cbUsrAll,   CBPodpAllow,     CBAgainAllow,
        CBPominAllow, CBReplayAllow, RBOklaski, RBTada,     RBNaprzemian, RBNoReward, RBLime,          RBMaroon,
        RBRed,        RBBlack,       RBPiesek,  RBWidoczek, RBZdjecie,    BZdjecie,   CmbPrzelaczniki, edTempo,
        BAnuluj,      BDefault,      BZapisz,   BWczytaj,   BOK,          BWyniki,    BWlasnyGlos, BDzieci};
    QWidget *previous = nullptr;
    for (QWidget *w : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

Settings TFParametry::settings() const
{
    Settings s;
    s.exercises = Exercises->table();
    auto b = [](const QAbstractButton *c) { return std::uint8_t(c->isChecked() ? 1 : 0); };
    s.switches.HintAllowed = b(CBPodpAllow);
    s.switches.AgainAllowed = b(CBAgainAllow);
    s.switches.SkipAllowed = b(CBPominAllow);
    s.switches.ReplayAllowed = b(CBReplayAllow);
    s.switches.RewardApplause = b(RBOklaski);
    s.switches.RewardTada = b(RBTada);
    s.switches.RewardAlternate = b(RBNaprzemian);
    s.switches.RewardNone = b(RBNoReward);
    s.ball = RBMaroon->isChecked()  ? BallColour::Maroon
             : RBRed->isChecked()   ? BallColour::Red
             : RBBlack->isChecked() ? BallColour::Black
                                    : BallColour::Lime;
    s.picture = RBWidoczek->isChecked()  ? ChosenPicture::Landscape
                : RBZdjecie->isChecked() ? ChosenPicture::Photo
                                         : ChosenPicture::Dog;
    s.photoPath = m_photoPath;
    s.photo = m_photo;
    s.switchAccess = SwitchAccess(std::clamp(CmbPrzelaczniki->currentIndex(), 0, 2));
    s.scanPaceMs = int(std::lround(edTempo->value() * 10)) * 100;
    return s;
}

void TFParametry::setSettings(const Settings &s)
{
    if (s.photoPath != m_photoPath) {
        QString error;
        const QImage photo = s.photoPath.isEmpty() ? QImage()
                             : s.photo.isNull()    ? PictureFile::load(s.photoPath, &error)
                                                   : s.photo;
        setPhoto(photo.isNull() ? QString() : s.photoPath, photo);
    }
    Exercises->setTable(s.exercises);
    const TSwitchesRecord &r = s.switches;
    CBPodpAllow->setChecked(r.HintAllowed);
    CBAgainAllow->setChecked(r.AgainAllowed);
    CBPominAllow->setChecked(r.SkipAllowed);
    CBReplayAllow->setChecked(r.ReplayAllowed);
    switch (s.reward()) {
    case Settings::Reward::Applause:
        RBOklaski->setChecked(true);
        break;
    case Settings::Reward::Tada:
        RBTada->setChecked(true);
        break;
    case Settings::Reward::Alternate:
        RBNaprzemian->setChecked(true);
        break;
    case Settings::Reward::None:
        RBNoReward->setChecked(true);
        break;
    }
    QRadioButton *const balls[] = {RBLime, RBMaroon, RBRed, RBBlack};
    balls[int(s.ball)]->setChecked(true);
    // A photo that could not be read leaves the dog.
    const ChosenPicture picture = s.picture == ChosenPicture::Photo && m_photoPath.isEmpty() ? ChosenPicture::Dog
                                                                                             : s.picture;
    QRadioButton *const pictures[] = {RBPiesek, RBWidoczek, RBZdjecie};
    pictures[int(picture)]->setChecked(true);
    CmbPrzelaczniki->setCurrentIndex(int(s.switchAccess));
    edTempo->setEnabled(s.switchAccess == SwitchAccess::OneSwitch);
    // The pace shown to a tenth of a second, as the field reads it back.
    edTempo->setValue((s.scanPaceMs + 50) / 100 / 10.0);
    SyncAllBoxes();
    edited();
}

void TFParametry::setPhoto(const QString &path, const QImage &picture)
{
    m_photoPath = path;
    m_photo = path.isEmpty() ? QImage() : picture;
    IZdjecie->setPicture(picture.isNull() ? Pictures::photoPlaceholder() : picture);
    RBZdjecie->setEnabled(!path.isEmpty());
    if (path.isEmpty() && RBZdjecie->isChecked())
        RBPiesek->setChecked(true);
}

void TFParametry::edited() { BAnuluj->setEnabled(!(settings() == m_opened)); }

std::array<std::pair<QCheckBox *, int>, 4> TFParametry::columnBoxes() const
{
    return {{{cbIncludeAll, ExerciseListModel::Include},
             {cbPodpAll, ExerciseListModel::Hint},
             {cbGlosAll, ExerciseListModel::Voice},
             {cbTekstAll, ExerciseListModel::Text}}};
}

void TFParametry::SyncAllBoxes()
{
    const auto columns = columnBoxes();
    for (const auto &[box, column] : columns)
        CheckBoxes::setQuietly(box, Exercises->wholeColumn(ExerciseListModel::Column(column)));
    CheckBoxes::setQuietly(cbUsrAll, Exercises->allWeights(5));
}

void TFParametry::FormShow()
{
    m_opened = settings();
    BAnuluj->setEnabled(false);
    layOut();
    SyncAllBoxes();
    // The keys go to the list first, where they move between its cells.
    FrCwiczenia->setFocus();
}

void TFParametry::setBallRadius(int radius) { m_ballRadius = radius; }

void TFParametry::layOut()
{
    if (!FOperacje)
        return;
    const QSize screen = m_screen;
    // The frame a window manager puts around a window, as the main window has
    // it (none without a window manager).
    const QSize frame = FOperacje->frameGeometry().size() - FOperacje->size();
    // 2.-3. The list as wide as its rows; the window a third more on each side.
    const int listNeeds = FrCwiczenia->neededWidth();
    int W = listNeeds;
    int winW = W + 2 * (W / 3);
    // A screen narrower than that (1024 pixels) gets the same window
    // compressed to the screen's width: the column right of the list is
    // narrowed.
    const int screenRoom = screen.width() - frame.width();
    if (winW > screenRoom)
        winW = screenRoom;
    // 1. Beside the main window, as tall as its client area, moved left as far
    // as the screen needs.
    const int U = m_ballRadius;
    // (as tall as the main window's client area on the screen, 90 % of its
    // height: a room on the whole screen would leave no room for the frame)
    const int winH = screen.height() * 9 / 10;
    const int left = std::max(0, std::min(FOperacje->x() + 3 * U, screenRoom - winW));
    move(left, FOperacje->y() + 10);
    setFixedSize(winW, winH);
    // 4.-6. The frames and the list's height.
    SRamkaDuza->setGeometry(2, 2, winW - 4, winH - 4);
    const int frameH = winH - FrCwiczenia->y() - winH / 30;
    FrCwiczenia->setGeometry(FrCwiczenia->x(), FrCwiczenia->y(), W, frameH);
    const QRect fr = FrCwiczenia->geometry();
    SRamkaMala->setGeometry(fr.x() - 1, fr.y() - 2, fr.width() + 2, fr.height() + 4);
    // 7. Column boxes with their indicators over the rows' boxes, the
    // frequency box over the digits.
    QStyleOptionButton option;
    option.initFrom(cbIncludeAll);
    const int indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, cbIncludeAll).x();
    auto over = [&](QCheckBox *box, int x) { box->move(fr.x() + x - indicator, box->y()); };
    over(cbIncludeAll, FrCwiczenia->checkBox(0, ExerciseListModel::Include).x());
    over(cbPodpAll, FrCwiczenia->checkBox(0, ExerciseListModel::Hint).x());
    over(cbGlosAll, FrCwiczenia->checkBox(0, ExerciseListModel::Voice).x());
    over(cbTekstAll, FrCwiczenia->checkBox(0, ExerciseListModel::Text).x());
    over(cbUsrAll, ExerciseListDelegate::digitRect(FrCwiczenia->cell(0, ExerciseListModel::Weight)).x());
    // 8. Headers; the weights' note under theirs, the share's caption beside
    // the frequency box.
    LCwiczyc->move(cbIncludeAll->x() - LCwiczyc->width() / 2, LCwiczyc->y());
    LPodpowiedz->move(cbPodpAll->x() - LPodpowiedz->width() / 3, LPodpowiedz->y());
    LGlos->move(cbGlosAll->x() - LGlos->width() / 2 + 5, LGlos->y());
    LTekst->move(cbTekstAll->x() - LTekst->width() / 2 + 5, LTekst->y());
    LFreq->move(cbUsrAll->x() - LFreq->width() / 3, 4);
    LFreqNote->move(LFreq->x(), LFreq->y() + LFreq->height());
    const QRect share = FrCwiczenia->cell(0, ExerciseListModel::Share);
    LShare->move(fr.x() + share.right() - LShare->width(), cbUsrAll->y());
    // 9.-13. The buttons, from "ZAMKNIJ" at the bottom upwards.
    const int okH = frameH / 10;
    const int okL = fr.x() + fr.width() + 10;
    const int okW = winW - okL - 5;
    BOK->setGeometry(okL, fr.y() + frameH - okH, okW, okH);
    const int halfH = okH / 2;
    const int halfW = okW / 2 - 2;
    BZapisz->setGeometry(okL, BOK->y() - halfH - 5, halfW, halfH);
    BWczytaj->setGeometry(BZapisz->x() + BZapisz->width() + 4, BOK->y() - halfH - 5, halfW, halfH);
    BAnuluj->setGeometry(okL, BZapisz->y() - halfH - 5, halfW, halfH);
    BDefault->setGeometry(BWczytaj->x(), BAnuluj->y(), BWczytaj->width(), BAnuluj->height());
    layOutRightColumn(okL, okW, BAnuluj->y());
    // The adult's results, the children, the own voice and the screen
    // options: in the free corner above the list's captions, in two rows so
    // that they clear the first column's caption: "Wyniki" above "Dzieci",
    // as wide as each other, and each row's second button beside them.
    const int gap = 4;
    const int rowH = std::min(std::min(halfH, 40), (fr.y() - 2 - 3 * gap) / 2);
    const int top = (fr.y() - 2 - 2 * rowH - gap) / 2;
    const int firstW = std::max(BWyniki->sizeHint().width(), BDzieci->sizeHint().width());
    BWyniki->setGeometry(fr.x(), top, firstW, rowH);
    BDzieci->setGeometry(fr.x(), top + rowH + gap, firstW, rowH);
    BWlasnyGlos->setGeometry(BWyniki->x() + firstW + 6, top, BWlasnyGlos->sizeHint().width(), rowH);
}

void TFParametry::layOutRightColumn(int okL, int okW, int buttonsTop)
{
    // The design's sizes: each key switch two of its heights below the one
    // before, the two small group boxes 161 wide and 10 apart, the picture's
    // 336 x 184, everything 10 apart.
    const int switchH = CBPodpAllow->height();
    int pitch = 2 * switchH;
    int groupH = 147;
    int pictureH = 184;
    int gap = 10;
    // 14. The switches start level with the list's frame, but at 20 on a
    // screen less than 800 pixels high.
    const int switchTop = m_screen.height() < 800 ? 20 : SRamkaMala->y();
    // Switch access below the picture: the choice and, beside it or under
    // it where the column is narrow, the pace.
    const int groupW = std::min(336, okW);
    const int rowTop = GBPrzelaczniki->fontMetrics().height() + 4;
    const int rowH = std::max(CmbPrzelaczniki->sizeHint().height(), edTempo->sizeHint().height());
    const int comboW = CmbPrzelaczniki->sizeHint().width();
    const int paceW = LTempo->sizeHint().width() + 4 + edTempo->sizeHint().width();
    const bool oneRow = 8 + comboW + 8 + paceW + 8 <= groupW;
    CmbPrzelaczniki->setGeometry(8, rowTop, std::min(comboW, groupW - 16), rowH);
    const QPoint pace = oneRow ? QPoint(CmbPrzelaczniki->geometry().right() + 9, rowTop) : QPoint(8, rowTop + rowH + 4);
    LTempo->setGeometry(pace.x(), pace.y(), LTempo->sizeHint().width(), rowH);
    edTempo->setGeometry(LTempo->geometry().right() + 5, pace.y(), edTempo->sizeHint().width(), rowH);
    const int accessH = edTempo->geometry().bottom() + 1 + 8;
    // A low window (a 720-pixel screen) would put the picture's group under
    // the buttons: the switches then close up, the gaps shrink, and last the
    // group boxes lose their empty bottom, until it stands clear of them.
    auto bottom = [&] { return switchTop + 4 * pitch + groupH + gap + pictureH + gap + accessH; };
    if (bottom() >= buttonsTop) {
        auto over = [&] { return bottom() + kColumnGap - buttonsTop; };
        if (over() > 0)
            pitch = std::max(switchH + 2, pitch - (over() + 3) / 4);
        if (over() > 0)
            gap = std::max(kColumnGap, gap - over());
        if (over() > 0)
            groupH = std::max(contentBottom(GBNagroda) + kColumnGap, groupH - over());
        if (over() > 0)
            pictureH = std::max(contentBottom(GBObrazek) + kColumnGap, pictureH - over());
    }
    // A narrow column (a 1024-pixel screen) draws the switches in from the
    // design's quarter of its width, and narrows the group boxes to it.
    int widest = 0;
    for (const QCheckBox *s : {CBPodpAllow, CBAgainAllow, CBPominAllow, CBReplayAllow})
        widest = std::max(widest, s->width());
    const int switchL = okL + std::max(0, std::min(okW / 4, okW - widest));
    // 14.-15. The key switches.
    CBPodpAllow->move(switchL, switchTop);
    QCheckBox *previous = CBPodpAllow;
    for (QCheckBox *s : {CBAgainAllow, CBPominAllow, CBReplayAllow}) {
        s->move(switchL, previous->y() + pitch);
        previous = s;
    }
    // 16.-18. The group boxes.
    const int pairGap = std::clamp(okW - 2 * 161, kColumnGap, 10);
    const int pairW = std::min(161, (okW - pairGap) / 2);
    GBNagroda->setGeometry(okL, CBReplayAllow->y() + pitch, pairW, groupH);
    GBPilka->setGeometry(GBNagroda->x() + GBNagroda->width() + pairGap, GBNagroda->y(), pairW, groupH);
    GBObrazek->setGeometry(okL, GBNagroda->y() + GBNagroda->height() + gap, groupW, pictureH);
    GBPrzelaczniki->setGeometry(okL, GBObrazek->y() + GBObrazek->height() + gap, groupW, accessH);
}

int TFParametry::contentBottom(const QWidget *parent)
{
    int bottom = 0;
    for (const QObject *o : parent->children())
        if (const auto *w = qobject_cast<const QWidget *>(o))
            bottom = std::max(bottom, w->geometry().bottom() + 1);
    return bottom;
}

void TFParametry::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TFParametry::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        e->accept();
        return;
    }
    // Escape would close a dialog; here it means "Anuluj", and only
    // "ZAMKNIJ" closes.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (BAnuluj->isEnabled())
            BAnuluj->click();
        return;
    }
    // Enter presses the button that has the focus and nothing else.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled() && b->isVisible())
            b->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFParametry::keyPressEvent(QKeyEvent *e) { FormKeyDown(e); }

void TFParametry::closeEvent(QCloseEvent *e)
{
    if (!m_closing) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TFParametry::reject()
{
    if (m_closing)
        QDialog::reject();
}

void TFParametry::BOKClick()
{
    const Settings s = settings();
    if (!s.anyIncluded()) {
        MessageSeam::warning(this, QStringLiteral("Nie wybrano żadnego ćwiczenia z listy ćwiczeń.\r\n")
                                       + QString(29, QLatin1Char(' ')) + QStringLiteral("Popraw!"));
        return;
    }
    m_closing = true;
    accept();
    m_closing = false;
    emit settingsApplied(s);
}

void TFParametry::BAnulujClick()
{
    setSettings(m_opened);
    BAnuluj->setEnabled(false);
}

void TFParametry::BDefaultClick()
{
    // Everything back to its defaults, the picture too; a photo once chosen
    // stays at hand.
    Settings d;
    d.photoPath = m_photoPath;
    setSettings(d);
}

void TFParametry::BZapiszClick()
{
    if (!QFileInfo(SettingsFiles::folder()).isDir()) {
        MessageSeam::warning(this, MessageSeam::lines({QStringLiteral("Brak katalogu Zasoby"),
                                                       QStringLiteral("Możliwe, że program nie został rozpakowany."),
                                                       QStringLiteral("Operacji nie wykonano.")}));
        return;
    }
    const SettingsFiles::Set set = SettingsFiles::setOf(settings());
    const SettingsFiles::Saved saved = SettingsFiles::saveSet(SettingsFiles::folder(), set, {}, pauseResponsive);
    // A save replaces both files or neither.
    if (saved.table && saved.switches)
        MessageSeam::information(this, QStringLiteral("Zapisano."));
    else
        MessageSeam::warning(this, QStringLiteral("Nie udało się zapisać ustawień."));
}

void TFParametry::BWczytajClick()
{
    const QString tablePath = SettingsFiles::tablePath();
    if (!QFileInfo::exists(tablePath)) {
        MessageSeam::warning(this, MessageSeam::lines({QStringLiteral("Brak pliku ") + tablePath,
                                                       QStringLiteral("Ustawień jeszcze nie zapisano na dysku."),
                                                       QStringLiteral("Operacji nie wykonano.")}));
        return;
    }
    LoadSettings(SettingsFiles::loadSet(SettingsFiles::folder(), pauseResponsive));
}

void TFParametry::LoadSettings(const SettingsFiles::Set &set)
{
    // The two files are one set: applied together when both are whole and
    // sound and come from one save, otherwise not at all. They set the list
    // and the switches; the ball colour and the picture, which they do not
    // hold, stay as they are.
    const QString fail = QStringLiteral("Nie udało się przeczytać ustawień.");
    const QString nothing = QStringLiteral("Niczego nie zmieniono.");
    const auto loaded = SettingsFiles::applySet(set, settings());
    if (!loaded && set.mixed && SettingsFiles::applySet({set.table, set.switches}, settings())) {
        MessageSeam::warning(this, MessageSeam::lines({fail,
                                                       QStringLiteral("Pliki Ustawienia01.cfg i Ustawienia02.cfg "
                                                                      "pochodzą z różnych zapisów (zapis został "
                                                                      "przerwany)."),
                                                       nothing}));
        return;
    }
    if (!loaded) {
        MessageSeam::warning(this, MessageSeam::lines({fail, nothing}));
        return;
    }
    setSettings(*loaded);
    MessageSeam::information(this, QStringLiteral("Wczytano."));
}

void TFParametry::BZdjecieClick()
{
    const QString path = PictureDialogSeam::choose(this);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        MessageSeam::error(this, QStringLiteral("Plik nie istnieje."));
        return;
    }
    // A big photo takes seconds to decode: it is read off the GUI thread while
    // the windows go on, and "..." waits until it is done.
    BZdjecie->setEnabled(false);
    QThreadPool::globalInstance()->start([window = QPointer<TFParametry>(this), path] {
        QString error;
        const QImage picture = PictureFile::load(path, &error);
        QMetaObject::invokeMethod(
            qApp,
            [window, path, picture, error] {
                if (window)
                    window->PhotoLoaded(path, picture, error);
            },
            Qt::QueuedConnection);
    });
}

void TFParametry::PhotoLoaded(const QString &path, const QImage &picture, const QString &error)
{
    BZdjecie->setEnabled(true);
    if (picture.isNull()) {
        MessageSeam::error(this, error);
        return;
    }
    // Kept whole, so that the child's settings find it from any folder.
    setPhoto(QFileInfo(path).absoluteFilePath(), picture);
    RBZdjecie->setChecked(true);
    edited();
}

void TFParametry::BWynikiClick() { emit resultsRequested(); }

void TFParametry::BDzieciClick() { emit childrenRequested(); }

void TFParametry::BWlasnyGlosClick() { OwnVoiceDialog::openFor(this); }

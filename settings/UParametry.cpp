// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Catalogue.h"
#include "settings/UParametry.h"

#include "app/SessionResults.h"
#include "app/UOperacje.h"
#include "components/CheckBoxes.h"
#include "results/UWyniki.h"
#include "components/MessageSeam.h"
#include "components/PictureDialogSeam.h"
#include "components/Pictures.h"
#include "components/TImage.h"
#include "components/TShape.h"
#include "settings/PictureFile.h"
#include "settings/SettingsFiles.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "settings/uframecwiczenia.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>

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

TFParametry::TFParametry(TFOperacje *main, QWidget *parent) : QDialog(parent), FOperacje(main)
{
    setWindowTitle(QStringLiteral("Ustawienia"));
    // A fixed border with no close box and no system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(1101, 600);
    createControls();
    FormCreate();
}

TFParametry::~TFParametry() = default;

void TFParametry::createControls()
{
    SRamkaDuza = new TShape(this);
    SRamkaDuza->setBrushStyle(TBrushStyle::bsClear);
    SRamkaMala = new TShape(this);
    SRamkaMala->setBrushStyle(TBrushStyle::bsClear);

    FrCwiczenia = new TFrame1(this);
    FrCwiczenia->setGeometry(16, 72, 661, 480);

    const QString all = QStringLiteral("zaznacz/odznacz wszystkie");
    cbIncludeAll = makeColumnBox(this, all);
    cbPodpAll = makeColumnBox(this, all);
    cbGlosAll = makeColumnBox(this, all);
    cbTekstAll = makeColumnBox(this, all);
    cbUsrAll = makeColumnBox(this, QStringLiteral("uśrednij wszystkie"));

    LCwiczyc = makeHeader(this, QStringLiteral("Ćwiczyć?"), QStringLiteral("czy włączyć do ćwiczeń"), 300);
    LPodpowiedz = makeHeader(this, QStringLiteral("Podp."), QStringLiteral("czy automatycznie wyświetlać podpowiedź"),
                             370);
    LGlos = makeHeader(this, QStringLiteral("Głos"), QStringLiteral("czy wypowiadać polecenie głosem"), 430);
    LTekst = makeHeader(this, QStringLiteral("Tekst"), QStringLiteral("czy wypisywać polecenie na ekranie"), 490);
    LFreq = makeHeader(this, QStringLiteral("Częstotliwość (1...9)"),
                       QStringLiteral("z jaką częstością ćwiczenie ma się pojawiać (statystycznie)"), 560);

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

    GBPilka = new QGroupBox(QStringLiteral("kolor Piłki"), this);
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

    BOK = makePush(this, QStringLiteral("ZAMKNIJ"), QStringLiteral("przejscie do ćwiczeń"));
    QFont bold = BOK->font();
    bold.setBold(true);
    BOK->setFont(bold);
    BAnuluj = makePush(this, QStringLiteral("Anuluj"), QStringLiteral("anulowanie zmian"));
    BAnuluj->setEnabled(false);
    BDefault = makePush(this, QStringLiteral("Domyślne"), QStringLiteral("ustawienia domyślne"));
    BZapisz = makePush(this, QStringLiteral("Zapisz na Dysk"), QStringLiteral("zapisanie ustawień na dysku"));
    BWczytaj = makePush(this, QStringLiteral("Wczytaj z Dysku"), QStringLiteral("wczytanie ustawień z dysku"));
    // No button is the dialog's default: Enter must not press one the adult
    // did not point at (a default "..." would open the picture dialog).
    for (QPushButton *b : {BOK, BAnuluj, BDefault, BZapisz, BWczytaj, BZdjecie})
        b->setAutoDefault(false);
    BWyniki = makePush(this, QStringLiteral("Wyniki"), QStringLiteral("co dziecko zrobiło w tej sesji"));
    BWyniki->setAutoDefault(false);

    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(BAnuluj, &QPushButton::clicked, this, [this] { BAnulujClick(); });
    connect(BDefault, &QPushButton::clicked, this, [this] { BDefaultClick(); });
    connect(BZapisz, &QPushButton::clicked, this, [this] { BZapiszClick(); });
    connect(BWczytaj, &QPushButton::clicked, this, [this] { BWczytajClick(); });
    connect(BZdjecie, &QPushButton::clicked, this, [this] { BZdjecieClick(); });
    connect(BWyniki, &QPushButton::clicked, this, [this] { BWynikiClick(); });
    connect(cbIncludeAll, &QCheckBox::toggled, this, [this] { cbIncludeAllChange(); });
    connect(cbPodpAll, &QCheckBox::toggled, this, [this] { cbPodpAllChange(); });
    connect(cbGlosAll, &QCheckBox::toggled, this, [this] { cbGlosAllChange(); });
    connect(cbTekstAll, &QCheckBox::toggled, this, [this] { cbTekstAllChange(); });
    connect(cbUsrAll, &QCheckBox::toggled, this, [this] { cbUsrAllChange(); });
    for (QCheckBox *s : {CBPodpAllow, CBAgainAllow, CBPominAllow, CBReplayAllow})
        connect(s, &QCheckBox::toggled, this, [this] { CBPodpAllowChange(); });
    connect(RBLime, &QRadioButton::toggled, this, [this] { RBLimeChange(); });
    connect(RBMaroon, &QRadioButton::toggled, this, [this] { RBMaroonChange(); });
    connect(RBRed, &QRadioButton::toggled, this, [this] { RBRedChange(); });
    connect(RBBlack, &QRadioButton::toggled, this, [this] { RBBlackChange(); });
    connect(RBPiesek, &QRadioButton::toggled, this, [this] { RBPiesekChange(); });
    connect(RBWidoczek, &QRadioButton::toggled, this, [this] { RBWidoczekChange(); });
    connect(RBZdjecie, &QRadioButton::toggled, this, [this] { RBZdjecieChange(); });
}

TOpisEx *TFParametry::row(int n) const
{
    const TRozdzielacz *d = FOperacje ? FOperacje->Rozdzielacz.get() : nullptr;
    return d ? d->Rows[std::size_t(n)] : nullptr;
}

bool TFParametry::haveRows() const { return row(1) != nullptr; }

bool TFParametry::NoExerciseIncluded() const
{
    if (!haveRows())
        return false;
    for (int n = 1; n <= kExerciseCount; ++n)
        if (row(n)->cbInclude->isChecked())
            return false;
    return true;
}

void TFParametry::setColumnBox(QCheckBox *box, bool allInState)
{
    if (allInState)
        box->setChecked(true); // with its handler: it finds every row already in that state
    else
        CheckBoxes::setQuietly(box, false);
}

void TFParametry::SyncAllBoxes()
{
    if (!haveRows())
        return;
    const std::pair<QCheckBox *, QCheckBox * TOpisEx::*> columns[] = {
        {cbIncludeAll, &TOpisEx::cbInclude},
        {cbPodpAll, &TOpisEx::cbPodp},
        {cbGlosAll, &TOpisEx::cbGlos},
        {cbTekstAll, &TOpisEx::cbTekst},
    };
    for (const auto &[box, field] : columns) {
        bool all = true;
        for (int n = 1; n <= kExerciseCount && all; ++n)
            all = (row(n)->*field)->isChecked();
        setColumnBox(box, all);
    }
    bool allFive = true;
    for (int n = 1; n <= kExerciseCount && allFive; ++n)
        allFive = row(n)->edFreq->text() == QStringLiteral("5");
    setColumnBox(cbUsrAll, allFive);
}

void TFParametry::SwitchesToRecord(TSwitchesRecord &r) const
{
    auto b = [](const QAbstractButton *c) { return std::uint8_t(c->isChecked() ? 1 : 0); };
    r.HintAllowed = b(CBPodpAllow);
    r.AgainAllowed = b(CBAgainAllow);
    r.SkipAllowed = b(CBPominAllow);
    r.ReplayAllowed = b(CBReplayAllow);
    r.RewardApplause = b(RBOklaski);
    r.RewardTada = b(RBTada);
    r.RewardAlternate = b(RBNaprzemian);
    r.RewardNone = b(RBNoReward);
}

void TFParametry::RecordToSwitches(const TSwitchesRecord &r)
{
    // A control that already has the value is left alone and reacts to nothing.
    auto set = [](QAbstractButton *c, std::uint8_t byte) { CheckBoxes::setAsUser(c, byte != 0); };
    set(CBPodpAllow, r.HintAllowed);
    set(CBAgainAllow, r.AgainAllowed);
    set(CBPominAllow, r.SkipAllowed);
    set(CBReplayAllow, r.ReplayAllowed);
    set(RBOklaski, r.RewardApplause);
    set(RBTada, r.RewardTada);
    set(RBNaprzemian, r.RewardAlternate);
    set(RBNoReward, r.RewardNone);
}

void TFParametry::FormCreate()
{
    // Alt+F4 is taken before any control sees it, and dropped.
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    altF4->setContext(Qt::WindowShortcut);
}

void TFParametry::FormShow()
{
    if (haveRows()) {
        SettingsFiles::RowsToTable(FOperacje->Rozdzielacz->Rows, SnapshotTable);
        SwitchesToRecord(SnapshotSwitches);
    }
    BAnuluj->setEnabled(false);
    layOut();
    SyncAllBoxes();
    // The keys go to the list first, where they scroll and change nothing.
    FrCwiczenia->setFocus();
}

void TFParametry::layOut()
{
    const TOpisEx *first = row(1);
    if (!FOperacje || !first)
        return;
    const QSize screen = FOperacje->ScreenSize;
    // The frame a window manager puts around a window, as the main window has
    // it (none without a window manager).
    const QSize frame = FOperacje->frameGeometry().size() - FOperacje->size();
    // 2.-3. The list as wide as its rows; the window a third more on each side.
    int W = first->BFreqUp->x() + 3 * first->BFreqUp->width();
    int winW = W + 2 * (W / 3);
    // A screen narrower than that (1024 pixels) gets the same window
    // compressed to the screen's width: the list gives up its spare width
    // first, then the column right of it is narrowed.
    const int screenRoom = screen.width() - frame.width();
    if (winW > screenRoom) {
        const int listNeeds = FrCwiczenia->content()->width() + FrCwiczenia->verticalScrollBar()->sizeHint().width();
        W = std::max(listNeeds, W - (winW - screenRoom));
        winW = screenRoom;
    }
    // 1. Beside the main window, as tall as its client area, moved left as far
    // as the screen needs.
    const int U = FOperacje->BallRadius();
    const int winH = FOperacje->height();
    const int left = std::max(0, std::min(FOperacje->x() + 3 * U, screenRoom - winW));
    move(left, FOperacje->y() + 10);
    setFixedSize(winW, winH);
    QPalette pal = FrCwiczenia->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    FrCwiczenia->setPalette(pal);
    FrCwiczenia->viewport()->setPalette(pal);
    FrCwiczenia->widget()->setPalette(pal);
    // 4.-6. The frames and the list's height.
    SRamkaDuza->setGeometry(2, 2, winW - 4, winH - 4);
    const int frameH = winH - FrCwiczenia->y() - winH / 30;
    FrCwiczenia->setGeometry(FrCwiczenia->x(), FrCwiczenia->y(), W, frameH);
    const QRect fr = FrCwiczenia->geometry();
    SRamkaMala->setGeometry(fr.x() - 1, fr.y() - 2, fr.width() + 2, fr.height() + 4);
    // 7. Column boxes above the first row's controls.
    cbIncludeAll->move(fr.x() + first->cbInclude->x(), cbIncludeAll->y());
    cbPodpAll->move(fr.x() + first->cbPodp->x(), cbPodpAll->y());
    cbGlosAll->move(fr.x() + first->cbGlos->x(), cbGlosAll->y());
    cbTekstAll->move(fr.x() + first->cbTekst->x(), cbTekstAll->y());
    cbUsrAll->move(fr.x() + first->edFreq->x(), cbUsrAll->y());
    // 8. Headers.
    LCwiczyc->move(cbIncludeAll->x() - LCwiczyc->width() / 2, LCwiczyc->y());
    LPodpowiedz->move(cbPodpAll->x() - LPodpowiedz->width() / 3, LPodpowiedz->y());
    LGlos->move(cbGlosAll->x() - LGlos->width() / 2 + 5, LGlos->y());
    LTekst->move(cbTekstAll->x() - LTekst->width() / 2 + 5, LTekst->y());
    LFreq->move(cbUsrAll->x() - LFreq->width() / 3, LFreq->y());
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
    // The adult's results: in the free corner above the list's captions.
    const int resultsH = std::min(halfH, 40);
    BWyniki->setGeometry(fr.x(), (fr.y() - 2 - resultsH) / 2, 140, resultsH);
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
    const int switchTop = FOperacje->ScreenSize.height() < 800 ? 20 : SRamkaMala->y();
    // A low window (a 720-pixel screen) would put the picture's group under
    // the buttons: the switches then close up, the gaps shrink, and last the
    // group boxes lose their empty bottom, until it stands clear of them.
    auto bottom = [&] { return switchTop + 4 * pitch + groupH + gap + pictureH; };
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
    const int groupW = std::min(161, (okW - pairGap) / 2);
    GBNagroda->setGeometry(okL, CBReplayAllow->y() + pitch, groupW, groupH);
    GBPilka->setGeometry(GBNagroda->x() + GBNagroda->width() + pairGap, GBNagroda->y(), groupW, groupH);
    GBObrazek->setGeometry(okL, GBNagroda->y() + GBNagroda->height() + gap, std::min(336, okW), pictureH);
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
    // Escape would close a dialog; only "ZAMKNIJ" may.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFParametry::keyPressEvent(QKeyEvent *e) { FormKeyDown(e); }

void TFParametry::FormClose() {}

void TFParametry::closeEvent(QCloseEvent *e)
{
    if (!m_closing) {
        e->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(e);
}

void TFParametry::reject()
{
    if (m_closing)
        QDialog::reject();
}

void TFParametry::BOKClick()
{
    if (FOperacje)
        FOperacje->results().settingsClosed();
    if (NoExerciseIncluded()) {
        MessageSeam::warning(this, QStringLiteral("Nie wybrano żadnego ćwiczenia z listy ćwiczeń.\r\n")
                                       + QString(29, QLatin1Char(' ')) + QStringLiteral("Popraw!"));
        return;
    }
    if (FOperacje)
        FOperacje->ApplySettingsAndGoOn();
    m_closing = true;
    accept();
    m_closing = false;
}

void TFParametry::BAnulujClick()
{
    if (haveRows())
        SettingsFiles::TableToRows(SnapshotTable, FOperacje->Rozdzielacz->Rows);
    RecordToSwitches(SnapshotSwitches);
    RBLime->setChecked(true);
    BAnuluj->setEnabled(false);
}

void TFParametry::BDefaultClick()
{
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{cbIncludeAll, cbPodpAll, cbGlosAll, cbTekstAll, cbUsrAll, CBPodpAllow,
                                                  CBAgainAllow, CBPominAllow, CBReplayAllow, RBNaprzemian, RBLime})
        b->setChecked(true);
}

void TFParametry::BZapiszClick()
{
    if (!QFileInfo(SettingsFiles::folder()).isDir()) {
        MessageSeam::warning(this, MessageSeam::lines({QStringLiteral("Brak katalogu Zasoby"),
                                                       QStringLiteral("Możliwe, że program nie został rozpakowany."),
                                                       QStringLiteral("Opercji nie wykonano.")}));
        return;
    }
    SettingsFiles::Set set;
    if (haveRows()) {
        TExerciseTable table{};
        SettingsFiles::RowsToTable(FOperacje->Rozdzielacz->Rows, table);
        set.table = SettingsFiles::tableBytes(table);
    }
    TSwitchesRecord switches{};
    SwitchesToRecord(switches);
    set.switches = SettingsFiles::switchesBytes(switches);
    const SettingsFiles::Saved saved = SettingsFiles::saveSet(SettingsFiles::folder(), set);
    // Each file that failed has its own warning.
    const QString fail = QStringLiteral("Nie udało się zapisać ustawień.");
    const bool tableFailed = set.table && !saved.table;
    if (tableFailed)
        MessageSeam::warning(this, fail);
    if (!saved.switches)
        MessageSeam::warning(this, fail);
    if (!tableFailed && saved.switches)
        MessageSeam::information(this, QStringLiteral("Zapisano."));
}

void TFParametry::BWczytajClick()
{
    const QString tablePath = SettingsFiles::tablePath();
    if (!QFileInfo::exists(tablePath)) {
        MessageSeam::warning(this, MessageSeam::lines({QStringLiteral("Brak pliku ") + tablePath,
                                                       QStringLiteral("Możliwe, że program nie został rozpakowany."),
                                                       QStringLiteral("Opercji nie wykonano.")}));
        return;
    }
    const SettingsFiles::Set set = SettingsFiles::loadSet(SettingsFiles::folder());
    LoadSettings(set.table, set.switches);
}

void TFParametry::LoadSettings(const std::optional<QByteArray> &tableBytes,
                               const std::optional<QByteArray> &switchesBytes)
{
    bool failed = false;
    const QString fail = QStringLiteral("Nie udało się przeczytać ustawień.");
    // Each file is applied only when read whole and sound.
    const auto table = tableBytes ? SettingsFiles::parseTable(*tableBytes) : std::nullopt;
    if (table && haveRows()) {
        SettingsFiles::TableToRows(*table, FOperacje->Rozdzielacz->Rows);
    } else {
        MessageSeam::warning(this, fail);
        failed = true;
    }
    const auto switches = switchesBytes ? SettingsFiles::parseSwitches(*switchesBytes) : std::nullopt;
    if (switches) {
        RecordToSwitches(*switches);
        RBLime->setChecked(true);
    } else {
        MessageSeam::warning(this, fail);
        failed = true;
    }
    if (!failed)
        MessageSeam::information(this, QStringLiteral("Wczytano."));
}

void TFParametry::BZdjecieClick()
{
    const QString path = PictureDialogSeam::choose(this);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        MessageSeam::error(this, QStringLiteral("File does not exist."));
        return;
    }
    QString error;
    const QImage picture = PictureFile::load(path, &error);
    if (picture.isNull()) {
        MessageSeam::error(this, error);
        return;
    }
    IZdjecie->setPicture(picture);
    RBZdjecie->setEnabled(true);
    if (RBZdjecie->isChecked())
        RBZdjecieChange(); // already chosen: the main window takes the new photo too
    else
        RBZdjecie->setChecked(true);
}

void TFParametry::BWynikiClick()
{
    if (FOperacje)
        TFWyniki::openFor(FOperacje->results(), this);
}

void TFParametry::setColumn(QCheckBox *TOpisEx::*field, bool checked)
{
    for (int n = 1; haveRows() && n <= kExerciseCount; ++n)
        (row(n)->*field)->setChecked(checked);
}

void TFParametry::cbIncludeAllChange() { setColumn(&TOpisEx::cbInclude, cbIncludeAll->isChecked()); }

void TFParametry::cbPodpAllChange() { setColumn(&TOpisEx::cbPodp, cbPodpAll->isChecked()); }

void TFParametry::cbGlosAllChange() { setColumn(&TOpisEx::cbGlos, cbGlosAll->isChecked()); }

void TFParametry::cbTekstAllChange() { setColumn(&TOpisEx::cbTekst, cbTekstAll->isChecked()); }

void TFParametry::cbUsrAllChange()
{
    if (!cbUsrAll->isChecked())
        return;
    for (int n = 1; haveRows() && n <= kExerciseCount; ++n)
        if (row(n)->edFreq->text() != QStringLiteral("5"))
            row(n)->edFreq->setText(QStringLiteral("5"));
}

void TFParametry::CBPodpAllowChange() { BAnuluj->setEnabled(true); }

void TFParametry::setBallColors(std::uint32_t brush, std::uint32_t pen)
{
    if (FOperacje)
        FOperacje->SetBallColors(brush, pen);
}

void TFParametry::RBLimeChange()
{
    if (RBLime->isChecked())
        setBallColors(clLime, clRed);
}

void TFParametry::RBMaroonChange()
{
    if (RBMaroon->isChecked())
        setBallColors(clMaroon, clLime);
}

void TFParametry::RBRedChange()
{
    if (RBRed->isChecked())
        setBallColors(clRed, clLime);
}

void TFParametry::RBBlackChange()
{
    if (RBBlack->isChecked())
        setBallColors(clBlack, clRed);
}

void TFParametry::showPicture(const TImage *source)
{
    if (FOperacje)
        FOperacje->ShowPicture(source->picture());
}

void TFParametry::RBPiesekChange()
{
    if (RBPiesek->isChecked())
        showPicture(IPiesek);
}

void TFParametry::RBWidoczekChange()
{
    if (RBWidoczek->isChecked())
        showPicture(IWidoczek);
}

void TFParametry::RBZdjecieChange()
{
    if (RBZdjecie->isChecked())
        showPicture(IZdjecie);
}

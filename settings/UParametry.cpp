#include "settings/UParametry.h"

#include "app/UOperacje.h"
#include "components/MessageSeam.h"
#include "components/Pictures.h"
#include "components/TImage.h"
#include "components/TShape.h"
#include "settings/u_topisex.h"
#include "settings/u_trozdzielacz.h"
#include "settings/uframecwiczenia.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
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
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::WindowText, background.lightness() < 100 ? Qt::white : Qt::black);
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
    for (QPushButton *b : {BOK, BAnuluj, BDefault, BZapisz, BWczytaj})
        b->setAutoDefault(false);

    connect(BOK, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(BAnuluj, &QPushButton::clicked, this, [this] { BAnulujClick(); });
    connect(BDefault, &QPushButton::clicked, this, [this] { BDefaultClick(); });
    connect(BZapisz, &QPushButton::clicked, this, [this] { BZapiszClick(); });
    connect(BWczytaj, &QPushButton::clicked, this, [this] { BWczytajClick(); });
    connect(BZdjecie, &QPushButton::clicked, this, [this] { BZdjecieClick(); });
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

bool TFParametry::NoExerciseIncluded() const
{
    const TRozdzielacz *d = FOperacje ? FOperacje->Rozdzielacz.get() : nullptr;
    if (!d)
        return false;
    for (int n = 1; n <= 42; ++n)
        if (d->Rows[std::size_t(n)]->cbInclude->isChecked())
            return false;
    return true;
}

void TFParametry::SyncAllBoxes()
{
    // Filled in with the settings window's full behaviour.
}

void TFParametry::FormShow() { BAnuluj->setEnabled(false); }

void TFParametry::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFParametry::keyPressEvent(QKeyEvent *e)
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

void TFParametry::closeEvent(QCloseEvent *e)
{
    if (!m_closing)
        e->ignore();
}

void TFParametry::reject()
{
    if (m_closing)
        QDialog::reject();
}

void TFParametry::BOKClick()
{
    if (NoExerciseIncluded()) {
        MessageSeam::warning(this, QStringLiteral("Nie wybrano żadnego ćwiczenia z listy ćwiczeń.\r\n")
                                       + QString(29, QLatin1Char(' ')) + QStringLiteral("Popraw!"));
        return;
    }
    m_closing = true;
    accept();
    m_closing = false;
}

void TFParametry::BAnulujClick() {}
void TFParametry::BDefaultClick() {}
void TFParametry::BZapiszClick() {}
void TFParametry::BWczytajClick() {}
void TFParametry::BZdjecieClick() {}
void TFParametry::cbIncludeAllChange() {}
void TFParametry::cbPodpAllChange() {}
void TFParametry::cbGlosAllChange() {}
void TFParametry::cbTekstAllChange() {}
void TFParametry::cbUsrAllChange() {}
void TFParametry::CBPodpAllowChange() { BAnuluj->setEnabled(true); }
void TFParametry::RBLimeChange() {}
void TFParametry::RBMaroonChange() {}
void TFParametry::RBRedChange() {}
void TFParametry::RBBlackChange() {}
void TFParametry::RBPiesekChange() {}
void TFParametry::RBWidoczekChange() {}
void TFParametry::RBZdjecieChange() {}

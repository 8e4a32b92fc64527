// SPDX-License-Identifier: GPL-3.0-or-later
#include "kiosk/ScreenOptions.h"

#include "about/HelpWindow.h"
#include "kiosk/KioskGuard.h"
#include "settings/UParametry.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Places the button right of "Wyniki" whenever the settings window has laid
// itself out (at every showing).
class PlaceBeside : public QObject
{
public:
    // Parented to the button, so it is destroyed with it. It watches the anchor's events, not the
    // button's.
    PlaceBeside(QPushButton *button, QWidget *anchor) : QObject(button), m_button(button), m_anchor(anchor)
    {
        anchor->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
            const QRect a = m_anchor->geometry();
            // The button takes the anchor's top and height and its own hinted width. It starts at
            // right() + 7, and since QRect::right() is the last pixel column, six pixels stay free
            // between the two.
            m_button->setGeometry(a.right() + 7, a.y(), m_button->sizeHint().width(), a.height());
        }
        // Returning false lets the anchor handle its own move and resize as usual.
        return false;
    }

private:
    QPushButton *m_button;
    QWidget *m_anchor;
};
} // namespace

ScreenOptions::ScreenOptions(KioskGuard &guard, QWidget *parent) : QDialog(parent), m_guard(guard)
{
    setWindowTitle(QStringLiteral("Ekran i dostęp"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);

    CBFullScreen = new QCheckBox(QStringLiteral("Pełny ekran (klawisz F11)"), this);
    CBKiosk = new QCheckBox(QStringLiteral("Tryb kiosku: dziecko nie wyjdzie z ćwiczeń bez dorosłego"), this);
    CBGate = new QCheckBox(QStringLiteral("Bramka dla dorosłych przed ustawieniami także poza trybem kiosku"), this);
    CBFullScreen->setToolTip(QStringLiteral("pokój na całym ekranie; meble i klawisze ustawiane od nowa"));
    CBKiosk->setToolTip(QStringLiteral("cały ekran, a ustawienia, „o programie” i zamykanie tylko przez bramkę"));
    CBGate->setToolTip(QStringLiteral("ustawienia otwiera przytrzymanie napisu przez 3 sekundy albo pytanie"));
    auto *note = new QLabel(QStringLiteral("W trybie kiosku pokój zawsze zajmuje cały ekran, a bramka jest zawsze "
                                           "włączona. Program pamięta te wybory."),
                            this);
    note->setWordWrap(true);
    BPomoc = new QPushButton(QStringLiteral("Pomoc (F1)"), this);
    BZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    BZamknij->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BPomoc);
    buttons->addStretch();
    buttons->addWidget(BZamknij);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : std::initializer_list<QWidget *>{CBFullScreen, CBKiosk, CBGate, note})
        layout->addWidget(w);
    layout->addLayout(buttons);

    // The boxes are filled before the toggled connections exist, so setting them up calls no
    // setter on the guard.
    showSwitches();
    connect(CBFullScreen, &QCheckBox::toggled, this, [this](bool on) { m_guard.setFullScreen(on); });
    connect(CBKiosk, &QCheckBox::toggled, this, [this](bool on) { m_guard.setKiosk(on); });
    connect(CBGate, &QCheckBox::toggled, this, [this](bool on) { m_guard.setGate(on); });
    // Any switch change made elsewhere (F11, or turning the kiosk on) shows at once in the open
    // dialog.
    connect(&m_guard, &KioskGuard::changed, this, [this] { showSwitches(); });
    connect(BPomoc, &QPushButton::clicked, this, [this] { HelpWindow::openFor(this); });
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::close);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { HelpWindow::openFor(this); });
}

void ScreenOptions::showSwitches()
{
    const KioskSettings &s = m_guard.settings();
    for (auto [box, on] :
         {std::pair{CBFullScreen, s.wholeScreen()}, std::pair{CBKiosk, s.kiosk}, std::pair{CBGate, s.gateOn()}}) {
        // Signals are blocked while a box is set, so refreshing never calls the guard's setters
        // back, which would save and apply again.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    // What the kiosk mode holds on cannot be switched off beside it.
    CBFullScreen->setEnabled(!s.kiosk);
    CBGate->setEnabled(!s.kiosk);
}

QPushButton *ScreenOptions::attachTo(TFParametry &settings, KioskGuard &guard)
{
    auto *button = new QPushButton(QStringLiteral("Ekran i dostęp"), &settings);
    button->setToolTip(QStringLiteral("pełny ekran, tryb kiosku i bramka dla dorosłych"));
    // With auto-default off, Enter in the settings window does not press this button.
    button->setAutoDefault(false);
    new PlaceBeside(button, settings.BDzieci);
    // Tabbing from "Wyniki" reaches this button next.
    QWidget::setTabOrder(settings.BDzieci, button);
    QObject::connect(button, &QPushButton::clicked, &settings,
                     [&settings, &guard] { (new ScreenOptions(guard, &settings))->open(); });
    // F1 works anywhere in the settings window, not only inside the dialog.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), &settings);
    QObject::connect(f1, &QShortcut::activated, &settings, [&settings] { HelpWindow::openFor(&settings); });
    return button;
}

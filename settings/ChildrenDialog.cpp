// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ChildrenDialog.h"

#include "components/MessageSeam.h"
#include "history/History.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QIcon swatch(const QColor &c)
{
    // A 32 x 32 solid square, matching the icon size set on the list and on the colour buttons.
    QPixmap p(32, 32);
    p.fill(c);
    return QIcon(p);
}

// The item data role that carries each child's id in the list.
constexpr int kIdRole = Qt::UserRole;
} // namespace

const std::array<ChildrenDialog::Colour, 8> &ChildrenDialog::colours()
{
    // Built once. A colour's index here is also its button id in Kolory, which lets chosenColour
    // and selectionChanged map between a button and a colour.
    static const std::array<Colour, 8> all = {{
        {QColor(0x2e, 0x7d, 0x32), "zielony"},
        {QColor(0xc6, 0x28, 0x28), "czerwony"},
        {QColor(0x15, 0x65, 0xc0), "niebieski"},
        {QColor(0xf9, 0xa8, 0x25), "żółty"},
        {QColor(0x6a, 0x1b, 0x9a), "fioletowy"},
        {QColor(0xef, 0x6c, 0x00), "pomarańczowy"},
        {QColor(0xad, 0x14, 0x57), "różowy"},
        {QColor(0x4e, 0x34, 0x2e), "brązowy"},
    }};
    return all;
}

ChildrenDialog::ChildrenDialog(History &history, QWidget *parent) : QDialog(parent), m_history(history)
{
    setWindowTitle(QStringLiteral("Dzieci"));
    // The window keeps only a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    LDzieci = new QListWidget(this);
    LDzieci->setIconSize(QSize(32, 32));
    LDzieci->setMinimumHeight(200);
    edImie = new QLineEdit(this);
    edImie->setMaxLength(40);
    edImie->setPlaceholderText(QStringLiteral("imię dziecka"));

    auto *palette = new QGridLayout;
    Kolory = new QButtonGroup(this);
    Kolory->setExclusive(true);
    for (int i = 0; i < int(colours().size()); ++i) {
        auto *b = new QPushButton(this);
        b->setCheckable(true);
        b->setIcon(swatch(colours()[std::size_t(i)].colour));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(QString::fromUtf8(colours()[std::size_t(i)].name));
        b->setAccessibleName(b->toolTip());
        // With auto-default off, Enter in the name field does not press a focused button as the
        // dialog's default; Enter goes only through returnPressed below.
        b->setAutoDefault(false);
        Kolory->addButton(b, i);
        // The eight swatches fill a grid four wide: i = 5 lands at row 1, column 1.
        palette->addWidget(b, i / 4, i % 4);
    }
    // The first colour is checked at the start, so a new child always has a colour.
    Kolory->button(0)->setChecked(true);

    BDodaj = new QPushButton(QStringLiteral("Dodaj"), this);
    BDodaj->setToolTip(QStringLiteral("dodanie dziecka o tym imieniu i kolorze"));
    BZmien = new QPushButton(QStringLiteral("Zmień"), this);
    BZmien->setToolTip(QStringLiteral("nowe imię lub kolor zaznaczonego dziecka"));
    BUsun = new QPushButton(QStringLiteral("Usuń"), this);
    BUsun->setToolTip(QStringLiteral("usunięcie zaznaczonego dziecka z listy (jego wyniki zostają w historii)"));
    BZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {BDodaj, BZmien, BUsun, BZamknij})
        b->setAutoDefault(false);
    connect(BDodaj, &QPushButton::clicked, this, [this] { BDodajClick(); });
    connect(BZmien, &QPushButton::clicked, this, [this] { BZmienClick(); });
    connect(BUsun, &QPushButton::clicked, this, [this] { BUsunClick(); });
    connect(BZamknij, &QPushButton::clicked, this, &QDialog::accept);
    connect(LDzieci, &QListWidget::currentRowChanged, this, [this] { selectionChanged(); });
    // A name typed and Enter: the child is added.
    connect(edImie, &QLineEdit::returnPressed, this, [this] {
        // Add is enabled only while the history records, so Enter adds nothing otherwise.
        if (BDodaj->isEnabled())
            BDodajClick();
    });

    auto *edit = new QVBoxLayout;
    edit->addWidget(new QLabel(QStringLiteral("Imię:"), this));
    edit->addWidget(edImie);
    edit->addWidget(new QLabel(QStringLiteral("Kolor:"), this));
    edit->addLayout(palette);
    auto *actions = new QHBoxLayout;
    actions->addWidget(BDodaj);
    actions->addWidget(BZmien);
    actions->addWidget(BUsun);
    edit->addLayout(actions);
    edit->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(LDzieci, 1);
    top->addLayout(edit);
    auto *closeRow = new QHBoxLayout;
    // The playing child's name is read once, when the window is built.
    auto *playing = new QLabel(QStringLiteral("Teraz ćwiczy: ") + m_history.childName(), this);
    closeRow->addWidget(playing, 1);
    closeRow->addWidget(BZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(closeRow);

    // The list starts with the child playing now selected.
    refill(m_history.child());
}

ChildrenDialog *ChildrenDialog::openFor(History &history, QWidget *parent)
{
    auto *d = new ChildrenDialog(history, parent);
    // open() shows the dialog window-modal and returns at once; the dialog deletes itself when
    // closed.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

void ChildrenDialog::refill(qint64 select)
{
    // The list is rebuilt from the history on each change. selectionChanged runs at the end so the
    // buttons are right even when no child carries the id `select`.
    LDzieci->clear();
    for (const auto &c : m_history.children()) {
        auto *item = new QListWidgetItem(swatch(c.colour), c.name, LDzieci);
        item->setData(kIdRole, c.id);
        if (c.id == select)
            LDzieci->setCurrentItem(item);
    }
    selectionChanged();
}

qint64 ChildrenDialog::selectedId() const
{
    const QListWidgetItem *item = LDzieci->currentItem();
    // Throughout the dialog, 0 stands for "no child selected".
    return item ? item->data(kIdRole).toLongLong() : 0;
}

QColor ChildrenDialog::chosenColour() const
{
    // checkedId is -1 when no button is checked; max turns that into the first colour.
    const int i = std::max(0, Kolory->checkedId());
    return colours()[std::size_t(i)].colour;
}

void ChildrenDialog::selectionChanged()
{
    const qint64 id = selectedId();
    const bool recording = m_history.recording();
    // While the history isn't recording, Add, Change and Remove are all disabled.
    BDodaj->setEnabled(recording);
    BZmien->setEnabled(recording && id != 0);
    // The child playing now, and the only one, stay.
    BUsun->setEnabled(recording && id != 0 && id != m_history.child() && LDzieci->count() > 1);
    if (const QListWidgetItem *item = LDzieci->currentItem()) {
        // The selected child's name and colour are loaded into the editor. A colour not found in
        // the palette leaves the previously checked button as it was.
        edImie->setText(item->text());
        for (const auto &c : m_history.children())
            if (c.id == id)
                for (std::size_t i = 0; i < colours().size(); ++i)
                    if (colours()[i].colour == c.colour)
                        Kolory->button(int(i))->setChecked(true);
    }
}

bool ChildrenDialog::nameUsable(const QString &name, qint64 except)
{
    // Callers pass simplified text, so a name made only of spaces arrives here empty.
    if (name.isEmpty()) {
        MessageSeam::warning(this, QStringLiteral("Wpisz imię dziecka."));
        return false;
    }
    for (const auto &c : m_history.children())
        if (c.id != except && c.name.compare(name, Qt::CaseInsensitive) == 0) {
            MessageSeam::warning(this,
                                 QStringLiteral("Dziecko o imieniu ") + name + QStringLiteral(" już jest na liście."));
            return false;
        }
    return true;
}

void ChildrenDialog::BDodajClick()
{
    // simplified() trims the ends and collapses inner runs of whitespace: "  Ala   Ma " becomes
    // "Ala Ma".
    const QString name = edImie->text().simplified();
    if (!nameUsable(name, 0))
        return;
    // When addChild returns no id, the list is left as it is; otherwise the new child is selected.
    if (const auto id = m_history.addChild(name, chosenColour()))
        refill(*id);
}

void ChildrenDialog::BZmienClick()
{
    const qint64 id = selectedId();
    const QString name = edImie->text().simplified();
    if (id == 0 || !nameUsable(name, id))
        return;
    m_history.changeChild(id, name, chosenColour());
    // The list is rebuilt with the changed child still selected.
    refill(id);
}

void ChildrenDialog::BUsunClick()
{
    const qint64 id = selectedId();
    // When removeChild refuses, the list stays as it is. Otherwise the playing child becomes the
    // selection.
    if (id == 0 || !m_history.removeChild(id))
        return;
    refill(m_history.child());
}

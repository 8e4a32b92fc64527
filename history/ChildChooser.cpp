// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ChildChooser.h"

#include "components/ScreenSeam.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChildChooser::ChildChooser(const std::vector<HistoryStore::Child> &children, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Zirbel – kto ćwiczy?"));
    const QSize screen = ScreenSeam::size();
    const int count = int(children.size());
    // Up to four children share one row, and more are split over two rows: 5 give 3 columns and 7
    // give 4. A 1280-pixel-wide screen with 3 columns gives (1200/3) - 30 = 370 for the side,
    // which is capped at 260.
    const int columns = count <= 4 ? count : (count + 1) / 2;
    // As big as the screen allows, but never smaller than a finger needs.
    const int side = std::max(120, std::min(260, (screen.width() - 80) / std::max(1, columns) - 30));

    auto *title = new QLabel(QStringLiteral("Kto ćwiczy?"), this);
    QFont big = title->font();
    big.setPixelSize(side / 4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto *grid = new QGridLayout;
    grid->setSpacing(side / 8);
    QFont nameFont = big;
    nameFont.setPixelSize(std::max(18, side / 6));
    for (int i = 0; i < count; ++i) {
        const auto &c = children[std::size_t(i)];
        auto *b = new QPushButton(c.name, this);
        b->setFont(nameFont);
        b->setFixedSize(side, side);
        b->setAccessibleName(c.name);
        // The text is black on colours lighter than 150 of 255 and white on darker ones.
        const QColor text = c.colour.lightness() > 150 ? Qt::black : Qt::white;
        // The normal border has the background's colour, so focus turns it black without the
        // button changing size.
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 6px solid %1;"
                                        " border-radius: %3px; }"
                                        "QPushButton:focus { border-color: black; }")
                             .arg(c.colour.name(), text.name())
                             .arg(side / 8));
        // The lambda keeps its own copy of the id, not a reference into the list it was given.
        const qint64 id = c.id;
        connect(b, &QPushButton::clicked, this, [this, id] {
            emit chosen(id);
            close();
        });
        // Buttons fill row by row: with 3 columns the fifth child (i = 4) goes to row 1, column 1.
        grid->addWidget(b, i / columns, i % columns, Qt::AlignCenter);
        buttons.push_back(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addSpacing(side / 5);
    layout->addLayout(grid);
    layout->addStretch(1);
    resize(std::min(screen.width() - 40, columns * (side + side / 8) + 120),
           std::min(screen.height() - 80, ((count + columns - 1) / columns) * (side + side / 8) + side / 2 + 160));
    if (!buttons.empty())
        buttons.front()->setFocus();
}

void ChildChooser::keyPressEvent(QKeyEvent *e)
{
    // Only keys reaching the window while one of the children's buttons has focus are handled
    // here; all other keys go on to QWidget.
    const auto at = std::find(buttons.begin(), buttons.end(), focusWidget());
    if (at == buttons.end() || buttons.empty())
        return QWidget::keyPressEvent(e);
    const int i = int(at - buttons.begin());
    const int n = int(buttons.size());
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        // Moves wrap around: right or down from the last button goes to the first.
        buttons[std::size_t((i + 1) % n)]->setFocus();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Adding n before the remainder keeps it non-negative: left from button 0 of 4 gives (0 +
        // 3) % 4 = 3.
        buttons[std::size_t((i + n - 1) % n)]->setFocus();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (*at)->click();
        break;
    default:
        return QWidget::keyPressEvent(e);
    }
    e->accept();
}

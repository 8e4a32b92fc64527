// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ItemHand.h"

#include "app/UOperacje.h"
#include "components/TPanel.h"

#include <QGraphicsDropShadowEffect>
#include <cstdlib>

namespace {
// The longest step of a move: short enough that no probe skips a wall or a
// target's warm rows.
constexpr int kStep = 2;
} // namespace

ItemHand::ItemHand(TFOperacje &main) : m(main) {}

QWidget *ItemHand::item() const
{
    if (!m.Pilka->isHidden())
        return m.Pilka;
    return m.PObrazek->isHidden() ? nullptr : m.PObrazek;
}

bool ItemHand::take()
{
    QWidget *w = item();
    m_held = w && m.TakeItem() ? w : nullptr;
    return m_held != nullptr;
}

bool ItemHand::holding() const { return m_held && m.ItemTaken() && item() == m_held; }

QPoint ItemHand::moveBy(QPoint d)
{
    if (!holding())
        return {};
    const QPoint before = m_held->pos();
    const int n = std::max((std::abs(d.x()) + kStep - 1) / kStep, (std::abs(d.y()) + kStep - 1) / kStep);
    QPoint done;
    for (int i = 1; i <= n && holding(); ++i) {
        const QPoint next(d.x() * i / n, d.y() * i / n);
        m.MoveItemBy(next.x() - done.x(), next.y() - done.y());
        done = next;
    }
    return m_held ? m_held->pos() - before : QPoint();
}

void ItemHand::putDown()
{
    const bool held = holding();
    m_held = nullptr;
    if (held)
        m.PutItemDown();
}

void ItemHand::showLifted(QWidget *w, bool lifted)
{
    if (!w)
        return;
    if (!lifted) {
        w->setGraphicsEffect(nullptr);
        return;
    }
    if (w->graphicsEffect())
        return;
    // A shadow below and right of the item, as if it were held above the room.
    auto *shadow = new QGraphicsDropShadowEffect;
    const int R = m.BallRadius();
    shadow->setOffset(R / 4, R / 3);
    shadow->setBlurRadius(R / 2);
    shadow->setColor(QColor(0, 0, 0, 160));
    w->setGraphicsEffect(shadow);
}

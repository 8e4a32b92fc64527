// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TapPlacer.h"

#include "app/BallRoute.h"
#include "app/ItemHand.h"
#include "app/UOperacje.h"
#include "components/TImage.h"
#include "components/TLabel.h"
#include "components/TPanel.h"
#include "components/TShape.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <cstdlib>

namespace {
// How far the pointer may wander between press and release for a tap.
constexpr int kTapSlack = 6;
// How far the item travels per tick, and the tick.
constexpr int kTravelPerTick = 16;
constexpr int kTickMs = 15;
// The picture's way: steps of this many pixels.
constexpr int kPictureStep = 6;

int length(QPoint d) { return std::abs(d.x()) + std::abs(d.y()); }
} // namespace

TapPlacer::TapPlacer(TFOperacje &main, ItemHand &hand) : m(main), m_hand(hand)
{
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &TapPlacer::step);
    qApp->installEventFilter(this);
}

TapPlacer::~TapPlacer() { qApp->removeEventFilter(this); }

bool TapPlacer::inRoom(QObject *o) const
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || (w != &m && !m.isAncestorOf(w)))
        return false;
    // The keys and links are not the room.
    for (QWidget *k :
         {static_cast<QWidget *>(m.BForward), static_cast<QWidget *>(m.BAgain), static_cast<QWidget *>(m.BHint),
          static_cast<QWidget *>(m.BPomin), static_cast<QWidget *>(m.BReplay), static_cast<QWidget *>(m.LUstawienia),
          static_cast<QWidget *>(m.LOProgramie)})
        if (w == k || k->isAncestorOf(w))
            return false;
    return true;
}

bool TapPlacer::isItem(QObject *o) const
{
    QWidget *item = m_hand.item();
    if (!item)
        return false;
    if (item == m.Pilka)
        return o == m.Pilka;
    return o == m.PObrazek || o == m.Image1 || o == m.TsZaczep;
}

bool TapPlacer::stillLiftable() const
{
    QWidget *item = m_hand.item();
    if (!item || m.ScenePending())
        return false;
    // A placed item has its handlers taken away.
    return item == m.Pilka ? bool(m.Pilka->OnMouseDown) : bool(m.PObrazek->OnMouseDown);
}

void TapPlacer::setLifted(bool on)
{
    on = on && stillLiftable();
    m_lifted = on;
    m_hand.showLifted(m.Pilka, on && m_hand.item() == m.Pilka);
    m_hand.showLifted(m.PObrazek, on && m_hand.item() == m.PObrazek);
}

bool TapPlacer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease)
        return false;
    auto *e = static_cast<QMouseEvent *>(event);
    if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() == &m)
        QTimer::singleShot(0, this, &TapPlacer::refreshLook);
    if (e->button() != Qt::LeftButton || !inRoom(watched))
        return false;
    if (m_lifted && !stillLiftable())
        setLifted(false);
    if (t == QEvent::MouseButtonPress) {
        m_pressOnItem = false;
        if (travelling()) {
            m_swallowRelease = true;
            return true;
        }
        if (isItem(watched)) {
            m_pressOnItem = true;
            m_pressAt = e->globalPosition().toPoint();
            m_itemAt = m_hand.item()->pos();
            return false;
        }
        if (!m_lifted)
            return false;
        m_swallowRelease = true;
        sendTo(m.mapFromGlobal(e->globalPosition().toPoint()));
        return true;
    }
    if (m_swallowRelease) {
        m_swallowRelease = false;
        return true;
    }
    if (m_pressOnItem) {
        m_pressOnItem = false;
        const bool tap = length(e->globalPosition().toPoint() - m_pressAt) <= kTapSlack && m_hand.item()
                         && m_hand.item()->pos() == m_itemAt;
        // The drag's own release puts the item down and judges it; a tap
        // lifts it, or lays it down when it was lifted.
        setLifted(tap && !m_lifted);
    }
    return false;
}

void TapPlacer::sendTo(QPoint p)
{
    setLifted(false);
    m_way.clear();
    if (!m_hand.take())
        return;
    QWidget *item = m_hand.item();
    if (item == m.Pilka) {
        const BallRoute route(m);
        m_goal = route.placeFor(p);
        for (const QPoint &q : route.to(m_goal))
            m_way.push_back(q);
    } else {
        // The picture's hook goes to the point, across then up or down, or
        // the other way round where that crosses no hanger's zone.
        const QPoint start = item->pos();
        const QPoint by = p - QPoint(m.HookX, m.HookY);
        auto leg = [&](QPoint from, QPoint d, bool record) {
            int warm = 0;
            const int n = std::max(std::abs(d.x()), std::abs(d.y())) / kPictureStep + 1;
            for (int i = 1; i <= n; ++i) {
                const QPoint off = from + QPoint(d.x() * i / n, d.y() * i / n);
                if (m.room->map.code(m.HookX + off.x(), m.HookY + off.y()) == scWarm && i < n)
                    ++warm;
                if (record)
                    m_way.push_back(start + off);
            }
            return warm;
        };
        const QPoint across(by.x(), 0), upDown(0, by.y());
        const bool acrossFirst = leg({}, across, false) + leg(across, upDown, false)
                                 <= leg({}, upDown, false) + leg(upDown, across, false);
        const QPoint first = acrossFirst ? across : upDown;
        leg({}, first, true);
        leg(first, by - first, true);
        m_goal = start + by;
    }
    setLifted(true);
    m_timer.start();
}

void TapPlacer::refreshLook()
{
    // Whatever ended it (a key leading on, the item placed), an item neither
    // lifted nor held casts no shadow.
    if (m_lifted && !stillLiftable())
        setLifted(false);
    if (!m_lifted && !m_hand.holding()) {
        m_hand.showLifted(m.Pilka, false);
        m_hand.showLifted(m.PObrazek, false);
    }
}

void TapPlacer::step()
{
    QWidget *item = m_hand.item();
    if (!m_hand.holding() || !item) {
        finish();
        return;
    }
    int travelled = 0;
    while (!m_way.empty() && travelled < kTravelPerTick && m_hand.holding()) {
        const QPoint d = m_way.front() - item->pos();
        m_way.pop_front();
        m_hand.moveBy(d);
        travelled += length(d);
    }
    if (!m_way.empty() && m_hand.holding())
        return;
    // The last stretch from the nearest safe place, across and then up or
    // down, under the room's own rules.
    if (m_hand.holding())
        m_hand.moveBy(QPoint(m_goal.x() - item->x(), 0));
    if (m_hand.holding())
        m_hand.moveBy(QPoint(0, m_goal.y() - item->y()));
    m_hand.putDown();
    finish();
}

void TapPlacer::finish()
{
    m_timer.stop();
    m_way.clear();
    setLifted(false);
    emit cameToRest();
}

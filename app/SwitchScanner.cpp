// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SwitchScanner.h"

#include "app/ItemHand.h"
#include "app/ScanMarker.h"
#include "app/TapPlacer.h"
#include "app/UOperacje.h"
#include "components/TPanel.h"
#include "components/TShape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

// The marker is a child widget of the main window, which owns and deletes it.
SwitchScanner::SwitchScanner(TFOperacje &main, ItemHand &hand, TapPlacer &taps)
    : m(main), m_hand(hand), m_taps(taps), m_marker(new ScanMarker(&main))
{
    connect(&m_pacer, &QTimer::timeout, this, &SwitchScanner::moveOn);
    // A new scene, or none: the places of the last one are gone.
    connect(&m, &TFOperacje::sceneChanged, this, [this] {
        // The places are cleared first, so refresh reads the new scene afresh.
        stop();
        refresh();
    });
    connect(&m_taps, &TapPlacer::cameToRest, this, &SwitchScanner::refresh);
    connect(&m, &TFOperacje::switchAccessChanged, this, &SwitchScanner::refresh);
    // Installed after the keyboard's filter, this one sees the keys first.
    qApp->installEventFilter(this);
}

SwitchScanner::~SwitchScanner() { qApp->removeEventFilter(this); }

bool SwitchScanner::active() const { return m.AppliedSettings().switchAccess != SwitchAccess::Off; }

bool SwitchScanner::canPlace() const { return m.room && m_taps.stillLiftable(); }

void SwitchScanner::stop()
{
    m_pacer.stop();
    m_marker->hide();
    m_places.clear();
    m_current = -1;
}

void SwitchScanner::refresh()
{
    if (!active() || !canPlace()) {
        stop();
        return;
    }
    // Places are read only when the list is empty, so a refresh after cameToRest keeps the same
    // places and position; only stop() clears them.
    if (m_places.empty()) {
        m_places = ScanPlaces::of(m);
        m_current = -1;
    }
    const Settings &s = m.AppliedSettings();
    // With two switches there is no timer; Space steps through the places.
    if (s.switchAccess != SwitchAccess::OneSwitch) {
        m_pacer.stop();
        return;
    }
    m_pacer.setInterval(s.scanPaceMs);
    // While the item travels, moveOn ignores ticks; cameToRest calls refresh again once it lands.
    if (m_taps.travelling())
        return;
    // One switch: the first place shows at once, the others follow.
    if (m_current < 0 || m_marker->isHidden())
        moveOn();
    m_pacer.start();
}

void SwitchScanner::moveOn()
{
    if (!active() || !canPlace() || m_taps.travelling())
        return;
    if (m_places.empty())
        m_places = ScanPlaces::of(m);
    if (m_places.empty())
        return;
    // Wraps around: from -1 the first place is 0, and with 5 places, 4 goes to 0.
    m_current = (m_current + 1) % int(m_places.size());
    QWidget *item = m_hand.item();
    // The outline is drawn at the rest point, sized as the item in hand, and is round only for the
    // ball.
    m_marker->showAt(m_places[std::size_t(m_current)].rest, item->size(), item == m.Pilka);
    m.room->BringToFront(m_marker);
    emit placeShown(m_current);
}

void SwitchScanner::putDown()
{
    // Nothing to put down before a place has shown, or while the outline is hidden.
    if (!active() || !canPlace() || m_taps.travelling() || m_current < 0 || m_marker->isHidden())
        return;
    m_pacer.stop();
    m_marker->hide();
    // The press point is sent, not the rest, so the item takes a tap's route and is judged as a
    // tap would be.
    m_taps.sendTo(m_places[std::size_t(m_current)].press);
}

bool SwitchScanner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !active())
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Only keys aimed at widgets in the main window.
    if (!w || w->window() != &m)
        return false;
    return handle(static_cast<QKeyEvent *>(event));
}

bool SwitchScanner::handle(QKeyEvent *e)
{
    // Keypad Enter counts as Return.
    const int key = e->key() == Qt::Key_Enter ? int(Qt::Key_Return) : e->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return)
        return false;
    // Repeats are swallowed, so a held switch acts once.
    if (e->isAutoRepeat())
        return true;
    // Solved: either switch leads on (Enter through the keyboard's own key).
    if (!m.BForward->isHidden()) {
        // Return is left to the keyboard's filter, which presses ">>>" itself.
        if (key == Qt::Key_Return)
            return false;
        m.BForward->click();
        return true;
    }
    // Space steps only with two switches; with one switch either key puts the item down.
    if (key == Qt::Key_Space && m.AppliedSettings().switchAccess == SwitchAccess::TwoSwitches)
        moveOn();
    else
        putDown();
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing with one or two switches, which send keys. The item is stepped in
// turn through every place the room offers (ScanPlaces), each shown by an
// outline where the item would come to rest; putting it down there sends it
// as a tap there does (TapPlacer), along the same way, and it is judged where
// it comes to rest exactly as a release there. With two switches, Space moves
// on to the next place and Enter puts the item down; with one switch the
// places follow one another at the pace set, and the switch (Space or Enter)
// puts the item down. Once the exercise is solved either switch presses the
// forward key ">>>". Off, Space and Enter take and put down as the keyboard
// has them; the other keys keep their meaning in every mode.
#include <QObject>
#include <QTimer>
#include <vector>

#include "app/ScanPlaces.h"

class ItemHand;
class QKeyEvent;
class ScanMarker;
class TapPlacer;
class TFOperacje;

class SwitchScanner : public QObject
{
    Q_OBJECT
public:
    SwitchScanner(TFOperacje &main, ItemHand &hand, TapPlacer &taps);
    ~SwitchScanner() override;

    // Whether switch access is on in the settings in force.
    bool active() const;
    // The places of the scene on show, as the scan steps through them, and
    // which of them is shown (-1: none yet).
    const std::vector<ScanPlaces::Place> &places() const { return m_places; }
    int current() const { return m_current; }
    // The pace of the automatic scan; runs with one switch while there is
    // an item to place.
    QTimer &pacer() { return m_pacer; }

    // Moves on to the next place (after the last, the first again).
    void moveOn();
    // Puts the item down at the place shown: it goes there as a tap there
    // sends it, and is judged where it comes to rest.
    void putDown();
    // Follows the settings in force and the scene on show: called when
    // either changes.
    void refresh();

signals:
    // The scan shows place `index` of places().
    void placeShown(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handle(QKeyEvent *e);
    bool canPlace() const;
    void stop();

    TFOperacje &m;
    ItemHand &m_hand;
    TapPlacer &m_taps;
    ScanMarker *m_marker;
    QTimer m_pacer;
    std::vector<ScanPlaces::Place> m_places;
    int m_current = -1;
};

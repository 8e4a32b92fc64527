// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture hanger: a round peg on the wall with a grey nail head. Its hint is
// a blinking dotted ring around the peg; its landing zone in the scene map is a
// warm rectangle around the peg.
#include "components/TColor.h"
#include "scene/SceneMap.h"

#include <cstdint>
#include <memory>

class QObject;
class QTimer;
class TRoom;
class TShape;

class TWieszak : public SceneHolder
{
public:
    TWieszak(TRoom &room, int AX, int AY, int ASize, TColor AColor);
    ~TWieszak() override;

    // The ring of radius (peg width div 2) x 3.
    void ShowPaws();
    void HidePaws();
    void ShowRing(std::int16_t ARadius);
    void HideRing();
    void MarkZone(bool Warm);
    void SetShown(bool AShown);
    void SendPartsToBack();
    void BlinkTimerTick(QObject *Sender);

    // Destroyed by ~TWieszak ring first, then the nail head, then the peg.
    std::unique_ptr<TShape> Peg;
    std::unique_ptr<TShape> NailHead;
    std::unique_ptr<TShape> Ring;
    bool ShownState = false;
    bool HintShown = false;
    bool RingShown = false;
    std::int16_t PegX = 0;
    std::int16_t PegY = 0;
    // Destroyed before the ring.
    std::unique_ptr<QTimer> RingTimer;

private:
    TRoom &m_room;
};

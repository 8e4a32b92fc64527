// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/u_tlampa.h"

#include "scene/TRoom.h"
#include "scene/u_tklocek.h"

#include <memory>

TLampa::TLampa(TRoom &room, int ALeft, int ACordWidth, int ACordHeight, TColor ACordColor, TColor AShadeColor,
               int AKind)
    : m_room(room)
{
    // The cord hangs from row 0. Clearing its rectangle right after construction undoes the
    // block's solid marking, so the ball passes through the cord.
    auto cord = std::make_unique<TKlocek>(room, ALeft, 0, ACordWidth, std::int16_t(ACordHeight), ACordColor);
    cord->BlokujObszar(false);
    cord->sendToBack();
    const int w = ACordWidth;
    // The shade is four cord widths wide, centred on the cord, and as tall as BallRadius rounded
    // down to a multiple of 4. For ALeft 100, w 6: left 91, width 24.
    auto shade = std::make_unique<TKlocek>(room, ALeft + w / 2 - (4 * w) / 2, ACordHeight, 4 * w,
                                           std::int16_t((room.BallRadius / 4) * 4), AShadeColor);
    Cord = std::move(cord);
    Shade = std::move(shade);
    Kind = AKind;
    ++room.LampCount;
    if (AKind >= 0 && AKind <= 3)
        room.LampKindPresent[AKind] = true;
    room.LampPresent = true;
}

TLampa::~TLampa()
{
    // Paws are taken in while the shade still exists, before its cells are freed.
    if (Shade->PawsVisible)
        Shade->SchowajLapki();
    Shade.reset();
    Cord.reset();
    // This kind's flag is cleared.
    if (Kind >= 0 && Kind <= 3)
        m_room.LampKindPresent[Kind] = false;
    // The count is kept at zero or above, and LampPresent drops only when the count reaches zero.
    if (--m_room.LampCount <= 0) {
        m_room.LampCount = 0;
        m_room.LampPresent = false;
    }
}

void TLampa::ShowPaws(PawSize Size)
{
    HintShown = true;
    // Side 2: below the shade, where its bottom strip can be warmed.
    Shade->WystawLapki(2, pawPixels(Size, Shade->Height(), m_room.BallRadius));
}

void TLampa::HidePaws()
{
    if (!HintShown)
        return;
    Shade->SchowajLapki();
    HintShown = false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ItemPlacement.h"

#include "app/ItemHand.h"
#include "app/KeyboardDriver.h"
#include "app/SwitchScanner.h"
#include "app/TapPlacer.h"
#include "app/UOperacje.h"
#include "components/PixelFont.h"

#include <QLabel>
#include <QPushButton>

ItemPlacement::ItemPlacement(TFOperacje &main)
    : m_hand(std::make_unique<ItemHand>(main)), m_taps(std::make_unique<TapPlacer>(main, *m_hand)),
      m_keyboard(std::make_unique<KeyboardDriver>(main, *m_hand, *m_taps)),
      // After the keyboard: the switches' filter, installed last, sees keys first.
      m_switches(std::make_unique<SwitchScanner>(main, *m_hand, *m_taps))
{
    labelKeys(main);
}

ItemPlacement::~ItemPlacement() = default;

void ItemPlacement::labelKeys(TFOperacje &main)
{
    // The keyboard's key, written small on the key (placed with the keys).
    for (QPushButton *b : {main.BForward, main.BAgain, main.BHint, main.BPomin, main.BReplay}) {
        auto *l = new QLabel(KeyboardDriver::keyName(KeyboardDriver::keyFor(main, b)), b);
        l->setObjectName(QStringLiteral("keyName"));
        l->setFont(pixelFont(QStringLiteral("Arial"), 11));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->adjustSize();
    }
}

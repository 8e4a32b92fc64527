// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every way a child places the item besides dragging it: taps or clicks, the
// keyboard, and switches. Made with the main window and wired to it;
// each way is a small class of its own sharing one hand.
#include <memory>

class ItemHand;
class KeyboardDriver;
class SwitchScanner;
class TapPlacer;
class TFOperacje;

class ItemPlacement
{
public:
    explicit ItemPlacement(TFOperacje &main);
    ~ItemPlacement();

    ItemHand &hand() const { return *m_hand; }
    TapPlacer &taps() const { return *m_taps; }
    KeyboardDriver &keyboard() const { return *m_keyboard; }
    SwitchScanner &switches() const { return *m_switches; }

private:
    void labelKeys(TFOperacje &main);

    std::unique_ptr<ItemHand> m_hand;
    std::unique_ptr<TapPlacer> m_taps;
    std::unique_ptr<KeyboardDriver> m_keyboard;
    std::unique_ptr<SwitchScanner> m_switches;
};

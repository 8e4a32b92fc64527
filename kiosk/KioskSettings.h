// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three switches that keep the child in the exercises: the room on the
// whole screen, the kiosk mode and the adult's gate outside the kiosk mode.
// They are remembered between runs in "Zasoby/zirbel.ini" of the current
// directory, beside the settings files: the program keeps nothing of its own
// anywhere else. A plain value with a load and a save, so that the switches
// can later join the rest of the adult's settings.
#include <QString>

class KioskSettings
{
public:
    // The room fills the whole screen.
    bool fullScreen = false;
    // Whole screen, and every way out of the room (the links, closing the
    // window, the keys that quit) goes through the adult's gate.
    bool kiosk = false;
    // The adult's gate before the settings and the about window also outside
    // the kiosk mode.
    bool gate = false;

    // Whether the gate stands before the links: always in the kiosk mode.
    bool gateOn() const { return kiosk || gate; }
    // Whether the room fills the screen: always in the kiosk mode.
    bool wholeScreen() const { return kiosk || fullScreen; }

    // The file the switches live in: "Zasoby/zirbel.ini" of the current
    // directory.
    static QString filePath();
    // The remembered switches; all off when nothing was remembered yet or
    // the file cannot be read.
    static KioskSettings load();
    // Remembers the switches. False when the file could not be written.
    bool save() const;

    bool operator==(const KioskSettings &) const = default;
};

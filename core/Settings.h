// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the adult sets, as one plain value: the exercise table and the
// eight switches exactly as the two settings files hold them, and beside them
// the ball's colour, the picture and switch access, which the files do not hold. The settings
// window edits a copy of it and hands it back whole; the main window applies
// it; the distributor is built from its table.
#include "core/SettingsRecords.h"

#include <QImage>
#include <QString>
#include <cstdint>

enum class BallColour : std::uint8_t { Lime, Maroon, Red, Black };
enum class ChosenPicture : std::uint8_t { Dog, Landscape, Photo };
// Playing with switches: off, one switch with the places shown one after
// another at a pace, or two switches (one moves on, the other puts down).
enum class SwitchAccess : std::uint8_t { Off, OneSwitch, TwoSwitches };

struct Settings {
    TExerciseTable exercises = defaultExercises();
    TSwitchesRecord switches = defaultSwitches();
    BallColour ball = BallColour::Lime;
    ChosenPicture picture = ChosenPicture::Dog;
    // The child's photo; empty until one was chosen.
    QString photoPath;
    // The photo as read from photoPath (scaled to the size it is shown at),
    // carried along so that the main window need not read the file again;
    // null where it was not read. It is not compared: the path stands for it.
    QImage photo;
    // Switch access, and with one switch the time each place is shown, in
    // milliseconds (kMinScanPaceMs..kMaxScanPaceMs).
    SwitchAccess switchAccess = SwitchAccess::Off;
    int scanPaceMs = 2000;
    static constexpr int kMinScanPaceMs = 500;
    static constexpr int kMaxScanPaceMs = 10000;

    // Every exercise included, with hint, voice and text, weight 5.
    static TExerciseTable defaultExercises();
    // Every key allowed, applause and "tada" in turn.
    static TSwitchesRecord defaultSwitches();

    bool operator==(const Settings &other) const;
    // The part that decides what the child is given: the table and the switches.
    bool sameExercises(const Settings &other) const;

    // Exercise n (1..42); any other number reads as a default exercise.
    const TExerciseRecord &exercise(int n) const;
    TExerciseRecord &exercise(int n) { return exercises.at(std::size_t(n - 1)); }
    bool included(int n) const { return exercise(n).Include != 0; }
    bool hint(int n) const { return exercise(n).Hint != 0; }
    bool voice(int n) const { return exercise(n).Voice != 0; }
    bool text(int n) const { return exercise(n).Text != 0; }
    // The weight 1..9; a record holding anything else counts as 1.
    int weight(int n) const;
    void setWeight(int n, int weight);
    bool anyIncluded() const;

    // The one reward chosen (applause, "tada", alternately or none).
    enum class Reward { Applause, Tada, Alternate, None };
    Reward reward() const;
    void setReward(Reward r);
};

// The weight 1..9 of a record; anything but one digit "1".."9" counts as 1.
int weightOf(const TExerciseRecord &r);

// The ball's fill and outline for a colour, as 0x00BBGGRR values of TColor.
std::uint32_t ballBrush(BallColour c);
std::uint32_t ballPen(BallColour c);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as 24-bit $BBGGRR values (low byte red), the way the room's sizes and
// looks are written down, and their conversion to Qt colours.
#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
// "No colour": the shape is not filled at all.
constexpr TColor clNone = 0x1FFFFFFF;
// The platform's own window colour.
constexpr TColor clDefault = 0x20000000;

// Converts $BBGGRR to a Qt colour; clNone becomes a transparent colour.
QColor toQColor(TColor c);
// Converts a Qt colour to $BBGGRR.
TColor fromQColor(const QColor &c);

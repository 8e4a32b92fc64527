// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts are given as a family and a character height in pixels, so that text
// has the same size whatever the screen's resolution setting.
#include <QFont>

QFont pixelFont(const QString &family, int px, bool bold = false, bool italic = false);

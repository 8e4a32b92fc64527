// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OwnVoice.h"

#include <QDir>
#include <QFileInfo>

QString OwnVoice::folder() { return QStringLiteral("Zasoby") + QDir::separator() + QStringLiteral("Własny głos"); }

QString OwnVoice::path(const QString &text) { return folder() + QDir::separator() + text + QStringLiteral("wav"); }

// A folder, or anything else under that name that is not a regular file, counts as not recorded.
bool OwnVoice::present(const QString &text) { return QFileInfo(path(text)).isFile(); }

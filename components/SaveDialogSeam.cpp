// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/SaveDialogSeam.h"

#include <QFileDialog>

namespace {
SaveDialogSeam::Handler g_handler;
}

QString SaveDialogSeam::choose(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    if (g_handler)
        return g_handler(suggested);
    // Qt's static dialog returns an empty string when the user cancels.
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void SaveDialogSeam::setHandler(Handler h) { g_handler = std::move(h); }

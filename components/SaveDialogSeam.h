// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The save-file dialog. Tests install a handler that is told where the dialog
// would open and answers with a path (or an empty string for "cancelled")
// instead of showing the dialog.
#include <QString>
#include <functional>

class QWidget;

class SaveDialogSeam
{
public:
    using Handler = std::function<QString(const QString &suggested)>;

    // The file the user chose, or an empty string when the user cancelled.
    // The dialog opens on `suggested`, a full path.
    static QString choose(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);
    static void setHandler(Handler h);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open-picture dialog. Tests install a handler that answers with a path
// (or an empty string for "cancelled") instead of showing the dialog.
#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

class PictureDialogSeam
{
public:
    using Handler = std::function<QString()>;

    // The chosen file, or an empty string when the user cancelled.
    static QString choose(QWidget *parent);
    static void setHandler(Handler h);

    // The dialog as the adult sees it: pictures first, opening in the user's
    // Pictures folder (the home folder when there is none). Its own texts
    // follow Qt's translations.
    static std::unique_ptr<QFileDialog> makeDialog(QWidget *parent);
    static QString startFolder();
};

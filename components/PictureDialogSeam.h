#pragma once
// The open-picture dialog. Tests install a handler that answers with a path
// (or an empty string for "cancelled") instead of showing the dialog.
#include <QString>
#include <functional>

class QWidget;

class PictureDialogSeam
{
public:
    using Handler = std::function<QString()>;

    // The chosen file, or an empty string when the user cancelled.
    static QString choose(QWidget *parent);
    static void setHandler(Handler h);
};

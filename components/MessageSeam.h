// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's modal message boxes: a caption, an icon, a text and one OK
// button. "Uwaga" comes with a warning icon, "Informacja" with an information
// icon; several lines are joined by CR LF. Tests install a recorder instead of
// the real box so that nothing blocks.
#include <QString>
#include <functional>

class QWidget;

class MessageSeam
{
public:
    enum class Kind { Warning, Information, Error };
    struct Shown {
        Kind kind;
        QString caption;
        QString text;
    };
    using Handler = std::function<void(const Shown &)>;

    static void warning(QWidget *parent, const QString &text);     // caption "Uwaga"
    static void information(QWidget *parent, const QString &text); // caption "Informacja"
    static void error(QWidget *parent, const QString &text);       // caption "Błąd"

    // Joins lines with CR LF.
    static QString lines(const QStringList &parts);

    // Replaces the real message box; an empty handler restores it.
    static void setHandler(Handler h);
    static Handler handler();

private:
    static void show(QWidget *parent, const Shown &m);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/MessageSeam.h"

#include <QMessageBox>
#include <QStringList>

namespace {
// Set by setHandler and read by show. When it is non-empty, it receives every message instead of a
// real box.
MessageSeam::Handler g_handler;
}

void MessageSeam::warning(QWidget *parent, const QString &text)
{
    show(parent, {Kind::Warning, QStringLiteral("Uwaga"), text});
}

void MessageSeam::information(QWidget *parent, const QString &text)
{
    show(parent, {Kind::Information, QStringLiteral("Informacja"), text});
}

void MessageSeam::error(QWidget *parent, const QString &text)
{
    show(parent, {Kind::Error, QStringLiteral("Błąd"), text});
}

// For example, ["a", "b"] becomes "a\r\nb", and an empty list gives an empty string.
QString MessageSeam::lines(const QStringList &parts) { return parts.join(QStringLiteral("\r\n")); }

void MessageSeam::setHandler(Handler h) { g_handler = std::move(h); }

MessageSeam::Handler MessageSeam::handler() { return g_handler; }

void MessageSeam::show(QWidget *parent, const Shown &m)
{
    if (g_handler) {
        g_handler(m);
        return;
    }
    // Warning and Information get their own icons; any other kind, which here is Error, gets the
    // critical icon.
    const QMessageBox::Icon icon = m.kind == Kind::Warning       ? QMessageBox::Warning
                                   : m.kind == Kind::Information ? QMessageBox::Information
                                                                 : QMessageBox::Critical;
    QMessageBox box(icon, m.caption, m.text, QMessageBox::Ok, parent);
    // Texts may hold file names: shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // exec blocks until the user closes the box, so the caller continues only after that.
    box.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/BrowserSeam.h"

#include <QProcess>

namespace {
// Set by setHandler. When it is non-empty, open passes it the launch instead of starting a
// process.
BrowserSeam::Handler g_handler;
const QString kPlaceholder = QStringLiteral("%s");
} // namespace

BrowserSeam::Browser BrowserSeam::defaultBrowser()
{
#if defined(Q_OS_WIN)
    // The Windows template has a fixed first argument, so the address becomes the second argument.
    return {QStringLiteral("rundll32"), QStringLiteral("url.dll,FileProtocolHandler %s")};
#elif defined(Q_OS_MACOS)
    return {QStringLiteral("open"), kPlaceholder};
#else
    return {QStringLiteral("xdg-open"), kPlaceholder};
#endif
}

BrowserSeam::Launch BrowserSeam::launchFor(const Browser &browser, const QString &address)
{
    // The template is split into arguments first, so the address always stays
    // one argument of its own, whatever characters it holds.
    QStringList arguments = QProcess::splitCommand(browser.parameters);
    for (QString &a : arguments) {
        const qsizetype at = a.indexOf(kPlaceholder);
        if (at >= 0) {
            // Only the first argument holding %s is changed, and only its first occurrence. For
            // example, parameters "--new %s" with the address "a b" give ["--new", "a b"].
            a.replace(at, kPlaceholder.size(), address);
            return {browser.program, arguments};
        }
    }
    // With no placeholder anywhere, the address becomes the first argument, ahead of the
    // template's own.
    arguments.prepend(address);
    return {browser.program, arguments};
}

void BrowserSeam::open(const QString &address)
{
    const Launch l = launchFor(defaultBrowser(), address);
    if (g_handler) {
        g_handler(l);
        return;
    }
    QProcess::startDetached(l.program, l.arguments);
}

void BrowserSeam::setHandler(Handler h) { g_handler = std::move(h); }

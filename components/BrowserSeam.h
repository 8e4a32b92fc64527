// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a web address in the default browser. The browser is a program and
// a parameter template; the address takes the place of the template's first
// "%s" (or goes in front of the parameters when there is none). The program
// is started directly with an argument list, never through a shell, and not
// waited for. Tests install a handler that receives the program and the
// arguments instead of starting anything.
#include <QString>
#include <QStringList>
#include <functional>

class BrowserSeam
{
public:
    struct Browser {
        QString program;
        QString parameters; // template, "%s" standing for the address
    };
    struct Launch {
        QString program;
        QStringList arguments;
    };
    using Handler = std::function<void(const Launch &)>;

    // The platform's default browser: the desktop's opener with "%s".
    static Browser defaultBrowser();
    // The program and arguments that open the address with the browser.
    static Launch launchFor(const Browser &browser, const QString &address);
    // Starts the default browser on the address.
    static void open(const QString &address);

    // Replaces starting the process; an empty handler restores it.
    static void setHandler(Handler h);
};

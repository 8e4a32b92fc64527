// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/uframecwiczenia.h"

TFrame1::TFrame1(QWidget *parent) : QScrollArea(parent)
{
    setWidget(new QWidget);
    // Not resizable: the content keeps fitContent's size and the area scrolls.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
}

void TFrame1::fitContent()
{
    QRect r;
    for (const QObject *o : widget()->children())
        if (const auto *w = qobject_cast<const QWidget *>(o))
            r = r.united(w->geometry());
    // Five and six pixels of margin past the lowest and rightmost child.
    widget()->resize(r.right() + 5, r.bottom() + 6);
}

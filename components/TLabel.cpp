// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/TLabel.h"

// Plain text, so a caption is never read as markup.
TLabel::TLabel(QWidget *parent) : TControl<QLabel>(parent) { setTextFormat(Qt::PlainText); }

void TLabel::setCaption(const QString &s)
{
    setText(s);
    // While AutoSize is on, the label resizes to fit the new text.
    if (m_autoSize)
        adjustSize();
}

void TLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void TLabel::setBackground(const QColor &c)
{
    QPalette pal = palette();
    if (c.isValid()) {
        pal.setColor(QPalette::Window, c);
        setAutoFillBackground(true);
    } else {
        // An invalid colour turns the fill off, but the palette keeps its earlier window colour
        // for the next time a fill is turned on.
        setAutoFillBackground(false);
    }
    setPalette(pal);
}

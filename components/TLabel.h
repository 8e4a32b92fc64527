// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text label with attachable click and hover handlers. When AutoSize is on
// it takes the size of its text whenever the caption changes.
#include "components/TMouseEvents.h"

#include <QLabel>

class TLabel : public TControl<QLabel>
{
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &s);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // Background colour; an invalid colour leaves the label transparent.
    void setBackground(const QColor &c);

private:
    bool m_autoSize = true;
};

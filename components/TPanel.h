// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain coloured panel with attachable mouse handlers.
#include "components/TColor.h"
#include "components/TMouseEvents.h"

#include <QWidget>

class TPanel : public TControl<QWidget>
{
public:
    explicit TPanel(QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor c);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    TColor m_color = clSilver;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture control that stretches its picture over its whole area, with
// attachable mouse handlers.
#include "components/TMouseEvents.h"

#include <QImage>
#include <QWidget>

class TImage : public TControl<QWidget>
{
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &img);

    // Stretch fills the whole control; otherwise the picture is scaled to fit,
    // keeping its proportions, and centred.
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage m_picture;
    bool m_stretch = true;
};

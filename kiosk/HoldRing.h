// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ring that fills while the adult holds a link: an empty grey circle
// that a coloured arc goes round clockwise from the top, whole when the hold
// is long enough. It lets every mouse event through to what lies under it.
#include <QWidget>

class HoldRing : public QWidget
{
    Q_OBJECT

public:
    explicit HoldRing(QWidget *parent);

    // How much of the ring is filled, 0 to 1000 (thousandths).
    int progress() const { return m_progress; }
    void setProgress(int thousandths);
    // Shows the ring, empty, centred on the point (clamped into the parent).
    void showAt(QPoint centre);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int m_progress = 0;
};

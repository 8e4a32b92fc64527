// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scrolling frame of the settings window that holds the exercise rows.
#include <QScrollArea>

class TFrame1 : public QScrollArea
{
public:
    explicit TFrame1(QWidget *parent = nullptr);
    // The scrolled content on which the rows are placed.
    QWidget *content() const { return widget(); }
    // Grows the content to hold everything placed on it.
    void fitContent();
};

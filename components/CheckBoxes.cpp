// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/CheckBoxes.h"

#include <QAbstractButton>
#include <QSignalBlocker>

void CheckBoxes::setQuietly(QAbstractButton *box, bool on)
{
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

void CheckBoxes::setAsUser(QAbstractButton *box, bool on)
{
    if (box->isChecked() == on)
        return;
    if (on) {
        box->setChecked(true); // unchecks the rest of its group
        return;
    }
    // A group of radio buttons lets none be unchecked on its own.
    const bool exclusive = box->autoExclusive();
    box->setAutoExclusive(false);
    box->setChecked(false);
    box->setAutoExclusive(exclusive);
}

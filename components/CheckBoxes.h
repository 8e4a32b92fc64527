// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Setting a check box or radio button from code. Some changes must run the
// control's change handler as a click would, others must not run it at all.
class QAbstractButton;

namespace CheckBoxes {
// Sets the state without running the change handler: the handler is
// detached, the box set, and the handler attached again.
void setQuietly(QAbstractButton *box, bool on);
// Sets the state as the user would, running the handler on a change. A radio
// button can be unchecked too, which leaves its group with none checked.
void setAsUser(QAbstractButton *box, bool on);
} // namespace CheckBoxes

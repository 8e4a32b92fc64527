// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures, painted in code: the dog portrait and the
// landscape for the picture exercises, the placeholder for the child's photo,
// and the program's logo.
#include <QImage>

namespace Pictures {
QImage dog();
QImage landscape();
QImage photoPlaceholder();
QImage logo();
} // namespace Pictures

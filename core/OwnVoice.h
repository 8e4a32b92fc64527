// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the adult's own recordings of the commands and statements are kept:
// a folder of the resources folder, one wave file per text, named as the
// generated recording of that text is. Where one is there, the program plays
// it in place of the generated one.
#include <QString>

namespace OwnVoice {
// "Zasoby" + separator + "Własny głos", relative to the current directory
// (the user's own folder when the program is installed).
QString folder();
// The own recording of a text: folder() + separator + text + "wav".
QString path(const QString &text);
// Whether the adult has recorded the text (a regular file is there).
bool present(const QString &text);
} // namespace OwnVoice

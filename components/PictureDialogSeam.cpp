// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/PictureDialogSeam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
PictureDialogSeam::Handler g_handler;
}

QString PictureDialogSeam::choose(QWidget *parent)
{
    // A handler skips the dialog altogether, and its answer is returned as it is.
    if (g_handler)
        return g_handler();
    const std::unique_ptr<QFileDialog> dialog = makeDialog(parent);
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing was selected, the same result as a cancel.
    return dialog->selectedFiles().value(0);
}

void PictureDialogSeam::setHandler(Handler h) { g_handler = std::move(h); }

std::unique_ptr<QFileDialog> PictureDialogSeam::makeDialog(QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(
        parent, QStringLiteral("Otwórz obrazek"), startFolder(),
        QStringLiteral("Obrazki (*.png *.jpg *.jpeg *.bmp);;Wszystkie pliki (*)"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts one file only, and only one that exists.
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

QString PictureDialogSeam::startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Falls back to the home folder when the platform gives no Pictures location or when that
    // location is not an existing folder.
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

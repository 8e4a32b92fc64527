#include "components/PictureDialogSeam.h"

#include <QFileDialog>

namespace {
PictureDialogSeam::Handler g_handler;
}

QString PictureDialogSeam::choose(QWidget *parent)
{
    if (g_handler)
        return g_handler();
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Otwórz obrazek"), QString(),
                                        QStringLiteral("Obrazki (*.png *.jpg *.jpeg *.bmp);;Wszystkie pliki (*)"));
}

void PictureDialogSeam::setHandler(Handler h) { g_handler = std::move(h); }

#include "about/uoprogramie.h"

TFOprogramie::TFOprogramie(TFOperacje *main, QWidget *parent) : QDialog(parent), FOperacje(main)
{
    setWindowTitle(QStringLiteral("o programie..."));
    resize(810, 656);
}

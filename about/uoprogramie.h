#pragma once
// The about window: a fixed text about the program, a close button and a link
// to the maker's web site.
#include <QDialog>

class TFOperacje;

class TFOprogramie : public QDialog
{
public:
    explicit TFOprogramie(TFOperacje *main, QWidget *parent = nullptr);

    TFOperacje *FOperacje;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about window: a fixed text about the program, a close button and a link
// (the logo and the address) to the maker's web site.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TImage;
class TLabel;

class TFOprogramie : public QDialog
{
public:
    // Opens beside the given main window.
    explicit TFOprogramie(QWidget *main, QWidget *parent = nullptr);

    QWidget *FOperacje;

    QPlainTextEdit *Memo1 = nullptr;
    TImage *Image1 = nullptr;
    TLabel *LWebLink1 = nullptr;
    QPushButton *Button1 = nullptr;

    // The maker's web address, shown by the link and opened by it.
    static QString WebAddress();
    // The memo's text.
    static QString AboutText();

    void FormCreate();
    void FormShow();
    void Button1Click();
    void Image1Click();

protected:
    void showEvent(QShowEvent *e) override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about window: a fixed text about the program, a close button and a link
// (the logo and the word "Pomoc") to the help for parents and teachers,
// installed with the program and shown inside it.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TImage;
class TLabel;

class TFOprogramie : public QDialog
{
    Q_OBJECT

public:
    // Opens beside the given main window.
    explicit TFOprogramie(QWidget *main, QWidget *parent = nullptr);

    QWidget *FOperacje;

    QPlainTextEdit *Memo1 = nullptr;
    TImage *Image1 = nullptr;
    TLabel *LWebLink1 = nullptr;
    QPushButton *Button1 = nullptr;

    // The link's caption: "Pomoc".
    static QString HelpCaption();
    // The memo's text.
    static QString AboutText();

    void FormCreate();
    void FormShow();
    void Button1Click();
    void Image1Click();

protected:
    void showEvent(QShowEvent *e) override;
};

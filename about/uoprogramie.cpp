// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/uoprogramie.h"

#include "about/HelpWindow.h"
#include "components/Pictures.h"
#include "components/PixelFont.h"
#include "components/TImage.h"
#include "components/TLabel.h"

#include <QPlainTextEdit>
#include <QPushButton>

// FOperacje holds the main window only so this dialog can be placed beside it on each show; it may
// be null.
TFOprogramie::TFOprogramie(QWidget *main, QWidget *parent) : QDialog(parent), FOperacje(main)
{
    setWindowTitle(QStringLiteral("O programie"));
    // The fixed size matches the absolute geometries below: every child is placed by coordinates,
    // not by a layout.
    setFixedSize(810, 656);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(16, 8, 784, 472);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont memoFont = Memo1->font();
    memoFont.setBold(true);
    Memo1->setFont(memoFont);
    // The text is fixed and the memo is read-only, so it only scrolls; the bold font is set before
    // the text.
    Memo1->setPlainText(AboutText());

    Image1 = new TImage(this);
    Image1->setGeometry(354, 509, 70, 68);
    Image1->setStretch(false);
    Image1->setPicture(Pictures::logo());

    LWebLink1 = new TLabel(this);
    LWebLink1->setAutoSize(false);
    LWebLink1->setGeometry(329, 574, 115, 23);
    QFont linkFont = LWebLink1->font();
    linkFont.setPixelSize(19);
    linkFont.setUnderline(true);
    LWebLink1->setFont(linkFont);
    QPalette pal = LWebLink1->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    LWebLink1->setPalette(pal);
    // The caption and font are set before the width is measured, since the size hint depends on
    // both.
    LWebLink1->setCaption(HelpCaption());
    // The label takes the width of its text and stays centred where the
    // design put it (under the logo).
    const int centre = 329 + 115 / 2;
    const int width = LWebLink1->sizeHint().width();
    // Example: the centre is 329 + 57 = 386; a hint 60 pixels wide gives x = 356, so the label
    // spans columns 356 to 415.
    LWebLink1->setGeometry(centre - width / 2, 574, width, 23);

    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setGeometry(328, 610, 123, 33);
    Button1->setFont(pixelFont(QStringLiteral("Times New Roman"), 16, true));
    QPalette bpal = Button1->palette();
    bpal.setColor(QPalette::ButtonText, Qt::black);
    Button1->setPalette(bpal);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The picture and the address do the same; the pointer shows they can be clicked.
    for (TMouseEvents *link : {static_cast<TMouseEvents *>(Image1), static_cast<TMouseEvents *>(LWebLink1)}) {
        // Both widgets get the same three handlers. The cursor is reset on leave so the pointing
        // hand does not stay once the pointer has moved off.
        link->OnClick = [this](QWidget *) { Image1Click(); };
        link->OnMouseEnter = [](QWidget *s) { s->setCursor(Qt::PointingHandCursor); };
        link->OnMouseLeave = [](QWidget *s) { s->setCursor(Qt::ArrowCursor); };
    }
    // Called last because it shrinks the memo created above: 472 − 40 leaves a height of 432, with
    // the same width.
    FormCreate();
}

QString TFOprogramie::HelpCaption() { return QStringLiteral("Pomoc"); }

QString TFOprogramie::AboutText()
{
    return QStringLiteral("Zirbel, wersja 1.0\n"
                          "\n"
                          "Program pomaga dziecku nauczyć się rozpoznawać położenie przedmiotów względem siebie: "
                          "na, pod, nad, przed, za, obok, lewa, prawa, ...\n"
                          "\n"
                          "Program powstał jako pomoc w nauce dla jednego dziecka.\n"
                          "\n"
                          "Mamy nadzieję, że przyda się także innym dzieciom,\n"
                          "jednak autorzy nie udzielają na niego żadnej gwarancji.\n"
                          "\n"
                          "Korzystanie z programu oznacza przyjęcie tego warunku.\n"
                          "\n"
                          "Zirbel jest wolnym oprogramowaniem na licencji GNU GPL w wersji 3 lub późniejszej\n"
                          "(GPL-3.0-or-later): wolno go używać, rozpowszechniać i zmieniać na jej warunkach.\n"
                          "\n"
                          "Nagrania poleceń i zdań powstają syntezą mowy podczas budowania programu,\n"
                          "dźwięki nagrody również są syntetyzowane; obrazki program rysuje sam.\n"
                          "\n"
                          "Użytkownik, który dodaje do programu własne zdjęcia albo nagrania lub przekazuje je\n"
                          "dalej, musi szanować prawa do nich.\n"
                          "\n"
                          "Autorzy nie odpowiadają za naruszenie przez użytkownika praw innych osób.\n");
}

void TFOprogramie::FormCreate() { Memo1->resize(Memo1->width(), Memo1->height() - 40); }

void TFOprogramie::FormShow()
{
    // Runs on every show, before the base handler, so the dialog opens 10 pixels right of and
    // below the main window's current position; without a main window it stays where Qt puts it.
    if (FOperacje)
        move(FOperacje->x() + 10, FOperacje->y() + 10);
}

void TFOprogramie::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TFOprogramie::Button1Click() { close(); }

// The help window is parented to this dialog, is window-modal over it and deletes itself on close;
// the returned pointer is not kept.
void TFOprogramie::Image1Click() { HelpWindow::openFor(this); }

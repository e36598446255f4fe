// The main window's keyboard printout.

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPrinter>

#include "app/modclavo.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/programinfo.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/keyboardprintout.h"
#include "lessons/keytable.h"
#include "platform/gui/printer.h"
#include "results/resultstexts.h"

std::function<void(const QImage&)>& frmClavo::PrintoutObserver()
{
    static std::function<void(const QImage&)> observer;
    return observer;
}

namespace {

// Prints the keyboard picture and its caption on one landscape page; false when the page could
// not be started or finished.
bool printKeyboardPage(QPrinter& printer, const QImage& picture, const QString& caption, const QString& credit)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // Millimetres from the printable area's corner.
    const double dotsPerMm = printer.resolution() / 25.4;
    const auto mm = [dotsPerMm](const QRectF& r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(mm(printout::PictureRect), picture);

    // The caption in bold, then the credit in italics on the same line, both from its top.
    QFont bold = ArialFont(printout::CaptionPoints, true);
    bold.setPointSizeF(printout::CaptionPoints);
    QFont italic = ArialFont(printout::CreditPoints);
    italic.setPointSizeF(printout::CreditPoints);
    italic.setItalic(true);
    const double top = printout::CaptionY * dotsPerMm;
    double x = printout::CaptionX * dotsPerMm;
    p.setFont(bold);
    const QFontMetricsF fmBold(p.font(), p.device());
    p.drawText(QPointF(x, top + fmBold.ascent()), caption);
    x += fmBold.horizontalAdvance(caption);
    p.setFont(italic);
    const QFontMetricsF fmItalic(p.font(), p.device());
    p.drawText(QPointF(x, top + fmItalic.ascent()), credit);
    return EndPrintJob(p, printer);
}

}  // namespace

void frmClavo::StampaTastiera()
{
    QPointer<frmClavo> self(this);
    if (!alive())
        return;
    // A white page; the hands hidden, Enter drawn as a plain key for the picture.
    QImage picPrinter(picKeyword->size(), QImage::Format_RGB32);
    picPrinter.fill(Qt::white);
    TypingActive = true;
    HideHands();
    KeyboardModel& kb = keyboardView->model();
    kb.DrawKey(KeyEnterLower, 1);
    kb.DrawKey(KeyEnterUpper, 1);
    keyboardView->refresh();
    // A second's pause.
    if (!waitSeconds(1))
        return;
    // The question; No gives back the Enter invitation and the hands.
    const auto answer = ShowMessage(this, QMessageBox::Question, ProductName, printout::Question(texts.MessageTable),
                                    QMessageBox::Yes | QMessageBox::No);
    if (!self || !alive())
        return;
    if (answer != QMessageBox::Yes) {
        FlashBotton();
        ShowHandsAgain();
        return;
    }
    // The keyboard repainted without the menu key's pictogram.
    keyboardView->setMenuPictogramHidden(true);
    QCoreApplication::processEvents();
    if (!self || !alive())
        return;
    if (!waitSeconds(1))
        return;
    QCoreApplication::processEvents();
    if (!self || !alive())
        return;
    // The panel's own drawing, never what lies over it on the screen.
    picPrinter = picKeyword->grab().toImage();
    // The page printed; a box when it could not be.
    bool printed = false;
    const ResultsTexts rt = LoadResultsTexts(modClavo.UseLanguageFile, modClavo.LevelName);
    if (std::unique_ptr<QPrinter> printer = MakePrinter(printout::PrintJobName))
        printed = printKeyboardPage(*printer, picPrinter,
                                    printout::CaptionText(texts.MessageTable, modClavo.KeyboardLayoutIndex),
                                    printout::CreditLine(rt.Credit));
    if (!self || !alive())
        return;
    if (!printed) {
        ShowMessage(this, QMessageBox::Critical, ProductName, rt.Testi[ResultsPrintFailed], QMessageBox::Ok);
        if (!self || !alive())
            return;
    }
    if (PrintoutObserver())
        PrintoutObserver()(picPrinter);
    // The Enter invitation, the hands and the menu key's pictogram back.
    FlashBotton();
    picPrinter = QImage();
    ShowHandsAgain();
    keyboardView->setMenuPictogramHidden(false);
}

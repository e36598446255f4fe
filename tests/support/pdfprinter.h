#pragma once
// A printer stand-in that prints into a PDF file the test reads back.

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <memory>

#include "platform/gui/printer.h"

namespace testutil {

// Every printer made from now on writes the PDF file `file`; with wholePage the printable area is
// the whole page, else the printer's own margins stay.
inline void printToPdf(const QString& file, bool wholePage = true)
{
    PrinterStandIn() = [file, wholePage] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(file);
        if (wholePage)
            p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return p;
    };
}

}  // namespace testutil

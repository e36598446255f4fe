#include "platform/gui/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

PrinterHook& PrinterStandIn()
{
    static PrinterHook hook;
    return hook;
}

std::unique_ptr<QPrinter> MakePrinter()
{
    std::unique_ptr<QPrinter> printer;
    if (PrinterStandIn()) {
        printer = PrinterStandIn()();
    } else {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
            if (!all.isEmpty())
                info = all.first();
        }
        if (!info.isNull())
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (printer) {
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
    }
    return printer;
}

bool IsRealPrinter(const QPrinter& printer)
{
    if (PrinterStandIn())
        return true;
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

bool PrinterAvailable()
{
    if (PrinterStandIn())
        return true;
    return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

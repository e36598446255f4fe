#include "platform/gui/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>
#include <cstring>
#include <cups/cups.h>

#include "common/programinfo.h"

namespace {

// True when the print system's queue of a system printer takes new jobs; false for a queue that
// refuses them or is gone. A successful query also leaves the print system's last status at OK.
bool queueAcceptsJobs(const QPrinter& printer)
{
    // The queue's name without the "/instance" Qt may add.
    const QByteArray queue = printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || std::strcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

}  // namespace

PrinterHook& PrinterStandIn()
{
    static PrinterHook hook;
    return hook;
}

std::unique_ptr<QPrinter> MakePrinter(const QString& what)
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
        printer->setDocName(ProductName + QStringLiteral(" - ") + what);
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

bool EndPrintJob(QPainter& painter, QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return painter.end() && printer.printerState() != QPrinter::Error;
    // Qt hands the job over inside end() and keeps no answer of the server; the print system's
    // last status on this thread is that answer.
    const bool accepts = queueAcceptsJobs(printer);
    const bool ended = painter.end();
    const ipp_status_t status = cupsLastError();
    return accepts && ended && printer.printerState() != QPrinter::Error && status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

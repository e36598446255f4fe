#include "platform/gui/printer.h"

#include <QLibrary>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <cstring>
#include <cups/cups.h>
#include <optional>

#include "common/programinfo.h"

namespace {

// The few calls of the print system's library, which is loaded at the first print so that
// neither it nor what it needs is in memory before. All null when it cannot be loaded.
struct PrintSystem {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;

    bool loaded() const { return getNamedDest && getOption && freeDests && lastError; }
};

PrintSystem loadPrintSystem(const QString& file)
{
    // Never unloaded: the printer's own plugin shares the library and its state.
    QLibrary lib(file);
    PrintSystem calls;
    if (lib.load()) {
        calls.getNamedDest = reinterpret_cast<decltype(calls.getNamedDest)>(lib.resolve("cupsGetNamedDest"));
        calls.getOption = reinterpret_cast<decltype(calls.getOption)>(lib.resolve("cupsGetOption"));
        calls.freeDests = reinterpret_cast<decltype(calls.freeDests)>(lib.resolve("cupsFreeDests"));
        calls.lastError = reinterpret_cast<decltype(calls.lastError)>(lib.resolve("cupsLastError"));
    }
    if (!calls.loaded()) {
        qWarning("%s: the print system's library cannot be used, no print is confirmed (%s)", qPrintable(ProductName),
                 qPrintable(lib.errorString()));
        return {};
    }
    return calls;
}

// The print system's calls, resolved once for the library's file name.
const PrintSystem& printSystem()
{
    static std::optional<std::pair<QString, PrintSystem>> resolved;
    if (!resolved || resolved->first != PrintSystemLibrary())
        resolved.emplace(PrintSystemLibrary(), loadPrintSystem(PrintSystemLibrary()));
    return resolved->second;
}

// Qt's key for the print system's job options of a system printer: name, value, name, value, ...
constexpr auto JobOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The page in colour, and a job that asks the print system for colour, whatever the queue's
// default: the pages are drawn in colour.
void askForColour(QPrinter& printer)
{
    printer.setColorMode(QPrinter::Color);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    QPrintEngine* engine = printer.printEngine();
    QStringList options = engine->property(JobOptionsKey).toStringList();
    options << QStringLiteral("print-color-mode") << QStringLiteral("color");
    engine->setProperty(JobOptionsKey, options);
}

// True when the print system's queue of a system printer takes new jobs; false for a queue that
// refuses them or is gone, and when the print system cannot be asked. A successful query also
// leaves the print system's last status at OK.
bool queueAcceptsJobs(const PrintSystem& cups, const QPrinter& printer)
{
    if (!cups.loaded())
        return false;
    // The queue's name without the "/instance" Qt may add.
    const QByteArray queue = printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    const char* accepting = cups.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || std::strcmp(accepting, "false") != 0;
    cups.freeDests(1, dest);
    return accepts;
}

}  // namespace

QString& PrintSystemLibrary()
{
    static QString file = QStringLiteral("libcups.so.2");
    return file;
}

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
        askForColour(*printer);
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
    const PrintSystem& cups = printSystem();
    const bool accepts = queueAcceptsJobs(cups, printer);
    const bool ended = painter.end();
    if (!cups.loaded())
        return false;
    const ipp_status_t status = cups.lastError();
    return accepts && ended && printer.printerState() != QPrinter::Error && status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

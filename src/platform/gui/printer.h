#pragma once
// The printer the tutor prints on, and whether the print system took a job. Tests set a stand-in
// that makes a printer writing a PDF file.

#include <QPrinter>
#include <functional>
#include <memory>

class QPainter;

// A high-resolution A4 portrait printer on the default printer, else on the first printer
// listed; null when there is none. While a stand-in is set, the stand-in makes it. The job is
// named "Tastivia - " followed by `what`, as the print system's queue lists it, and asks for
// colour whatever the queue's default.
std::unique_ptr<QPrinter> MakePrinter(const QString& what);

// True for a printer that prints: a system printer (not Qt's PDF fallback), or the stand-in's.
bool IsRealPrinter(const QPrinter& printer);

// True when MakePrinter has a printer to give.
bool PrinterAvailable();

// Ends the page painted on printer and hands the job to the print system. True only when it
// took the job: a queue that refuses jobs, a job the server turns down, or a print system that
// cannot be asked gives false.
bool EndPrintJob(QPainter& painter, QPrinter& printer);

// The print system's library, loaded by the first EndPrintJob on a system printer and kept; a
// name that cannot be loaded leaves every such print unconfirmed.
QString& PrintSystemLibrary();

using PrinterHook = std::function<std::unique_ptr<QPrinter>()>;
PrinterHook& PrinterStandIn();

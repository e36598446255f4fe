#pragma once
// The printer the tutor prints on. Tests set a stand-in that makes a printer writing a PDF file.

#include <QPrinter>
#include <functional>
#include <memory>

// A high-resolution A4 portrait printer on the default printer, else on the first printer
// listed; null when there is none. While a stand-in is set, the stand-in makes it.
std::unique_ptr<QPrinter> MakePrinter();

// True for a printer that prints: a system printer (not Qt's PDF fallback), or the stand-in's.
bool IsRealPrinter(const QPrinter& printer);

// True when MakePrinter has a printer to give.
bool PrinterAvailable();

using PrinterHook = std::function<std::unique_ptr<QPrinter>()>;
PrinterHook& PrinterStandIn();

#pragma once
// Window services: topmost, dialog frame, printer presence, translucency.

#include <functional>

class QWidget;

// Keeps the window above all others (on) or lets it go back among them; place and size stay.
void SetTopmost(QWidget* window, bool on);

// Gives a window built without a border the frame of a modal dialog (no title bar buttons),
// replacing its other frame hints, and repaints it.
void SetDialogFrame(QWidget* window);

// Places the window at the centre of its owner (its parent widget, top-level or not), or of its
// screen when it has none.
void CentreOnOwner(QWidget* window);

// True when there is a printer to print on.
bool IsPrinterAvailable();
// Tests: a fixed answer for IsPrinterAvailable; empty asks the system.
std::function<bool()>& PrinterAvailableOverride();

// True where this platform can show translucent windows (fades and the dialog veil).
bool LayeredWindowsSupported();

#pragma once
// Dialogs that come back with their main window: activating the main window, or bringing it back
// from the taskbar, restores a dialog of the program that is still minimised on its own.

class QWidget;

// Watches mainWindow for the rest of its life.
void BringBackDialogsWith(QWidget* mainWindow);

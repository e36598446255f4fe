#pragma once
// The editor's start procedure.

class QApplication;

// The editor's start procedure: one running copy, its main window; returns the exit code.
int EditorMain(QApplication& app);

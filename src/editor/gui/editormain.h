#pragma once
class QApplication;

// The editor's start procedure: one running copy, its main window; returns the exit code.
int EditorMain(QApplication& app);

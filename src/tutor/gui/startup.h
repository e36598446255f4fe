#pragma once
// The tutor's start procedure.

class QApplication;

// The tutor's start procedure; returns the program's exit code.
int tastiviaMain(QApplication& app);

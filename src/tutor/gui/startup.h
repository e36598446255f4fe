#pragma once
class QApplication;

// The tutor's start procedure; returns the program's exit code.
int tastiviaMain(QApplication& app);

#pragma once
// The steps around making a report file from a report window: the window stops staying on top,
// the hourglass shows while the file is made, and a failure is told in an error box.

#include <QString>
#include <functional>

class QWidget;

// create makes the file and opens it, true on success; failureText is read only after a
// failure, when the window still exists.
void ExportReport(QWidget* window, const std::function<bool()>& create, const std::function<QString()>& failureText);

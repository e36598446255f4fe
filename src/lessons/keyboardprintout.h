#pragma once
// The printed keyboard without widgets: the question before printing, the caption line and the
// page's measures.

#include <QRectF>
#include <QString>
#include <array>

#include "lessons/mainwindowtexts.h"

namespace printout {

// The layout code after the caption: " (0807 D)   " for Swiss German, " (100C FR)   " otherwise.
QString LayoutCode(int keyboardLayoutIndex);

// The question: entry 23, "Tastivia", "?", a line break, entry 24.
QString Question(const std::array<QString, MessageCount>& messages);

// The caption's bold part: entry 31, a blank and the layout code.
QString CaptionText(const std::array<QString, MessageCount>& messages, int keyboardLayoutIndex);

// The caption's italic part: ten blanks and the credit (ProductCredit).
QString CreditLine(const QString& creditText);

// What the print job holds, after "Tastivia - " in the print system's queue.
inline const QString PrintJobName = QStringLiteral("Tastiera");

// Measures on the landscape page, in millimetres from the printable area's corner.
constexpr QRectF PictureRect{16.0, 25.0, 260.0, 94.0};
constexpr double CaptionX = 16.0;
constexpr double CaptionY = 195.0;
constexpr double CaptionPoints = 10.0;
constexpr double CreditPoints = 8.0;

}  // namespace printout

#pragma once
// Numbers read back from profile files.

#include <QString>
#include <optional>

// A value as a number: a decimal number with '.' as decimal point whatever the locale, blanks
// around it allowed, rounded to a whole number half to even. Nothing for text that is no number.
std::optional<double> ProfileNumber(const QString& value);

// ProfileNumber within low to high; nothing for text that is no number or lies outside.
std::optional<int> ProfileWholeNumber(const QString& value, int low, int high);

#include "common/profilenumber.h"

#include <cmath>

std::optional<double> ProfileNumber(const QString& value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);  // QString::toDouble uses the C locale
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return std::nearbyint(number);  // the default rounding mode: half to even
}

std::optional<int> ProfileWholeNumber(const QString& value, int low, int high)
{
    const std::optional<double> rounded = ProfileNumber(value);
    if (!rounded || *rounded < double(low) || *rounded > double(high))
        return std::nullopt;
    return static_cast<int>(*rounded);
}

/*
 * Builds fonts from ordered family lists, in which the replacement stands before the original
 * name, except for Arial Black, where the original comes first.
 */
#include "common/gui/fonts.h"

int PointsToPixels(double points)
{
    // 9 points give 12 pixels; 8 points give 10.67, rounded to 11.
    return qRound(points * 96.0 / 72.0);
}

QStringList ArialFamilies()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
}

QStringList CourierFamilies()
{
    return {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")};
}

QStringList VerdanaFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")};
}

QStringList ArialBlackFamilies()
{
    return {QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans")};
}

QFont DesignFont(const QStringList& families, double points, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(PointsToPixels(points));
    f.setBold(bold);
    return f;
}

QFont ArialFont(double points, bool bold)
{
    return DesignFont(ArialFamilies(), points, bold);
}

QFont ArialBlackFont(double points)
{
    QFont f = DesignFont(ArialBlackFamilies(), points);
    // Has to follow DesignFont, whose setBold(false) sets the normal weight.
    f.setWeight(QFont::Black);
    return f;
}

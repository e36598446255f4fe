/*
 * Prints text piece by piece, keeping the position in millimetres and converting to device units
 * for drawing.
 */
#include "results/gui/printcursor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

// A density of zero or less becomes 1, as later steps divide by it.
PrintCursor::PrintCursor(QPainter& painter, double dotsPerMm)
    : painter_(painter), dotsPerMm_(dotsPerMm > 0 ? dotsPerMm : 1.0)
{}

void PrintCursor::print(const QString& text, bool endLine)
{
    if (!painter_.isActive()) {
        // Never set back to true, so one check after the last print is enough.
        ok_ = false;
        return;
    }
    painter_.setFont(font);
    painter_.setPen(colour);
    const QFontMetricsF fm(font, painter_.device());
    painter_.drawText(QPointF(dots(x), dots(y) + fm.ascent()), text);
    // Keeps the tallest height on the line: pieces 8 mm and then 5 mm high move newLine down by 8.
    lineHeight_ = std::max(lineHeight_, fm.height() / dotsPerMm_);
    if (endLine)
        newLine();
    else
        x += fm.horizontalAdvance(text) / dotsPerMm_;
}

void PrintCursor::newLine()
{
    const QFontMetricsF fm(font, painter_.device());
    x = 0;
    y += std::max(fm.height() / dotsPerMm_, lineHeight_);
    lineHeight_ = 0;
}

double PrintCursor::width(const QString& text) const
{
    return QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / dotsPerMm_;
}

QString PrintCursor::elided(const QString& text, double widthMm) const
{
    return QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideMiddle, std::max(0.0, dots(widthMm)));
}

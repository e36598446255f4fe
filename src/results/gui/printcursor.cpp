#include "results/gui/printcursor.h"

#include <QFontMetricsF>
#include <QPainter>

PrintCursor::PrintCursor(QPainter& painter, double dotsPerMm)
    : painter_(painter), dotsPerMm_(dotsPerMm > 0 ? dotsPerMm : 1.0)
{}

void PrintCursor::print(const QString& text, bool endLine)
{
    if (!painter_.isActive()) {
        ok_ = false;
        return;
    }
    painter_.setFont(font);
    painter_.setPen(colour);
    const QFontMetricsF fm(font, painter_.device());
    painter_.drawText(QPointF(dots(x), dots(y) + fm.ascent()), text);
    if (endLine)
        newLine();
    else
        x += fm.horizontalAdvance(text) / dotsPerMm_;
}

void PrintCursor::newLine()
{
    const QFontMetricsF fm(font, painter_.device());
    x = 0;
    y += fm.height() / dotsPerMm_;
}

double PrintCursor::width(const QString& text) const
{
    return QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / dotsPerMm_;
}

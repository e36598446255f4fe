#pragma once
// Text laid out on a printed page line by line, in millimetres from the printable area's
// top-left corner: an item ends its line or leaves the position after its last character, and
// a position is the top of its line. A line is as tall as the tallest font printed on it.

#include <QColor>
#include <QFont>

class QPainter;

class PrintCursor {
public:
    PrintCursor(QPainter& painter, double dotsPerMm);

    QFont font;
    QColor colour = Qt::black;
    double x = 0;  // mm
    double y = 0;  // mm, top of the line

    // A move to another height starts a new line.
    void moveTo(double xMm, double yMm)
    {
        if (yMm != y)
            lineHeight_ = 0;
        x = xMm;
        y = yMm;
    }
    // Prints at the position; then ends the line or moves right past the text.
    void print(const QString& text, bool endLine);
    // To the start of the next line: below the current font's line, or the taller one of a font
    // printed on this line.
    void newLine();
    // Millimetres the text advances in the current font.
    double width(const QString& text) const;
    // The text cut short in its middle with an ellipsis to at most widthMm in the current font.
    QString elided(const QString& text, double widthMm) const;
    // Millimetres to the painter's device units.
    double dots(double mm) const { return mm * dotsPerMm_; }
    // False once a drawing step found the page closed.
    bool ok() const { return ok_; }
    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    double dotsPerMm_;
    bool ok_ = true;
    double lineHeight_ = 0;  // mm, of the tallest font printed on the line
};

#pragma once
// Text laid out on a printed page line by line, in millimetres from the printable area's
// top-left corner: an item ends its line or leaves the position after its last character, and
// a position is the top of its line.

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

    void moveTo(double xMm, double yMm)
    {
        x = xMm;
        y = yMm;
    }
    // Prints at the position; then ends the line or moves right past the text.
    void print(const QString& text, bool endLine);
    // To the start of the next line of the current font.
    void newLine();
    // Millimetres the text advances in the current font.
    double width(const QString& text) const;
    // Millimetres to the painter's device units.
    double dots(double mm) const { return mm * dotsPerMm_; }
    // False once a drawing step found the page closed.
    bool ok() const { return ok_; }
    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    double dotsPerMm_;
    bool ok_ = true;
};

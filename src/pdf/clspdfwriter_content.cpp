// Page content operators: text, colours, line style and paths.
#include <cmath>
#include <stdexcept>

#include "pdf/clspdfwriter.h"
#include "pdf/pdfformat.h"

using pdf::EscapePDFString;
using pdf::FormatNum;

namespace {

constexpr double Pi = 3.141592;

std::string join(std::initializer_list<float> values)
{
    std::string s;
    for (const float v : values) {
        if (!s.empty())
            s += ' ';
        s += FormatNum(v);
    }
    return s;
}

}  // namespace

void clsPDFWriter::SetWordSpacing(float W)
{
    // The value goes out unconverted, whatever the ScaleMode. It is remembered after the write, so
    // a call without an open document throws and leaves the field unchanged. Character spacing and
    // horizontal scaling work the same way.
    WriteLine(FormatNum(W) + " Tw");
    WordSpacing = W;
}

void clsPDFWriter::SetCharSpacing(float W)
{
    WriteLine(FormatNum(W) + " Tc");
    CharSpacing = W;
}

void clsPDFWriter::SetTextHorizontalScaling(float W)
{
    WriteLine(FormatNum(W) + " Tz");
    HorizScaling = W;
}

void clsPDFWriter::SetTextRenderingMode(float W)
{
    // 0 fills the glyphs, 1 strokes them and 2 does both; a value outside this range is ignored
    // and the current mode stays.
    if (W >= 0 && W <= 2)
        WriteLine(FormatNum(W) + " Tr");
}

void clsPDFWriter::DrawText(float X, float Y, std::string_view strTemp, std::string_view FontName, float Fontsize,
                            int32_t Align, float Rotate)
{
    requireOpen();
    // X is the right end of the text for 1 and its centre for 2. The shift is made before
    // ToPoints, so Length has to answer in user units: with X = 100 and a width of 40, the text
    // starts at 60 or at 80.
    if (Align == 1)
        X = X - Length(strTemp, FontName, Fontsize);
    else if (Align == 2)
        X = X - Length(strTemp, FontName, Fontsize) / 2;
    WriteLine("BT");
    WriteLine(pdf::Cat({"/", FontName, " ", FormatNum(Fontsize), " Tf"}));
    if (Rotate != 0) {
        const double a = double(Rotate) * Pi / 180.0;
        const float c = float(std::cos(a));
        const float s = float(std::sin(a));
        // The matrix turns the text counterclockwise about its start point and also places it, so
        // no Td is needed. At 90 degrees c is about 0 and s about 1, and the text runs upwards.
        WriteLine(join({c, s, -s, c, ToPoints(X), ToPoints(Y)}) + " Tm");
    } else {
        WriteLine(join({ToPoints(X), ToPoints(Y)}) + " Td");
    }
    WriteLine(pdf::Cat({"(", EscapePDFString(strTemp), ") Tj"}));
    WriteLine("ET");
}

namespace {

// Values from -255 to 0 are greys, 0 being black and -255 white; -51 gives 0.2. Other values hold
// red in the lowest byte, then green, then blue: 33023 splits into 255, 128 and 0, written as 1,
// about 0.5 and 0. The caller needs grey to pick the operator that matches one or three operands.
std::string colourOperands(int32_t rgb, bool& grey)
{
    grey = rgb >= -255 && rgb <= 0;
    if (grey)
        return FormatNum(-double(rgb) / 255.0);
    const int32_t red = rgb & 255;
    const int32_t green = (rgb / 256) & 255;
    const int32_t blue = (rgb / 65536) & 255;
    return FormatNum(red / 255.0) + " " + FormatNum(green / 255.0) + " " + FormatNum(blue / 255.0);
}

}  // namespace

void clsPDFWriter::SetColorStroke(int32_t rgb)
{
    bool grey = false;
    const std::string operands = colourOperands(rgb, grey);
    // PDF uses capital operators for stroking and small ones for filling, which is the one
    // difference from SetColorFill.
    WriteLine(operands + (grey ? " G" : " RG"));
}

void clsPDFWriter::SetColorFill(int32_t rgb)
{
    bool grey = false;
    const std::string operands = colourOperands(rgb, grey);
    WriteLine(operands + (grey ? " g" : " rg"));
}

void clsPDFWriter::SetDash(float dash_on, float dash_off)
{
    // Two zeros restore the solid line by means of an empty pattern.
    if (dash_on != 0 || dash_off != 0)
        WriteLine(pdf::Cat({"[", FormatNum(ToPoints(dash_on)), " ", FormatNum(ToPoints(dash_off)), "] 0 d"}));
    else
        WriteLine("[ ] 0 d");
}

void clsPDFWriter::SetLineWidth(float W)
{
    WriteLine(FormatNum(ToPoints(W)) + " w");
}

void clsPDFWriter::SetLineCap(int16_t W)
{
    if (W >= 0 && W <= 2)
        WriteLine(FormatNum(W) + " J");
}

void clsPDFWriter::SetLineJoin(int16_t W)
{
    if (W >= 0 && W <= 2)
        WriteLine(FormatNum(W) + " j");
}

void clsPDFWriter::SetMiterLimit(float W)
{
    // The limit is a ratio, so it is not converted to points; PDF allows no value below 1.
    if (W >= 1)
        WriteLine(FormatNum(W) + " M");
}

// Options is a set of bits: 1 strokes, 2 closes the path, 4 fills. 0 writes nothing and leaves the
// path open for further segments, which the shape methods rely on between their parts. 6 needs no
// "h" because filling closes open subpaths by itself, while 7 uses "b" so that the closing edge is
// stroked too.
void clsPDFWriter::PaintPath(int32_t Options)
{
    switch (Options & 7) {
    case 1:
        WriteLine("S");
        break;
    case 2:
        WriteLine("h");
        break;
    case 3:
        WriteLine("h");
        WriteLine("S");
        break;
    case 4:
        WriteLine("f");
        break;
    case 5:
        WriteLine("B");
        break;
    case 6:
        WriteLine("f");
        break;
    case 7:
        WriteLine("b");
        break;
    default:
        break;
    }
}

void clsPDFWriter::MoveTo(float X, float Y)
{
    WriteLine(join({ToPoints(X), ToPoints(Y)}) + " m");
}

void clsPDFWriter::LineTo(float X, float Y, int32_t Options)
{
    WriteLine(join({ToPoints(X), ToPoints(Y)}) + " l");
    PaintPath(Options);
}

void clsPDFWriter::Curve(float X1, float Y1, float X2, float Y2, float X3, float Y3, int32_t Options)
{
    WriteLine(join({ToPoints(X1), ToPoints(Y1), ToPoints(X2), ToPoints(Y2), ToPoints(X3), ToPoints(Y3)}) + " c");
    PaintPath(Options);
}

void clsPDFWriter::Rectangle(float X, float Y, float xdim, float ydim, int32_t Options, float Ray)
{
    // Drops a path left unpainted by earlier calls, so that it is not painted along with this one.
    WriteLine("n");
    if (Ray > 0) {
        float r = Ray;
        // The radius is held to half the shorter side, or opposite corners would overlap: a 100 by
        // 20 rectangle with Ray 15 gets 10.
        if (xdim / 2 < r)
            r = xdim / 2;
        if (ydim / 2 < r)
            r = ydim / 2;
        // Control points at 0.55 of the radius make a Bezier curve come close to a quarter circle;
        // r = 10 gives k = 5.5.
        const float k = r * 0.55f;
        // The outline runs counterclockwise from the left end of the bottom edge and returns to
        // that point, so it is closed even without option 2.
        MoveTo(X + r, Y);
        LineTo(X + xdim - r, Y, 0);
        Curve(X + xdim - r + k, Y, X + xdim, Y + r - k, X + xdim, Y + r, 0);
        LineTo(X + xdim, Y + ydim - r, 0);
        Curve(X + xdim, Y + ydim - r + k, X + xdim - r + k, Y + ydim, X + xdim - r, Y + ydim, 0);
        LineTo(X + r, Y + ydim, 0);
        Curve(X + r - k, Y + ydim, X, Y + ydim - r + k, X, Y + ydim - r, 0);
        LineTo(X, Y + r, 0);
        Curve(X, Y + r - k, X + r - k, Y, X + r, Y, 0);
    } else {
        WriteLine(join({ToPoints(X), ToPoints(Y), ToPoints(xdim), ToPoints(ydim)}) + " re");
    }
    PaintPath(Options);
}

void clsPDFWriter::DrawCircle(float X, float Y, float Ray, int32_t Options)
{
    const float k = Ray * 0.55f;
    // Four quarter curves run counterclockwise from the lowest point back to it; the inner 0
    // options hold back painting until the circle is complete.
    MoveTo(X, Y - Ray);
    Curve(X + k, Y - Ray, X + Ray, Y - k, X + Ray, Y, 0);
    Curve(X + Ray, Y + k, X + k, Y + Ray, X, Y + Ray, 0);
    Curve(X - k, Y + Ray, X - Ray, Y + k, X - Ray, Y, 0);
    Curve(X - Ray, Y - k, X - k, Y - Ray, X, Y - Ray, 0);
    PaintPath(Options);
}

// Approximates the arc by straight segments, one point every Quality degrees: 0 to 90 with step 30
// gives points at 0, 30, 60 and 90. Ratio scales the height before the rotation, so other values
// than 1 give an ellipse that Rotate then turns counterclockwise.
void clsPDFWriter::Arc(float X, float Y, float Ray, float StartAngle, float EndAngle, float Ratio, bool Pie,
                       float Rotate, int16_t Quality, int32_t Options)
{
    // A step of 0 or less would never reach the end angle.
    if (Quality <= 0)
        throw std::invalid_argument("Arc: the step must be above 0");
    requireOpen();
    WriteLine("n");
    MoveTo(X, Y);
    // A filled arc is always drawn as a sector, with the centre in its outline.
    if (Options & 4)
        Pie = true;
    const double d = Pi / 180.0;
    const float sr = float(std::sin(-d * Rotate));
    const float cr = float(std::cos(-d * Rotate));
    for (float angle = StartAngle; angle <= EndAngle;) {
        const float px = float(Ray * std::cos(d * angle));
        const float py = float(Ratio * Ray * std::sin(d * angle));
        const float vx = cr * px + sr * py;
        const float vy = -px * sr + cr * py;
        // Without Pie the path restarts at the first arc point, which leaves out the radius from
        // the centre.
        if (!Pie && angle == StartAngle)
            MoveTo(X + vx, Y + vy);
        LineTo(X + vx, Y + vy, 0);
        const float next = angle + float(Quality);
        if (!(next > angle))
            break;  // the counter no longer moves at this magnitude
        angle = next;
    }
    if (Pie)
        LineTo(X, Y, 0);
    PaintPath(Options);
}

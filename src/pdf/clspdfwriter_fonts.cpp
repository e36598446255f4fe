// Fonts: standard Type 1 references and TrueType references with built-in metrics.
#include <cctype>
#include <stdexcept>

#include "pdf/clspdfwriter.h"
#include "pdf/pdfformat.h"

using pdf::FormatNum;

namespace {

// Loading a font writes its objects straight into the document and adds its name to FontResources.
// LoadFont also keeps the metrics in Fonts and an entry such as "<F1>0001;" in FontIndex. Length
// looks up that entry by name and sums the stored widths, so it gives 0 for a name known only
// through LoadFontStandard.
std::string withoutBlanks(std::string_view s)
{
    std::string out;
    for (const char c : s)
        if (c != ' ')
            out += c;
    return out;
}

// The result is byte for byte as long as the input, so Length can use a position found in the
// upper-case copy on FontIndex itself.
std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void clsPDFWriter::LoadFontStandard(std::string_view Name, std::string_view BaseFont, int32_t Options)
{
    requireOpen();
    const std::string base = withoutBlanks(BaseFont);
    const char* suffix = Options == 1 ? ",Bold" : Options == 2 ? ",Italic" : Options == 3 ? ",BoldItalic" : "";
    const int32_t n = WriteObjHeader(0);
    WriteLine("<< /Type /Font /Subtype /Type1 /Name /" + std::string(Name) + " /BaseFont /" + base + suffix +
              " /Encoding /WinAnsiEncoding >>");
    WriteObjEnd();
    FontResources += pdf::ResourceEntry(Name, n);
}

void clsPDFWriter::LoadFont(std::string_view Name, std::string_view BaseFont, int32_t Options)
{
    requireOpen();
    if (Options < 0 || Options > 3)
        throw std::invalid_argument("LoadFont: style out of range 0-3");
    if (FontCount >= 32767)
        throw std::overflow_error("too many fonts");
    // Any name other than Symbol gets the Arial metrics; BaseFont itself is not written to the
    // document.
    const bool symbol = upper(withoutBlanks(BaseFont)) == "SYMBOL";
    pdf::FontMetrics metrics = symbol ? pdf::LoadSymbolMetrics(Options) : pdf::LoadArialMetrics(Options);
    ++FontCount;
    Fonts.push_back(std::move(metrics));
    const pdf::FontMetrics& m = Fonts.back();

    const int32_t n = WriteObjHeader(0);
    // The symbol font keeps its own encoding: under WinAnsiEncoding viewers find none of its glyphs.
    WriteLine("<< /Type /Font \r/Subtype /TrueType\r/Name /" + std::string(Name) + "\r/BaseFont /" + m.BaseFontName +
              "\r/FirstChar " + FormatNum(int(m.FirstChar)) + "\r/LastChar " + FormatNum(int(m.LastChar)) +
              "\r/FontDescriptor " + FormatNum(n + 1) + " 0 R" + (symbol ? "" : "\r/Encoding /WinAnsiEncoding") +
              "\r/Widths [");
    std::string line;
    int onLine = 0;
    // The counter is an int because LastChar is 255: a uint8_t would wrap to 0 and the loop would
    // not end.
    for (int code = m.FirstChar; code <= m.LastChar; ++code) {
        line += FormatNum(m.Widths[std::size_t(code)]) + " ";
        if (++onLine == 16 || code == m.LastChar) {
            WriteLine(line);
            line.clear();
            onLine = 0;
        }
    }
    WriteLine("] >>");
    WriteObjEnd();

    FontResources += pdf::ResourceEntry(Name, n);
    // Font 12 gives "000012", whose last four digits "0012" are the fixed-width number that Length
    // reads back.
    std::string index = "0000" + std::to_string(FontCount);
    FontIndex += pdf::Cat({"<", Name, ">", std::string_view(index).substr(index.size() - 4), ";"});

    // This object must come right after the font object, which already refers to it as n + 1.
    WriteObjHeader(0);
    WriteLine("<<\r/Type /FontDescriptor\r/FontName /" + m.BaseFontName + "\r" + m.Descriptor + "\r>>");
    WriteObjEnd();
}

float clsPDFWriter::Length(std::string_view Phrase, std::string_view FontName, float Fontsize)
{
    if (Phrase.size() > 32767)
        throw std::overflow_error("Length: text longer than 32767 characters");
    const int16_t n = int16_t(Phrase.size());
    // The brackets keep F1 from matching F10. With both sides in upper case the search ignores
    // case, and the first font loaded under a name wins.
    const std::string key = upper(pdf::Cat({"<", FontName, ">"}));
    const std::size_t at = upper(FontIndex).find(key);
    if (at == std::string::npos)
        return 0.0f;
    const std::size_t digits = at + key.size();
    if (digits + 4 > FontIndex.size())
        return 0.0f;
    const int index = std::stoi(FontIndex.substr(digits, 4));
    if (index < 1 || index > int(Fonts.size()))
        return 0.0f;
    const pdf::FontMetrics& m = Fonts[std::size_t(index - 1)];

    float sum = 0.0f;
    int blanks = 0;
    for (const char ch : Phrase) {
        const int code = static_cast<unsigned char>(ch);
        sum += float(code >= m.FirstChar && code <= m.LastChar ? m.Widths[std::size_t(code)] : m.MissingWidth);
        if (code == 32)
            ++blanks;
    }
    // Widths adding up to 1000 at size 12, one blank with WordSpacing 2 and two characters with
    // CharSpacing 0.5 give 12 + 2 + 1 = 15 points; HorizScaling 50 halves that to 7.5.
    const float points =
        (sum * Fontsize / 1000.0f + float(blanks) * WordSpacing + float(n) * CharSpacing) * HorizScaling / 100.0f;
    return FromPoints(points);
}

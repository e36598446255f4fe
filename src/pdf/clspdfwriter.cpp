/*
 * Builds a PDF 1.3 document as a run of numbered objects, in a file or in memory. Text passes
 * through WriteLine into buffer_, which flushBuffer empties into a temporary file; position() adds
 * flushed and buffered bytes, and both the xref offsets and the stream lengths rest on it. Objects
 * 1 to 4 have fixed roles, and 3 and 4 wait for the close because they list the pages and
 * resources gathered until then. The order of calls is an Init method, then BeginPage and EndPage
 * in pairs around the content, then ClosePDFFile.
 */
#include "pdf/clspdfwriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "pdf/pdfformat.h"

using pdf::EscapePDFString;
using pdf::FormatNum;

namespace {

// Bounds page and object numbers alike; it is also the largest value of the 16-bit PageCount.
constexpr int32_t MaxCount = 32767;
constexpr std::size_t FlushThreshold = 1 << 16;

std::string two(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    // localtime returns a pointer to shared storage that a later call may overwrite, so the value
    // is copied out; a null result becomes an all-zero time.
    const std::tm* local = std::localtime(&now);
    return local ? *local : std::tm{};
}

// Local date and time "yyyymmddhhmmss" followed by the zone's offset from UTC ("+01'00'").
std::string creationDate()
{
    std::tm local = localNow();
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    char zone[16] = {};
    std::strftime(zone, sizeof zone, "%z", &local);
    std::string offset = zone;
    // A usable %z is five characters, such as "+0100". Anything else, an empty string included, is
    // replaced by UTC, which also keeps both substr calls below in range.
    if (offset.size() != 5 || (offset[0] != '+' && offset[0] != '-'))
        offset = "+0000";
    return std::string(stamp) + offset.substr(0, 3) + "'" + offset.substr(3, 2) + "'";
}

// Joins day, hour, minute, second and a random digit into one decimal number and names the file by
// its hexadecimal form. Day 5 at 09:07:03 with digit 4 gives 50907034, hence "~308C79A.pdf".
std::string defaultFileName(const std::string& folder)
{
    const std::tm local = localNow();
    std::random_device rd;
    const unsigned digit = rd() % 10;
    const std::string decimal = std::to_string(local.tm_mday) + two(local.tm_hour) + two(local.tm_min) +
                                two(local.tm_sec) + std::to_string(digit);
    char hex[32];
    std::snprintf(hex, sizeof hex, "%llX", std::strtoull(decimal.c_str(), nullptr, 10));
    return pdf::Cat({folder, folder.ends_with('/') ? "" : "/", "~", hex, ".pdf"});
}

}  // namespace

clsPDFWriter::clsPDFWriter() = default;

clsPDFWriter::~clsPDFWriter()
{
    // A document never closed leaves nothing behind.
    discardOutput();
}

// ---- Properties ----

void clsPDFWriter::EncodeASCII85(bool value)
{
    EncodeASCII85_ = value;
}
// The length is converted at once with the ScaleMode in force, so a later change of mode leaves
// the stored points as they are.
void clsPDFWriter::Margin(float value)
{
    Margin_ = ToPoints(value);
}
void clsPDFWriter::PaperWidth(float value)
{
    PaperWidth_ = ToPoints(value);
}
void clsPDFWriter::PaperHeight(float value)
{
    PaperHeight_ = ToPoints(value);
}
int16_t clsPDFWriter::Pages() const
{
    return PageCount;
}
void clsPDFWriter::ScaleMode(int32_t value)
{
    ScaleMode_ = value;
}
// Only 1 has an effect: ClosePDFFile then adds /Rotate 90 to the page tree. Width and height are
// not swapped.
void clsPDFWriter::Orientation(int32_t value)
{
    Orientation_ = value;
}
// beginDocument writes the title into object 1, so a call after that shows up in the next
// document.
void clsPDFWriter::Title(std::string_view value)
{
    Title_ = std::string(value);
}

// The sizes are already in points and bypass ScaleMode. An unknown value keeps the current paper.
void clsPDFWriter::PaperSize(int32_t value)
{
    switch (value) {
    case 0:
        PaperWidth_ = 595.2f;
        PaperHeight_ = 842.0f;
        break;
    case 1:
        PaperWidth_ = 842.0f;
        PaperHeight_ = 1190.5f;
        break;
    case 2:
        PaperWidth_ = 612.0f;
        PaperHeight_ = 792.0f;
        break;
    case 3:
        PaperWidth_ = 612.0f;
        PaperHeight_ = 864.0f;
        break;
    default:
        break;
    }
}

// ---- Conversions ----

float clsPDFWriter::ToPoints(float value) const
{
    // Calculates in double and narrows once at the end. In mode 2 a length of 210 becomes 210 * 72
    // / 25.4, about 595.28 points; an unknown mode turns every length into 0.
    const double v = value;
    switch (ScaleMode_) {
    case 0:
        return float(v);
    case 1:
        return float(v * 72.0);
    case 2:
        return float(v * 72.0 / 25.4);
    case 3:
        return float(v * 72.0 / 2.54);
    default:
        return 0.0f;
    }
}

// The inverse of ToPoints: 72 points give 1 in mode 1 and 25.4 in mode 2.
float clsPDFWriter::FromPoints(float value) const
{
    const double p = value;
    switch (ScaleMode_) {
    case 0:
        return float(p);
    case 1:
        return float(p / 72.0);
    case 2:
        return float(p / 72.0 * 25.4);
    case 3:
        return float(p / 72.0 * 2.54);
    default:
        return 0.0f;
    }
}

// ---- Output ----

void clsPDFWriter::requireOpen() const
{
    // FileNo is just an open flag, 1 between a successful start and the close, and 0 otherwise.
    if (FileNo == 0)
        throw std::logic_error("no PDF document is open");
}

void clsPDFWriter::flushBuffer(bool force)
{
    // In memory the buffer is the document itself, so it must not be emptied.
    if (inMemory_ || !file_)
        return;
    if (!force && buffer_.size() < FlushThreshold)
        return;
    if (!buffer_.empty() && !writeFailed_) {
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            fail(errno);
    }
    // Counts and clears even after a failed write: position() stays consistent and the buffer does
    // not grow, while the error waits for the close.
    flushed_ += int64_t(buffer_.size());
    buffer_.clear();
}

// Keeps the first error of a document.
void clsPDFWriter::fail(int err)
{
    writeFailed_ = true;
    // An errno of 0 is stored as EIO, so a failure always leaves a non-empty LastError.
    if (!error_)
        error_ = std::error_code(err ? err : EIO, std::generic_category());
}

// The added CR LF counts in position(), and thus in offsets and stream lengths.
void clsPDFWriter::WriteLine(std::string_view text)
{
    requireOpen();
    buffer_.append(text);
    buffer_.append("\r\n", 2);
    flushBuffer(false);
}

// Closes before removing, since some platforms refuse to delete an open file. Calling it with
// nothing open does no harm, and error_ is kept so that LastError still explains a failed start.
void clsPDFWriter::discardOutput()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempName_.empty()) {
        std::error_code ec;
        std::filesystem::remove(tempName_, ec);
        tempName_.clear();
    }
    FileNo = 0;
}

void clsPDFWriter::resetDocument()
{
    PageCount = 0;
    KidsList.clear();
    FontResources.clear();
    FontIndex.clear();
    ImageResources.clear();
    FormResources.clear();
    FormCount = 0;
    HighestObject = 0;
    StreamStart = 0;
    FontCount = 0;
    CharSpacing = 0.0f;
    WordSpacing = 0.0f;
    HorizScaling = 100.0f;
    XrefEntries.clear();
    FormObjects.clear();
    Fonts.clear();
    buffer_.clear();
    flushed_ = 0;
    writeFailed_ = false;
    error_.clear();
}

// Number 0 takes the next free one: with HighestObject at 4 it returns 5. An explicit number may
// lie below the highest, as 3 and 4 do at the close. The current position is recorded as the
// object's offset, so nothing may be written between taking it and the header line.
int32_t clsPDFWriter::WriteObjHeader(int32_t number)
{
    if (number == 0) {
        if (HighestObject >= MaxCount)
            throw std::overflow_error("too many PDF objects");
        number = HighestObject + 1;
    }
    if (number <= 0 || number > MaxCount)
        throw std::overflow_error("PDF object number out of range");
    if (number > HighestObject) {
        HighestObject = number;
        XrefEntries.resize(std::size_t(HighestObject));
    }
    std::string offset = std::to_string(position());
    if (offset.size() < 10)
        offset.insert(0, 10 - offset.size(), '0');
    // Offset 1234 becomes "0000001234 00000 n", 18 characters; with CR LF that makes the 20 bytes
    // the xref format demands of an entry.
    XrefEntries[std::size_t(number - 1)] = offset + " 00000 n";
    WriteLine(FormatNum(number) + " 0 obj");
    return number;
}

void clsPDFWriter::WriteObjEnd()
{
    WriteLine("endobj");
}

// ---- Document ----

bool clsPDFWriter::openOutput()
{
    if (inMemory_)
        return true;
    const std::filesystem::path target(PdfFileName);
    std::error_code ec;
    if (PdfFileName.empty()) {
        fail(ENOENT);
        return false;
    }
    // If the check itself fails it yields false, and fopen below then reports the real cause.
    if (std::filesystem::is_directory(target, ec)) {
        fail(EISDIR);
        return false;
    }
    // The document grows under a hidden name beside the final one and takes its place at the close.
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", unsigned(rd()));
        std::filesystem::path temp = target;
        // For "out.pdf" the name looks like ".out.pdf.1a2b3c4d". Staying in the same folder lets
        // the final rename work within one file system.
        temp.replace_filename(pdf::Cat({".", target.filename().string(), suffix}));
        // The x mode refuses an existing file, so another document's temporary file cannot be
        // overwritten.
        file_ = std::fopen(temp.string().c_str(), "wbx");
        if (file_) {
            tempName_ = temp.string();
            return true;
        }
        const int err = errno;
        if (err == EEXIST)
            continue;  // taken: try another name
        fail(err);
        return false;
    }
    fail(EEXIST);
    return false;
}

void clsPDFWriter::DefaultFolder(std::string_view folder)
{
    DefaultFolder_ = folder;
}

bool clsPDFWriter::InitPDFFile(std::string& strFileName)
{
    if (strFileName.empty()) {
        if (DefaultFolder_.empty()) {
            discardOutput();
            // Set directly because fail would keep an error left from an earlier document.
            error_ = std::make_error_code(std::errc::invalid_argument);
            return false;
        }
        // The caller gets the generated name back through the reference.
        strFileName = defaultFileName(DefaultFolder_);
    }
    return beginDocument(false, strFileName);
}

bool clsPDFWriter::InitPDFInMemory()
{
    return beginDocument(true, {});
}

bool clsPDFWriter::beginDocument(bool inMemory, const std::string& fileName)
{
    discardOutput();
    inMemory_ = inMemory;
    PdfFileName = fileName;
    // Must come before openOutput, because it clears the error state that openOutput may set.
    // Title, paper and the other properties survive it.
    resetDocument();
    if (!openOutput())
        return false;
    // WriteLine throws while this is 0, so it has to precede the first line.
    FileNo = 1;

    WriteLine("%PDF-1.3");
    HighestObject = 0;
    WriteObjHeader(1);
    WriteLine("<<\r/Title (" + EscapePDFString(Title_) + ")\r/Author (" + EscapePDFString("Tastivia") +
              ")\r/Creator  (" + EscapePDFString("clsPDFWriter") + ")\r/Producer (" +
              EscapePDFString("Tastivia PDF 1.3 writer") + ")\r/CreationDate (D:" + creationDate() + ")\r>>");
    WriteObjEnd();
    WriteObjHeader(2);
    WriteLine(
        "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
        "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>");
    WriteObjEnd();
    // Objects 3 (Pages) and 4 (Resources) are written at the close.
    HighestObject = 4;
    XrefEntries.resize(4);
    flushBuffer(false);
    if (writeFailed_) {
        discardOutput();
        return false;
    }
    return true;
}

bool clsPDFWriter::ClosePDFFile()
{
    if (FileNo == 0)
        return false;

    std::string res = "<<\r";
    if (!FontResources.empty())
        res += "/Font <<\r" + FontResources + ">>\r";
    res += "/ProcSet [/PDF /Text";
    if (!ImageResources.empty())
        res += " /ImageB /ImageC /ImageI";
    res += " ]\r";
    if (!ImageResources.empty() || !FormResources.empty())
        res += "/XObject <<\r" + ImageResources + "\r" + FormResources + ">>\r";
    res += ">>";
    WriteObjHeader(4);
    WriteLine(res);
    WriteObjEnd();

    WriteObjHeader(3);
    WriteLine("<<\r/Type /Pages\r/Count " + FormatNum(PageCount) + "\r/MediaBox [0 0 " + FormatNum(PaperWidth_) + " " +
              FormatNum(PaperHeight_) + "]\r/CropBox [" + FormatNum(Margin_) + " " + FormatNum(Margin_) + " " +
              FormatNum(float(PaperWidth_ - Margin_)) + " " + FormatNum(float(PaperHeight_ - Margin_)) + "]\r" +
              (Orientation_ == 1 ? "/Rotate 90" : "") + "\r/Kids [" + KidsList + " ]\r/Resources 4 0 R\r>>");
    WriteObjEnd();

    // Taken before the "xref" line, because startxref must point at that keyword.
    const int64_t xref = position();
    WriteLine("xref");
    WriteLine("0 " + FormatNum(HighestObject + 1));
    WriteLine("0000000000 65535 f");
    // Object 0 has its own line above, so entry i belongs to object i + 1. A number that was
    // reserved but not written is listed as free.
    for (const std::string& entry : XrefEntries)
        WriteLine(entry.empty() ? std::string("0000000000 65535 f") : entry);
    WriteLine("trailer\r<<\r/Size " + FormatNum(HighestObject + 1) + "\r/Info 1 0 R\r/Root 2 0 R\r>>");
    WriteLine("startxref\r" + std::to_string(xref));
    WriteLine("%%EOF\r");
    // Cleared only after the last WriteLine. In memory mode buffer_ stays filled for
    // DocumentBytes.
    FileNo = 0;

    if (inMemory_)
        return !writeFailed_;

    flushBuffer(true);
    if (!file_)
        fail(EBADF);
    else if (!writeFailed_ && (std::fflush(file_) != 0 || std::ferror(file_)))
        fail(errno);
    // Closing can still reveal a delayed write error, so it is checked before the rename, and it
    // happens even when an earlier write failed.
    if (file_ && std::fclose(file_) != 0)
        fail(errno);
    file_ = nullptr;
    bool ok = !writeFailed_;
    if (ok) {
        std::error_code ec;
        // The final name appears only now, with the file complete and closed; a failed rename also
        // removes the temporary file below.
        std::filesystem::rename(tempName_, PdfFileName, ec);
        if (ec)
            error_ = ec;
        ok = !ec;
    }
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(tempName_, ec);
    }
    tempName_.clear();
    return ok;
}

// ---- Pages ----

int16_t clsPDFWriter::BeginPage()
{
    // A page takes three consecutive numbers: with n = 5, the page is 5, its content stream 6 and
    // the stream's length 7. The length is a separate object because it is unknown until
    // EndStream. No other object may be started before EndPage, or the length would land on
    // another number than the one announced here.
    requireOpen();
    if (PageCount >= MaxCount)
        throw std::overflow_error("too many pages");
    ++PageCount;
    const int32_t n = WriteObjHeader(0);
    WriteLine("<<\r/Type /Page\r/Parent 3 0 R\r/Contents " + FormatNum(n + 1) + " 0 R\r>>");
    WriteObjEnd();
    KidsList += FormatNum(n) + " 0 R ";
    WriteObjHeader(n + 1);
    WriteLine("<< /Length " + FormatNum(n + 2) + " 0 R >>\rstream");
    // Taken right after the line break that follows "stream", so what DrawAutoObjects writes to
    // the page already counts in the length.
    StreamStart = position();
    DrawAutoObjects();
    // In PDF each page starts with the default text state, so the remembered values go back to
    // those defaults.
    CharSpacing = 0.0f;
    WordSpacing = 0.0f;
    HorizScaling = 100.0f;
    return PageCount;
}

void clsPDFWriter::EndPage()
{
    EndStream();
}

// Ends the open content stream and writes its length as the next object.
void clsPDFWriter::EndStream()
{
    requireOpen();
    // Measured before "endstream" is written; it includes the CR LF of the last content line.
    const int64_t length = position() - StreamStart;
    WriteLine("endstream");
    WriteObjEnd();
    WriteObjHeader(0);
    WriteLine(std::to_string(length));
    WriteObjEnd();
}

#pragma once
// Writer of PDF 1.3 documents, object by object: pages, text in built-in font metrics, paths,
// colours, BMP images and form objects. Texts are Windows-1252 bytes; paths are UTF-8.
//
// Errors: InitPDFFile reports failure through its result and ClosePDFFile through its own (a
// failed write leaves no file under the final name); LastError then holds the system's error.
// Arguments the writer refuses and counts beyond 32767 throw std::invalid_argument /
// std::overflow_error; drawing before a document is open throws std::logic_error.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "pdf/pdfbmp.h"
#include "pdf/pdffonts.h"

class clsPDFWriter {
public:
    clsPDFWriter();
    ~clsPDFWriter();
    clsPDFWriter(const clsPDFWriter&) = delete;
    clsPDFWriter& operator=(const clsPDFWriter&) = delete;

    // Properties (set them before InitPDFFile; ScaleMode before the lengths).
    void EncodeASCII85(bool value);
    void Margin(float value);       // user units
    void PaperWidth(float value);   // user units
    void PaperHeight(float value);  // user units
    int16_t Pages() const;
    void ScaleMode(int32_t value);    // 0 points, 1 inches, 2 millimetres, 3 centimetres
    void PaperSize(int32_t value);    // 0 A4, 1 A3, 2 Letter, 3 612 x 864 points
    void Orientation(int32_t value);  // 1 landscape
    void Title(std::string_view value);

    // The folder of generated file names (the program folder); none by default.
    void DefaultFolder(std::string_view folder);
    // Document. An empty name is replaced by a generated one in DefaultFolder; without a default
    // folder an empty name is refused.
    bool InitPDFFile(std::string& strFileName);
    // The same document kept in memory (see DocumentBytes).
    bool InitPDFInMemory();
    // True when the whole document reached its final place.
    bool ClosePDFFile();
    // The system's error of the last failed InitPDFFile or ClosePDFFile; none after a success.
    std::error_code LastError() const { return error_; }
    // The bytes of a document opened with InitPDFInMemory.
    const std::string& DocumentBytes() const { return buffer_; }

    int16_t BeginPage();
    void EndPage();

    // Page content.
    void SetWordSpacing(float W);
    void SetCharSpacing(float W);
    void SetTextHorizontalScaling(float W);
    void SetTextRenderingMode(float W);
    void DrawText(float X, float Y, std::string_view strTemp, std::string_view FontName, float Fontsize,
                  int32_t Align = 0, float Rotate = 0);
    void SetColorStroke(int32_t rgb);
    void SetColorFill(int32_t rgb);
    void SetDash(float dash_on, float dash_off);
    void SetLineWidth(float W);
    void SetLineCap(int16_t W);
    void SetLineJoin(int16_t W);
    void SetMiterLimit(float W);
    void MoveTo(float X, float Y);
    void LineTo(float X, float Y, int32_t Options = 0);
    void Rectangle(float X, float Y, float xdim, float ydim, int32_t Options = 0, float Ray = 0);
    void Curve(float X1, float Y1, float X2, float Y2, float X3, float Y3, int32_t Options = 0);
    void DrawCircle(float X, float Y, float Ray, int32_t Options = 0);
    // Quality (the step in degrees) must be above 0.
    void Arc(float X, float Y, float Ray, float StartAngle, float EndAngle, float Ratio, bool Pie, float Rotate,
             int16_t Quality, int32_t Options = 0);

    // Images.
    bool LoadImgFromBMPFile(std::string_view Name, const std::string& FileName, int32_t ColorSpace = 0);
    void LoadImgFromArray(std::string_view Name, std::string_view ImgBuf, std::string_view ImgColor, int32_t ImgWidth,
                          int32_t ImgHeight, uint8_t ImgBPP, int32_t ColorSpace = 0);
    void DrawImg(std::string_view Name, float DestX, float DestY, float ImgWidth, float ImgHeight);

    // Fonts.
    void LoadFontStandard(std::string_view Name, std::string_view BaseFont, int32_t Options = 0);
    void LoadFont(std::string_view Name, std::string_view BaseFont, int32_t Options = 0);
    float Length(std::string_view Phrase, std::string_view FontName, float Fontsize);

    // Form objects. Options: 2 even pages, 4 odd pages, 8 not on page 1, 7 every page.
    void StartObject(std::string_view Name, int32_t Options = 0);
    void EndObject();
    void DrawObject(std::string_view Name);

private:
    struct FormObject {
        std::string name;
        int32_t flags = 0;
    };

    void WriteLine(std::string_view text);
    int32_t WriteObjHeader(int32_t number);
    void WriteObjEnd();
    void EndStream();
    float ToPoints(float value) const;
    float FromPoints(float value) const;
    void PaintPath(int32_t Options);
    void DrawAutoObjects();
    bool ReadBMPFile(const std::string& FileName, int32_t ColorSpace, pdf::BmpImage& img) const;

    bool beginDocument(bool inMemory, const std::string& fileName);
    bool openOutput();
    void resetDocument();
    void flushBuffer(bool force);
    void discardOutput();
    int64_t position() const { return flushed_ + int64_t(buffer_.size()); }
    void requireOpen() const;

    // State of one instance.
    int16_t FileNo = 0;
    std::string Title_ = "(senza titolo)";
    float PaperWidth_ = 595.2f;
    float PaperHeight_ = 842.0f;
    int32_t ScaleMode_ = 0;
    int32_t Orientation_ = 0;
    int16_t PageCount = 0;
    float Margin_ = 0.0f;
    std::string PdfFileName;
    std::string DefaultFolder_;
    bool EncodeASCII85_ = false;
    std::string KidsList;
    std::string FontResources;
    std::string FontIndex;
    std::string ImageResources;
    std::string FormResources;
    int16_t FormCount = 0;
    int32_t HighestObject = 0;
    int64_t StreamStart = 0;
    int16_t FontCount = 0;
    float CharSpacing = 0.0f;
    float WordSpacing = 0.0f;
    float HorizScaling = 100.0f;
    std::vector<std::string> XrefEntries;  // index 0 = object 1
    std::vector<FormObject> FormObjects;
    std::vector<pdf::FontMetrics> Fonts;

    // Output: a temporary file beside the final one, renamed at a successful close, or memory.
    bool inMemory_ = false;
    std::FILE* file_ = nullptr;
    std::string tempName_;
    std::string buffer_;
    int64_t flushed_ = 0;
    bool writeFailed_ = false;
    std::error_code error_;
    void fail(int err);
};

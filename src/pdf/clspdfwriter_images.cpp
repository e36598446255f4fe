// Images: BMP files and raw pixel buffers as image objects.
#include <stdexcept>

#include "pdf/clspdfwriter.h"
#include "pdf/pdfformat.h"

using pdf::FormatNum;

// Pictures become image objects that DrawImg places by name. A BMP file is first decoded into a
// BmpImage, then takes the same path as a raw buffer through LoadImgFromArray. That method writes
// the image, its length and, up to 8 bits per pixel, its palette as consecutive objects, because
// the image refers to the other two by number in advance.
bool clsPDFWriter::ReadBMPFile(const std::string& FileName, int32_t ColorSpace, pdf::BmpImage& img) const
{
    return pdf::ReadBMPFile(FileName, ColorSpace, img);
}

bool clsPDFWriter::LoadImgFromBMPFile(std::string_view Name, const std::string& FileName, int32_t ColorSpace)
{
    pdf::BmpImage img;
    if (!ReadBMPFile(FileName, ColorSpace, img))
        return false;
    LoadImgFromArray(Name, img.ImgBuf, img.ImgColor, img.ImgWidth, img.ImgHeight, img.ImgBPP, ColorSpace);
    return true;
}

// Rows must be packed to whole bytes without further padding. All arguments are checked before the
// first write, so a rejected image leaves no half-written object.
void clsPDFWriter::LoadImgFromArray(std::string_view Name, std::string_view ImgBuf, std::string_view ImgColor,
                                    int32_t ImgWidth, int32_t ImgHeight, uint8_t ImgBPP, int32_t ColorSpace)
{
    requireOpen();
    if (ImgBPP != 1 && ImgBPP != 4 && ImgBPP != 8 && ImgBPP != 24)
        throw std::invalid_argument("LoadImgFromArray: depth must be 1, 4, 8 or 24");
    if (ImgWidth <= 0 || ImgHeight <= 0)
        throw std::invalid_argument("LoadImgFromArray: empty image");
    const bool grey = ColorSpace != 0;
    const uint64_t samples = ImgBPP == 24 ? (grey ? 8u : 24u) : ImgBPP;
    // At 1 bit and width 10 a row takes (10 + 7) / 8 = 2 bytes, so 3 rows need 6. A grey image of
    // depth 24 counts 8 bits per pixel, as it holds one grey byte for each.
    const uint64_t needed = (samples * uint64_t(ImgWidth) + 7) / 8 * uint64_t(ImgHeight);
    if (ImgBuf.size() < needed)
        throw std::invalid_argument("LoadImgFromArray: pixel buffer too short");
    if (ImgBPP <= 8 && ImgColor.size() < (std::size_t(1) << ImgBPP) * (grey ? 1 : 3))
        throw std::invalid_argument("LoadImgFromArray: palette too short");

    const int32_t n = WriteObjHeader(0);
    const std::string space = grey ? "DeviceGray" : "DeviceRGB";
    WriteLine("<<\r/Type /XObject\r/Subtype /Image\r/Name /" + std::string(Name) + "\r/Width " + FormatNum(ImgWidth) +
              "\r/Height " + FormatNum(ImgHeight) + (EncodeASCII85_ ? "\r/Filter /ASCII85Decode" : ""));
    // Depth 24 stores colours or greys directly. Lower depths store palette indexes, so the colour
    // space names the highest index, 15 for depth 4, and the palette object n + 2.
    if (ImgBPP == 24)
        WriteLine("/BitsPerComponent 8\r/ColorSpace /" + space + "\r/Length " + FormatNum(n + 1) + " 0 R");
    else
        WriteLine("/BitsPerComponent " + FormatNum(int(ImgBPP)) + "\r/ColorSpace [/Indexed /" + space + " " +
                  FormatNum((1 << ImgBPP) - 1) + " " + FormatNum(n + 2) + " 0 R]\r/Length " + FormatNum(n + 1) +
                  " 0 R");
    const std::string data = EncodeASCII85_ ? pdf::ASCII85Encode(ImgBuf) : std::string(ImgBuf);
    WriteLine(">>\rstream");
    WriteLine(data + "\rendstream");
    WriteObjEnd();
    ImageResources += pdf::ResourceEntry(Name, n);
    WriteObjHeader(0);
    // The length is that of the data as written, after any ASCII85 encoding, without the CR before
    // endstream.
    WriteLine(std::to_string(data.size()));
    WriteObjEnd();

    if (ImgBPP <= 8) {
        WriteObjHeader(0);
        // A longer palette is cut to what the depth can address: 16 entries, or 48 bytes in
        // colour, for depth 4.
        const std::string palette(ImgColor.substr(0, (std::size_t(1) << ImgBPP) * (grey ? 1 : 3)));
        const std::string paldata = EncodeASCII85_ ? pdf::ASCII85Encode(palette) : palette;
        WriteLine(std::string("<<\r") + (EncodeASCII85_ ? "/Filter /ASCII85Decode\r" : "") + "/Length " +
                  std::to_string(paldata.size()) + " >>\rstream");
        WriteLine(paldata + "\rendstream");
        WriteObjEnd();
    }
}

void clsPDFWriter::DrawImg(std::string_view Name, float DestX, float DestY, float ImgWidth, float ImgHeight)
{
    const float w = ToPoints(ImgWidth);
    const float h = ToPoints(ImgHeight);
    const float x = ToPoints(DestX);
    const float y = ToPoints(DestY);
    // The negative height makes the image span from y - h to y, with the first stored row at y -
    // h. The q and Q pair keeps this matrix from affecting later content.
    WriteLine("q\r" + FormatNum(w) + " 0 0 " + FormatNum(-h) + " " + FormatNum(x) + " " + FormatNum(y) + " cm\r/" +
              std::string(Name) + " Do\rQ");
}

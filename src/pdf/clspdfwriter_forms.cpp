// Form objects: content drawn once and placed on any page.
#include <stdexcept>

#include "pdf/clspdfwriter.h"
#include "pdf/pdfformat.h"

using pdf::FormatNum;

// Content written between StartObject and EndObject becomes a form, which DrawObject then places
// by name. StartObject leaves the stream open, so EndObject has to follow. The Options value kept
// in FormObjects tells DrawAutoObjects on which pages to draw the form.
void clsPDFWriter::StartObject(std::string_view Name, int32_t Options)
{
    requireOpen();
    if (FormCount >= 32767)
        throw std::overflow_error("too many form objects");
    const int32_t n = WriteObjHeader(0);
    WriteLine("<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /" + std::string(Name) + "\r/BBox [" +
              FormatNum(Margin_) + " " + FormatNum(Margin_) + " " + FormatNum(float(PaperWidth_ - Margin_)) + " " +
              FormatNum(float(PaperHeight_ - Margin_)) + "]\r/Matrix [1 0 0 1 0 0]\r/Length " + FormatNum(n + 1) +
              " 0 R >>\rstream");
    StreamStart = position();
    FormResources += pdf::ResourceEntry(Name, n);
    ++FormCount;
    FormObjects.push_back({std::string(Name), Options});
}

void clsPDFWriter::EndObject()
{
    EndStream();
}

void clsPDFWriter::DrawObject(std::string_view Name)
{
    WriteLine(pdf::Cat({"/", Name, " Do"}));
}

void clsPDFWriter::DrawAutoObjects()
{
    const int p = PageCount;
    for (const FormObject& form : FormObjects) {
        bool draw = false;
        // Bits 1, 2 and 4 together draw on every page, even with 8 set. Otherwise 2 selects even
        // pages and 4 odd ones, and 8 leaves out page 1: 12 draws on page 3 but not on page 1.
        if ((form.flags & 7) == 7)
            draw = true;
        else if (p % 2 == 0)
            draw = (form.flags & 2) != 0;
        else
            draw = (form.flags & 4) != 0 && !(p == 1 && (form.flags & 8) != 0);
        if (draw)
            DrawObject(form.name);
    }
}

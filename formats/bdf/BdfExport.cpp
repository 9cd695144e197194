/*
 * Turns an image map's codes into placed glyphs, names the font and leaves the BDF text to
 * WriteBdfDocument.
 */
#include "BdfExport.h"

#include "formats/bdf/BdfDocument.h"

namespace dotsmith {

std::string ExportBdf(const FontMap& font, const std::string& name, int baselineRow,
                      const std::vector<int>& codes, const CodeToUnicode& toUnicode) {
    UnicodeFont glyphs = FromFontMap(font, codes, baselineRow, toUnicode);
    glyphs.name = name;
    return WriteBdfDocument(glyphs);
}

}  // namespace dotsmith

#include "ImageMapFont.h"

#include <string>

#include "fontmap/ImageMapLine.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

UnicodeFont ImageMapFont(const FontMap& font, const CodeToUnicode& toUnicode) {
    std::string why;
    return FromFontMap(font, RangeCodes(font), DefaultBaselineRow(font, why), toUnicode);
}

}  // namespace dotsmith

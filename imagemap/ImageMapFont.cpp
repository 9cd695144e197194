#include "ImageMapFont.h"

#include <string>

#include "fontmap/ImageMapLine.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

UnicodeFont ImageMapFont(const FontMap& font) {
    std::string why;
    return FromFontMap(font, RangeCodes(font), DefaultBaselineRow(font, why), Latin1ToUnicode);
}

}  // namespace dotsmith

// An image map's whole range as the one font model: its codes as the
// characters of their code page (Latin-1 unless told), each cropped to its ink on the image map's
// one baseline row (DefaultBaselineRow), in its cell. What every command compares, shows and writes
// of an image map as a font.
#pragma once

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

UnicodeFont ImageMapFont(const FontMap& font, const CodeToUnicode& toUnicode = Latin1ToUnicode);

}  // namespace dotsmith

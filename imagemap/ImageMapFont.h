// An image map's whole range as the one font model: its codes as the Latin-1
// characters, each cropped to its ink on the image map's one baseline row
// (DefaultBaselineRow), in its cell. What every command compares, shows and
// writes of an image map as a font.
#pragma once

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

UnicodeFont ImageMapFont(const FontMap& font);

}  // namespace dotsmith

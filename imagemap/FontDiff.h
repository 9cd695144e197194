// What differs between two fonts, for people: the settings that differ, then
// every code whose dots differ, its two pictures side by side.
#pragma once

#include <string>

#include "fontmap/FontMap.h"

namespace dotsmith {

// Empty when the two have the same settings and the same dots in every code
// of their ranges (the corner in use of each).
std::string DiffFonts(const FontMap& a, const FontMap& b);

}  // namespace dotsmith

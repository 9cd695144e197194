// Characters drawn as text, one '#' or '.' a dot, each under its code.
#pragma once

#include <string>

#include "fontmap/FontMap.h"

namespace dotsmith {

std::string ShowCharacters(const FontMap& font, int first, int last);

}  // namespace dotsmith

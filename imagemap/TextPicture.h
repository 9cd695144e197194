// Characters drawn as text, one '#' or '.' a dot, each under its code in
// decimal and hexadecimal. Nothing in it changes from run to run, so it
// serves as a git textconv filter for image maps.
#pragma once

#include <string>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

std::string ShowCharacters(const FontMap& font, const std::vector<int>& codes);

// One character's picture, a string a row.
std::vector<std::string> CharacterRows(const FontMap& font, int code);

}  // namespace dotsmith

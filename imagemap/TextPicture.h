// Characters drawn as text, one '#' or '.' a dot, each under its code in
// decimal and hexadecimal. Nothing in it changes from run to run, so it
// serves as a git textconv filter for image maps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

std::string ShowCharacters(const FontMap& font, const std::vector<int>& codes);

// One character's picture, a string a row.
std::vector<std::string> CharacterRows(const FontMap& font, int code);

// A picture typed or pasted as text, back as rows of '#' and '.': '#' is a
// dot, '.' and space are clear, a first line like "65 0x41" (as
// ShowCharacters writes it) is skipped, and rows and columns past the largest
// character are dropped. Nothing when the text is no picture: any other
// character, or no row at all.
std::optional<std::vector<std::string>> ParsePicture(std::string_view text);

// Clears every cell of code, then sets the picture's dots from the top-left
// corner; dots beyond CharWidth x CharHeight are dropped.
void PlacePicture(FontMap& font, int code, const std::vector<std::string>& rows);

}  // namespace dotsmith

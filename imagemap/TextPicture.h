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

// The most of a pasted text a picture is looked for in: far more than the
// largest character's picture with its label, and little enough that a huge
// paste costs no more than the clipboard's own copy.
constexpr std::size_t kLargestPastedText = 64 << 10;

// Clears every cell of code, then sets the picture's dots from the top-left
// corner; dots beyond CharWidth x CharHeight are dropped.
void PlacePicture(FontMap& font, int code, const std::vector<std::string>& rows);

// Puts the picture's dots and clear cells from (column, row) on, over what
// is there, leaving the rest of the character; cells beyond CharWidth x
// CharHeight are dropped.
void PlacePictureAt(FontMap& font, int code, const std::vector<std::string>& rows, int column,
                    int row);

}  // namespace dotsmith

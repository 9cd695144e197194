// The characters a command or dialog chooses of a font: a list of codes or
// characters (--range), the characters of a text (--chars, --chars-from)
// and the code page they are bytes of (--encoding), as the user gave them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontimport/CodePage.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

// Each set only when given. The texts are UTF-8 (or bytes that are not, for
// the decoder to name).
struct CharacterChoice {
    std::optional<std::string> range;
    std::optional<std::string> chars;
    std::optional<std::string> charsFrom;  // the text of the file named
    std::optional<std::string> encoding;

    bool Given() const { return range || chars || charsFrom; }
};

// The codes of the range and the texts together, the characters through the
// encoding; empty when none is given. Nothing, with why, for a bad list or
// encoding, or a character with no code.
std::optional<std::vector<int>> ChosenCodes(const CharacterChoice& choice, std::string& error);

// Those codes, all within the image map's range; its whole range when none
// is given.
std::optional<std::vector<int>> CodesToWrite(const CharacterChoice& choice, const FontMap& font,
                                             std::string& error);

// The characters of the range (U+0410-U+044F, 0x20-0x7E) and the texts, as
// spans; empty when none is given.
std::optional<CodeSpans> ChosenCodePoints(const CharacterChoice& choice, std::string& error);

// Leaves in the font only the glyphs of the chosen characters, each of which
// it must hold; all of them when none is chosen. False, with why, and the
// font as it was otherwise.
bool KeepChosenGlyphs(const CharacterChoice& choice, UnicodeFont& font, std::string& error);

// The code page of the encoding, Latin-1 without one; nothing, with why, for
// an encoding iconv does not know.
std::optional<CodePage> ChosenCodePage(const CharacterChoice& choice, std::string& error);

}  // namespace dotsmith

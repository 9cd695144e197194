// What a person types to find a character: "U+0410", "0x410", "1040" (two
// digits or more: a lone digit is the digit), the character itself, or words
// of its Unicode name ("e acute", "cyrillic capital a"), which ICU knows.
#pragma once

#include <string>
#include <string_view>

namespace dotsmith {

struct FoundCharacter {
    int codePoint = -1;
    std::string error;  // empty when found
};

// An error quotes at most this many characters of the text, then "…".
constexpr int kQuotedCharacters = 60;

// The text as UTF-8. A name's words must each be a word of the character's
// name; failing that, the text may be part of a name. The lowest code point
// that matches wins. A surrogate code (U+D800 to U+DFFF) is no character,
// and is refused.
FoundCharacter FindCharacter(std::string_view text);

// "LATIN CAPITAL LETTER E WITH ACUTE", or an empty string for a code point
// with no name.
std::string CharacterName(int codePoint);

// The Unicode block a code point lies in, as "Basic Latin", "Cyrillic" or
// "CJK Unified Ideographs"; "No Block" for one outside every block.
std::string BlockName(int codePoint);

}  // namespace dotsmith

// GNU Unifont's .hex: a line a glyph, "0041:" and the code point in
// hexadecimal, then the glyph's 16 rows, each 2, 4, 6 or 8 digits (8, 16,
// 24 or 32 dots wide), the leftmost dot in the highest bit. Every glyph
// advances its width and stands 14 rows above its baseline and 2 below.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

constexpr int kHexRows = 16;
constexpr int kHexAscent = 14;

// Whether the text begins as a .hex file does: a code point, a colon and
// hexadecimal digits.
bool IsUnifontHex(std::string_view text);

struct HexRead {
    UnicodeFont font;
    std::string error;  // "line 12, column 6: ..."; empty when the font was read
};

// Blank lines aside, every line must be a glyph; a code point given twice is
// an error. With wanted, only the glyphs it wants are kept (every line is
// still checked), so that a reader of a few characters holds only those.
HexRead ReadUnifontHex(std::string_view text, const std::function<bool(int)>& wanted = {});

// The same, a line at a time, so that a reader holds one line and the font
// rather than the file: Line takes each line without its '\n', until it
// gives false (an error, in Finish).
class UnifontHexReader {
public:
    explicit UnifontHexReader(std::function<bool(int)> wanted = {});
    bool Line(std::string_view line);
    HexRead Finish();

private:
    HexRead read_;
    std::function<bool(int)> wanted_;
    std::set<int> passedOver_;  // the glyphs not wanted, for the check of codes given twice
    long long number_ = 0;
};

// The font as .hex lines in code point order; error names a glyph that is
// not 8, 16, 24 or 32 dots wide with its advance, or reaches beyond the 14
// rows above the baseline and 2 below; the text is then empty.
std::string WriteUnifontHex(const UnicodeFont& font, std::string& error);

}  // namespace dotsmith

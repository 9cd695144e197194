/*
 * Converts between .hex text and a UnicodeFont. Reading goes a line at a time: UnifontHexReader
 * counts lines, keeps the growing font and the first error, and refuses further lines once that
 * error is set, while ReadUnifontHex only cuts a whole text into lines for it. Finish must come
 * last, since it moves the result out. Writing goes the other way, drawing each glyph's box into a
 * 16-row cell and giving no text at all if one glyph does not fit.
 */
#include "UnifontHex.h"

#include <cstdio>
#include <utility>

#include "fontmap/AsciiText.h"

namespace dotsmith {

namespace {

// The longest code point, 10FFFF.
constexpr std::size_t kMostCodeDigits = 6;

std::string At(long long line, std::size_t column, const std::string& what) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

}  // namespace

bool IsUnifontHex(std::string_view text) {
    // With no colon, find gives npos, which is larger than kMostCodeDigits, so the length test
    // refuses that text too.
    const std::size_t colon = text.find(':');
    if (colon < 4 || colon > kMostCodeDigits || colon + 1 >= text.size()) return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (HexDigit(text[i]) < 0) return false;
    return HexDigit(text[colon + 1]) >= 0;
}

UnifontHexReader::UnifontHexReader(std::function<bool(int)> wanted) : wanted_(std::move(wanted)) {
    read_.font.ascent = kHexAscent;
    read_.font.descent = kHexRows - kHexAscent;
}

bool UnifontHexReader::Line(std::string_view line) {
    ++number_;
    // A failure also drops the glyphs read so far, so a caller never gets half a font beside an
    // error.
    const auto fail = [&](std::size_t column, const std::string& what) {
        read_.error = At(number_, column, what);
        read_.font = UnicodeFont();
        return false;
    };
    if (!read_.error.empty()) return false;
    // Lines are cut at '\n' alone, so a file with CRLF ends leaves a '\r' that would otherwise
    // count as a bad digit.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return true;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > kMostCodeDigits)
        return fail(1,
                    "not a glyph: a code point of 4 to 6 hexadecimal digits and a colon "
                    "begin one");
    int codePoint = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        const int digit = HexDigit(line[i]);
        if (digit < 0) return fail(i + 1, "no hexadecimal digit");
        codePoint = codePoint * 16 + digit;
    }
    if (codePoint > kLastCodePoint) return fail(1, CodePointName(codePoint) + " is beyond Unicode");
    if (IsSurrogate(codePoint)) return fail(1, SurrogateRefused(codePoint));
    const std::string_view digits = line.substr(colon + 1);
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (HexDigit(digits[i]) < 0) return fail(colon + 2 + i, "no hexadecimal digit");
    // Sixteen rows share the digits evenly: 64 digits give 4 a row, 16 dots. 48 digits give 3 a
    // row, 12 dots, and are refused for the odd count; no digits at all fail perRow < 2.
    const std::size_t perRow = digits.size() / kHexRows;
    if (digits.size() % kHexRows != 0 || perRow % 2 != 0 || perRow < 2 || perRow > 8)
        return fail(colon + 2, std::to_string(digits.size()) +
                                   " digits: a glyph takes 32, 64, 96 or 128 (16 rows of 8, "
                                   "16, 24 or 32 dots)");
    // Glyphs passed over are not in the font, so both places are asked; otherwise a repeated
    // unwanted code would go unnoticed.
    if (read_.font.Glyph(codePoint) || passedOver_.count(codePoint))
        return fail(1, CodePointName(codePoint) + " is given twice");
    if (wanted_ && !wanted_(codePoint)) {
        passedOver_.insert(codePoint);
        return true;
    }
    PlacedGlyph glyph;
    glyph.code = codePoint;
    glyph.width = static_cast<int>(perRow * 4);
    glyph.height = kHexRows;
    // Rows count downwards with 0 the row on the baseline, so the box runs from row -13 to row 2.
    glyph.top = -(kHexAscent - 1);
    glyph.advance = glyph.width;
    glyph.dots.resize(static_cast<std::size_t>(glyph.width) * kHexRows);
    // Four dots to a digit, highest bit first: dot 5 is in digit 1, shifted right by 2.
    for (std::size_t bit = 0; bit < glyph.dots.size(); ++bit)
        glyph.dots[bit] = (HexDigit(digits[bit / 4]) >> (3 - bit % 4)) & 1;
    if (const std::string why = read_.font.SetGlyph(std::move(glyph)); !why.empty())
        return fail(1, why);
    return true;
}

HexRead UnifontHexReader::Finish() {
    return std::move(read_);
}

HexRead ReadUnifontHex(std::string_view text, const std::function<bool(int)>& wanted) {
    UnifontHexReader reader(wanted);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (!reader.Line(text.substr(start, end - start))) break;
        // For a last line without '\n' this steps past the text's size, which ends the loop.
        start = end + 1;
    }
    return reader.Finish();
}

std::string WriteUnifontHex(const UnicodeFont& font, std::string& error) {
    error = OneBitRefused(font.depth, "a .hex font");
    if (!error.empty()) return "";
    // Room for every line at once, up to "10FFFF:" and 128 digits: a text
    // grown by doubling holds its old and new copies together.
    constexpr std::size_t kLineRoom = kMostCodeDigits + 2 + kHexRows * 8;
    std::string text;
    text.reserve(font.Size() * kLineRoom);
    for (const auto& [codePoint, g] : font.Glyphs()) {
        const int width = g.advance;
        // A glyph without a box fits wherever it is placed; others must lie within columns 0 to
        // width - 1 and rows -13 to 2.
        const bool inside =
            g.width == 0 || (g.x >= 0 && g.x + g.width <= width && -g.top < kHexAscent &&
                             g.top + g.height - 1 <= kHexRows - kHexAscent);
        if (width % 8 != 0 || width < 8 || width > 32 || !inside) {
            error = "the glyph of " + CodePointName(codePoint) +
                    (inside ? " advances " + std::to_string(width) + " dots"
                            : " reaches beyond its cell") +
                    ": a .hex glyph is 8, 16, 24 or 32 dots wide, advancing its width, and 16 "
                    "rows high, 14 above the baseline and 2 below";
            return "";
        }
        char code[16];
        std::snprintf(code, sizeof code, "%04X:", static_cast<unsigned>(codePoint));
        text += code;
        static const char* digits = "0123456789ABCDEF";
        for (int row = 0; row < kHexRows; ++row)
            for (int nibble = 0; nibble < width / 4; ++nibble) {
                int value = 0;
                for (int bit = 0; bit < 4; ++bit) {
                    // From cell to box: with g.x 2, cell column 5 is box column 3. Cells outside
                    // the box stay 0.
                    const int x = nibble * 4 + bit - g.x;
                    const int y = row - (kHexAscent - 1) - g.top;
                    if (x >= 0 && y >= 0 && x < g.width && y < g.height && g.Dot(x, y))
                        value |= 8 >> bit;
                }
                text += digits[value];
            }
        text += '\n';
    }
    return text;
}

}  // namespace dotsmith

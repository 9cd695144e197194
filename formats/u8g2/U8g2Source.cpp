/*
 * Turns a font into the C text of a string-initialized array and reads such an array back.
 * ExportU8g2 has the font encoded, states its cell or line in a comment and hands both to
 * U8g2CSource, which does the escaping and sizing. On the way back one predicate, IsU8g2Font,
 * serves both the yes-or-no test and the choice of array, and the stated cell or line is looked up
 * in the comments beside the decoded bytes. The array's size is worked out in one place, so the
 * text and the large-font warning agree.
 */
#include "U8g2Source.h"

#include <algorithm>

#include "formats/source/StatedFont.h"
#include "formats/u8g2/U8g2Font.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

namespace {

constexpr int kBytesPerLine = 32;

// Collects base-8 digits from the lowest up, without padding: 200 gives \310 and 10 gives \12.
// Short escapes work only because U8g2CSource escapes digits too: a plain 7 after \1 would be read
// as part of it, so that pair becomes \1\67.
std::string Octal(unsigned value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 8));
        value /= 8;
    } while (value != 0);
    return "\\" + digits;
}

bool IsU8g2Font(const CInitializer& initializer) {
    // A string initializer that begins as a u8g2 font is one, whole or cut short.
    return initializer.array && initializer.error.empty() && initializer.numbers.empty() &&
           BeginsAsU8g2(initializer.text);
}

// The array's length: the bytes, and the string's NUL unless the last byte is 0.
std::size_t ArrayBytes(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() + (bytes.empty() || bytes.back() ? 1 : 0);
}

}  // namespace

std::string U8g2CSource(const std::string& name, const char* section,
                        const std::vector<std::uint8_t>& bytes, const std::string& comment) {
    const std::size_t arrayBytes = ArrayBytes(bytes);
    const bool large = arrayBytes > kLargestPlainU8g2Array;
    std::string text = "/*\n" + comment + "*/\n" + (large ? "#ifdef U8G2_USE_LARGE_FONTS\n" : "") +
                       "const uint8_t " + name + "[" + std::to_string(arrayBytes) + "] " + section +
                       "(\"" + name + "\") =\n  \"";
    // A last 0 is left to the literal's own NUL: {5, 0, 0} is written as \5\0 in an array of 3.
    const std::size_t count = !bytes.empty() && bytes.back() == 0 ? bytes.size() - 1 : bytes.size();
    bool afterQuestion = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t b = bytes[i];
        // A '?' after a '?' is escaped too, so that no trigraph ever forms.
        if (b < 32 || b >= 127 || b == '"' || b == '\\' || (b >= '0' && b <= '9') ||
            (b == '?' && afterQuestion)) {
            text += Octal(b);
            afterQuestion = false;
        } else {
            text += static_cast<char>(b);
            afterQuestion = b == '?';
        }
        // Adjacent literals are joined only after trigraphs are replaced, so a '?' before the
        // break cannot pair with one after it. The second test keeps a font of exactly 32 bytes
        // from ending in an empty literal.
        if ((i + 1) % kBytesPerLine == 0 && i + 1 < count) {
            text += "\"\n  \"";
            afterQuestion = false;
        }
    }
    return text + "\";\n" + (large ? "#endif /* U8G2_USE_LARGE_FONTS */\n" : "");
}

std::string LargeFontWarning(const std::vector<std::uint8_t>& bytes) {
    const std::size_t arrayBytes = ArrayBytes(bytes);
    if (arrayBytes <= kLargestPlainU8g2Array) return "";
    return "the font takes " + std::to_string(arrayBytes) + " bytes, more than " +
           std::to_string(kLargestPlainU8g2Array) +
           ": it stands inside #ifdef U8G2_USE_LARGE_FONTS, so define U8G2_USE_LARGE_FONTS "
           "where u8g2 is built (AVR's compilers refuse an array this large)";
}

std::string ExportU8g2(const UnicodeFont& font, const std::string& name,
                       const std::optional<GlyphMarks>& marks, std::string& error) {
    const U8g2Bytes encoded = EncodeU8g2(font, marks);
    // error is written only on failure; on success the caller's string stays as it was.
    if (!encoded.error.empty()) {
        error = encoded.error;
        return "";
    }
    std::string comment;
    if (font.cell) {
        // The cell, codes and baseline, for the reader to take the same cell back.
        const StatedCell& cell = *font.cell;
        std::vector<int> codes;
        for (const auto& [code, glyph] : font.Glyphs()) codes.push_back(code);
        comment = "  " + name + ": " + std::to_string(cell.width) + " x " +
                  std::to_string(cell.height) + " dots, " + CharacterCount(codes.size()) +
                  ", u8g2's font format.\n  Include it after u8g2.h or U8g2lib.h.\n  " +
                  StatedLine(cell.width, cell.height, codes, cell.baselineRow) + "\n";
    } else {
        comment = "  " + name + ": " + CharacterCount(font.Size()) +
                  ", each its own box and advance, u8g2's font format.\n  Include "
                  "it after u8g2.h or U8g2lib.h; draw codes above 255 with "
                  "drawUTF8.\n  " +
                  StatedLineOf(font.ascent, font.descent) + "\n";
    }
    return U8g2CSource(name, "U8G2_FONT_SECTION", encoded.bytes, comment);
}

bool HoldsU8g2Font(const CSource& source) {
    return std::any_of(source.initializers.begin(), source.initializers.end(), IsU8g2Font);
}

SourceFont ReadU8g2SourceFont(const CSource& source, const std::string& name) {
    SourceFont read;
    const CInitializer* found =
        ChooseInitializer(source.initializers, name, IsU8g2Font, "u8g2 font", read.error);
    if (!found) return read;
    read.name = found->name;
    U8g2Glyphs decoded = DecodeU8g2(found->text);
    if (!decoded.error.empty()) {
        read.error = found->name + ": " + decoded.error;
        return read;
    }
    // The first glyph of a code wins. Once SetGlyph has refused one, the rest are skipped, so
    // read.error keeps the first reason.
    for (PlacedGlyph& g : decoded.glyphs)
        if (!read.font.Glyph(g.code) && read.error.empty())
            read.error = read.font.SetGlyph(std::move(g));
    std::string lie;
    read.cell = FindStatedCell(CommentsOf(source, {found}), lie);
    if (!lie.empty() && read.error.empty()) read.error = found->name + ": " + lie;
    read.line = FindStatedLine(CommentsOf(source, {found}));
    read.font.marks = decoded.marks;
    // Comes after the cell, line and marks are filled in, and before the widening below, which
    // starts from the ascent and descent in the font.
    SetLine(read);
    if (!read.line && !read.cell) {
        // The header's line reaches where glyphs the font lacks would: a
        // font of digits still descends as far as its 'g'.
        const GlyphMarks& m = decoded.marks;
        // The descent marks are negative below the baseline, so they change sign: -2 for the 'g'
        // and -3 for the parenthesis give at least 3. The maxima can only widen the line.
        read.font.ascent = std::max({read.font.ascent, *m.ascentA, *m.ascentParenthesis});
        read.font.descent = std::max({read.font.descent, -*m.descentG, -*m.descentParenthesis});
    }
    return read;
}

}  // namespace dotsmith

/*
 * Goes through a BDF text once, line by line, and holds its declared boxes, offsets and glyph
 * count against fixed bounds and against the text's own size, without building a glyph.
 * CheckBdfDeclarations returns at the first declaration that fails, with its line; the glyph count
 * waits for the end, since the glyphs follow it.
 */
#include "BdfDeclarations.h"

#include <optional>
#include <vector>

#include "formats/bdf/BdfLines.h"

namespace dotsmith {

namespace {

// The numbers after a line's keyword; nothing when one is no decimal number
// or is beyond what a BDF field could hold.
std::optional<std::vector<long long>> DeclaredNumbers(std::string_view line, const BdfWord& keyword) {
    // A keyword with nothing after it gives an empty list, not nothing, so the caller must still
    // compare the count. A fifth number gives nothing: "BBX 8 16 0 -2 1" is refused here.
    std::vector<long long> values;
    for (BdfWord word = WordAfter(line, keyword); !word.text.empty();
         word = WordAfter(line, word)) {
        const auto value = BdfNumber(word.text);
        if (!value || values.size() == 4) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

std::string At(long long line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool IsBdf(std::string_view data) {
    BdfLines lines(data);
    BdfLine first;
    return lines.Next(first) && WordAt(first.text).text == "STARTFONT";
}

std::string CheckBdfDeclarations(std::string_view data) {
    long long charsLine = 0;
    long long declaredGlyphs = 0;
    long long heldGlyphs = 0;
    long long bitmapBytes = 0;
    // The file's size plus 1 MiB: a file of 1000 bytes may declare 1049576 bytes of bitmaps, so
    // small fonts are not refused for a rough estimate.
    const long long budget = static_cast<long long>(data.size()) + (1 << 20);
    BdfLines lines(data);
    for (BdfLine line; lines.Next(line);) {
        const BdfWord keyword = WordAt(line.text);
        if (keyword.text == "STARTCHAR") {
            ++heldGlyphs;
            continue;
        }
        if (keyword.text != "FONTBOUNDINGBOX" && keyword.text != "BBX" && keyword.text != "CHARS")
            continue;
        const auto values = DeclaredNumbers(line.text, keyword);
        const std::size_t wanted = keyword.text == "CHARS" ? 1 : 4;
        if (!values || values->size() != wanted)
            return At(line.number, std::string(keyword.text) + " takes " +
                                       (wanted == 1 ? "one number" : "four numbers") + ": '" +
                                       std::string(line.text.substr(0, 60)) + "'");
        if (keyword.text == "CHARS") {
            // Kept for the comparison after the loop; a later CHARS line replaces an earlier one.
            charsLine = line.number;
            declaredGlyphs = (*values)[0];
            if (declaredGlyphs < 0)
                return At(line.number,
                          "CHARS " + std::to_string(declaredGlyphs) + " is no count of glyphs");
            continue;
        }
        const long long width = (*values)[0];
        const long long height = (*values)[1];
        const bool glyph = keyword.text == "BBX";
        const long long largest = glyph ? kLargestGlyphSide : kLargestFontBox;
        // Checked before the sides are multiplied below, which keeps that product small. A side of
        // 0 passes.
        if (width < 0 || height < 0 || width > largest || height > largest)
            return At(line.number, std::string(keyword.text) + " " + std::to_string(width) + " x " +
                                       std::to_string(height) +
                                       (glyph ? ": glyphs of at most " : ": fonts of at most ") +
                                       std::to_string(largest) + " x " + std::to_string(largest) +
                                       " dots are read");
        const long long farthest = glyph ? kFarthestGlyphOffset : kLargestFontBox;
        for (const long long offset : {(*values)[2], (*values)[3]})
            if (offset < -farthest || offset > farthest)
                return At(line.number,
                          std::string(keyword.text) + " places the " +
                              (glyph ? "glyph " : "font's box ") + std::to_string(offset) +
                              " dots from its origin, more than " + std::to_string(farthest));
        if (glyph) {
            // Rows are counted at one bit a dot, padded to whole bytes: a box of 9 x 16 takes (9 +
            // 7) / 8 = 2 bytes a row, 32 in all. The sum runs over the glyphs, so many boxes
            // within bounds can still exceed the budget together.
            bitmapBytes += (width + 7) / 8 * height;
            if (bitmapBytes > budget)
                return At(line.number, "the glyphs so far declare " + std::to_string(bitmapBytes) +
                                           " bytes of bitmaps, more than the file's " +
                                           std::to_string(data.size()) + " bytes could give them");
        }
    }
    // Only a count above the STARTCHAR lines is refused; a lower one passes, and so does a text
    // without CHARS, whose count stays 0.
    if (declaredGlyphs > heldGlyphs)
        return At(charsLine, "CHARS " + std::to_string(declaredGlyphs) + ", but the file holds " +
                                 std::to_string(heldGlyphs) + " glyphs");
    return "";
}

}  // namespace dotsmith

/*
 * Turns fonts into text for reading: glyph drawings, a summary of one font, and a comparison of
 * two. GlyphRows draws a glyph and Title heads it, and both the listing and the comparison are
 * built from these two, so a change to the drawing shows in both. Rows are counted downwards from
 * the baseline row, 0, so rows above it are negative. The listing and the comparison hand their
 * text to the caller's sink piece by piece, while the summary comes back as one string. Nothing is
 * kept between calls.
 */
#include "UnicodeFontText.h"

#include <algorithm>

#include "fontmap/ImageMapLine.h"

namespace dotsmith {

namespace {

// A dot's character: '.' paper and '#' full ink, as at one bit; the levels
// between spread over the ramp, so that no level of ink reads as paper.
char LevelCharacter(int level, int depth) {
    constexpr char kBetween[] = ":-=+*%";
    // 6, as sizeof also counts the string's terminating zero.
    constexpr int kShades = sizeof kBetween - 1;
    const int top = TopLevel(depth);
    if (level <= 0) return '.';
    if (level >= top) return '#';
    // At two bits top is 3, so level 1 takes index 0 * 6 / 2 = 0, ':', and level 2 index 1 * 6 / 2
    // = 3, '+'. At one bit the divisor would be 0, but levels 0 and 1 have both returned above.
    return kBetween[(level - 1) * kShades / (top - 1)];
}

// The glyph's rows from the font's top (or its own, if higher) to the
// font's bottom (or its own), from its origin (or its leftmost dot) to its
// advance (or its rightmost dot). A glyph the font lacks has no rows.
std::vector<std::string> GlyphRows(const UnicodeFont& font, const PlacedGlyph* g) {
    if (!g) return {};
    const bool ink = g->width > 0 && g->height > 0;
    // A box without area counts as 0 here and in the three bounds below, so its x and top cannot
    // stretch the drawing.
    const int top = std::min(-BaselineRowOfLine(font.ascent), ink ? g->top : 0);
    const int bottom = std::max(font.descent, ink ? g->top + g->height - 1 : 0);
    const int left = std::min(0, ink ? g->x : 0);
    // One past the last column: x -1, width 5 and advance 8 give columns -1 to 7, nine characters
    // a row.
    const int right = std::max(g->advance, ink ? g->x + g->width : 0);
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) {
        std::string text;
        for (int column = left; column < right; ++column) {
            const int x = column - g->x, y = row - g->top;
            // Keeps the index into dots within the box; columns outside it are drawn as paper.
            const bool inBox = ink && x >= 0 && y >= 0 && x < g->width && y < g->height;
            text += LevelCharacter(inBox ? g->dots[y * g->width + x] : 0, font.depth);
        }
        if (row == 0) text += "  <- baseline";
        rows.push_back(text);
    }
    return rows;
}

// A null glyph yields the code point's name alone, which is how DiffGlyphs heads the side that
// lacks it.
std::string Title(const PlacedGlyph* g, int codePoint) {
    return CodePointName(codePoint) + (g ? " advance " + DotsText(g->FineAdvance()) : "");
}

}  // namespace

void ShowGlyphs(const UnicodeFont& font, const std::vector<int>& codePoints,
                const TextSink& write) {
    bool first = true;
    for (const int codePoint : codePoints) {
        const PlacedGlyph* g = font.Glyph(codePoint);
        if (!g) continue;
        // The blank line leads a piece instead of ending it, so skipped code points leave no gap
        // and the last glyph no trailing blank line.
        std::string text = first ? "" : "\n";
        first = false;
        text += Title(g, codePoint) + "\n";
        for (const std::string& row : GlyphRows(font, g)) text += row + "\n";
        write(text);
    }
}

std::string DescribeFont(const UnicodeFont& font) {
    const auto& glyphs = font.Glyphs();
    std::string text = std::to_string(glyphs.size()) + (glyphs.size() == 1 ? " glyph" : " glyphs");
    // Must come before begin() and rbegin() are dereferenced below, which an empty map does not
    // allow.
    if (glyphs.empty()) return text;
    int width = 0, height = 0;
    // Both start from the first glyph's advance; starting from 0 would pin the minimum there.
    int fewest = glyphs.begin()->second.advance, most = fewest;
    for (const auto& [codePoint, g] : glyphs) {
        // The two maxima are taken apart, so they need not belong to one glyph: boxes of 4 x 16
        // and 16 x 4 read as 16 x 16.
        width = std::max(width, g.width);
        height = std::max(height, g.height);
        fewest = std::min(fewest, g.advance);
        most = std::max(most, g.advance);
    }
    text += ", " + CodePointName(glyphs.begin()->first) + " to " +
            CodePointName(glyphs.rbegin()->first) + "; line " +
            std::to_string(font.ascent + font.descent) + " (" + std::to_string(font.ascent) +
            " above the baseline, " + std::to_string(font.descent) + " below); glyphs up to " +
            std::to_string(width) + " x " + std::to_string(height) + " dots; " +
            (fewest == most ? "every glyph advances " + std::to_string(most)
                            : "advances " + std::to_string(fewest) + " to " + std::to_string(most));
    if (!font.kerning.Empty())
        text += "; " + std::to_string(font.kerning.Size()) +
                (font.kerning.Size() == 1 ? " kerning pair" : " kerning pairs");
    if (font.depth != 1) text += "; " + std::to_string(font.depth) + " bits a dot";
    return text;
}

bool DiffGlyphs(const UnicodeFont& a, const UnicodeFont& b, const TextSink& write) {
    bool differ = false;
    for (const auto& [what, values] : {std::pair{"ascent", std::pair{a.ascent, b.ascent}},
                                       std::pair{"descent", std::pair{a.descent, b.descent}}})
        if (values.first != values.second) {
            write(std::string(what) + ": " + std::to_string(values.first) + " | " +
                  std::to_string(values.second) + "\n");
            differ = true;
        }
    // "kerning U+0041 U+0056: -1.25 | -1.5", for each pair either font kerns
    // otherwise than the other; the two maps walked together.
    auto leftPair = a.kerning.Pairs().begin(), rightPair = b.kerning.Pairs().begin();
    const auto leftEnd = a.kerning.Pairs().end(), rightEnd = b.kerning.Pairs().end();
    while (leftPair != leftEnd || rightPair != rightEnd) {
        const bool inA = leftPair != leftEnd, inB = rightPair != rightEnd;
        // The lowest pair not yet visited; an iterator at its end is not dereferenced.
        const Kerning::Pair pair = !inB   ? leftPair->first
                                   : !inA ? rightPair->first
                                          : std::min(leftPair->first, rightPair->first);
        // Steps past the pair only in a font that has it, so at least one side moves each round
        // and the loop ends. A missing pair counts as 0, and so equals one stored as 0.
        const int l = inA && leftPair->first == pair ? (leftPair++)->second : 0;
        const int r = inB && rightPair->first == pair ? (rightPair++)->second : 0;
        if (l == r) continue;
        write("kerning " + CodePointName(pair.first) + " " + CodePointName(pair.second) + ": " +
              DotsText(l) + " | " + DotsText(r) + "\n");
        differ = true;
    }
    // Both fonts' code points in order, each once: the two maps walked together.
    auto left = a.Glyphs().begin(), right = b.Glyphs().begin();
    while (left != a.Glyphs().end() || right != b.Glyphs().end()) {
        const bool inA = left != a.Glyphs().end(), inB = right != b.Glyphs().end();
        const int codePoint = !inB   ? left->first
                              : !inA ? right->first
                                     : std::min(left->first, right->first);
        // The pointer stays good after the iterator moves on, as a map's elements keep their
        // place.
        const PlacedGlyph* l = inA && left->first == codePoint ? &(left++)->second : nullptr;
        const PlacedGlyph* r = inB && right->first == codePoint ? &(right++)->second : nullptr;
        if (l && r && *l == *r) continue;
        // The blank line is left out when this glyph is the first difference written, which differ
        // still tells here.
        std::string text = std::string(differ ? "\n" : "") + Title(l, codePoint) + " | " +
                           Title(r, codePoint) + (l ? "" : " (only in the second)") +
                           (r ? "" : " (only in the first)") + "\n";
        differ = true;
        // Each glyph is drawn in its own font's line, so the two lists may differ in length.
        const auto leftRows = GlyphRows(a, l);
        const auto rightRows = GlyphRows(b, r);
        // The widest left row, baseline mark included, so that the bar stands in one column. The
        // rows are plain ASCII, so bytes count as columns.
        std::size_t width = 0;
        for (const std::string& row : leftRows) width = std::max(width, row.size());
        for (std::size_t row = 0; row < std::max(leftRows.size(), rightRows.size()); ++row) {
            // A side that has run out of rows, or lacks the glyph, goes on as blanks.
            std::string line = row < leftRows.size() ? leftRows[row] : "";
            line.resize(width, ' ');
            line += " | ";
            if (row < rightRows.size()) line += rightRows[row];
            while (!line.empty() && line.back() == ' ') line.pop_back();
            text += line + "\n";
        }
        write(text);
    }
    return differ;
}

}  // namespace dotsmith
